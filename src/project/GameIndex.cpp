#include "project/Pgn.h"

#include "core/Text.h"
#include "platform/Platform.h"

#include <array>
#include <unordered_map>

namespace {

// Letters and digits by their single-byte code, accented letters of the
// Western code page included; a table because the scan tests many characters.
const std::array<bool, 256>& AlnumTable() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = dhIsCharAlphanumeric(std::string(1, static_cast<char>(c)));
        return t;
    }();
    return table;
}

const std::array<bool, 256>& alnumTable = AlnumTable();

bool IsAlnum(char c) { return alnumTable[static_cast<unsigned char>(c)]; }

// The double quote that closes the PGN string opened at open, passing over
// the escapes \" and \\; npos when its line or the text ends first.
size_t StringEnd(std::string_view text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
            ++i;
        else if (text[i] == '"')
            return i;
        else if (text[i] == '\n')
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Reads the text once from left to right. Outside tags, a "{" opens a
// comment that runs to the next "}", a ";" one that runs to the line's end,
// and a line that begins with "%" is an escape line: brackets in any of them
// are text. Inside a tag a double quote opens a PGN string, in which \" and
// \\ stand for themselves, so brackets and braces in a tag value are text
// too; a string that meets its line's end unclosed is left to ExtractTag to
// report, and the tag then ends at the first "]" after the quote.
class IndexBuilder {
public:
    explicit IndexBuilder(std::string_view text) : text_(text) {}

    GameIndex Build() {
        const size_t n = text_.size();
        size_t pos = 0;
        size_t prevClose = std::string_view::npos;
        while (pos < n) {
            const char c = text_[pos];
            if (c == '%' && (pos == 0 || text_[pos - 1] == '\n')) {
                pos = LineEnd(pos);
            } else if (c == ';') {
                pos = LineEnd(pos);
            } else if (c == '{') {
                pos = CommentEnd(pos);
            } else if (c == '[') {
                const size_t close = TagEnd(pos);
                OpenTag(prevClose, pos);
                if (close == std::string_view::npos) {
                    platform().MsgBox("Syntax error in Pgn file - missing \"]\"", MsgButtons::OK,
                                      MsgIcon::Critical, "Syntax error");
                    CloseGame();
                    return std::move(index_);
                }
                CheckTag(text_.substr(pos + 1, close - pos - 1));
                prevClose = close;
                pos = close + 1;
            } else {
                ++pos;
            }
        }
        CloseGame();
        index_.ToPos.push_back(static_cast<int>(n));
        return std::move(index_);
    }

private:
    // The position after the line feed that ends the line of at (or the end).
    size_t LineEnd(size_t at) const {
        const size_t lf = text_.find('\n', at);
        return lf == std::string_view::npos ? text_.size() : lf + 1;
    }

    // Where scanning goes on after the "{" at open: past its "}". A "{"
    // without a later "}" is reported once and, like every "{" after it,
    // is plain text.
    size_t CommentEnd(size_t open) {
        if (!unclosedComment_) {
            const size_t close = text_.find('}', open + 1);
            if (close != std::string_view::npos) return close + 1;
            unclosedComment_ = true;
            platform().MsgBox("Error in pgn file. Missing \"}\"", MsgButtons::OK, MsgIcon::Critical,
                              "Error in pgn file");
        }
        return open + 1;
    }

    // The "]" that closes the tag opened at open; npos when none does.
    size_t TagEnd(size_t open) const {
        for (size_t i = open + 1; i < text_.size(); ++i) {
            if (text_[i] == ']') return i;
            if (text_[i] != '"') continue;
            const size_t end = StringEnd(text_, i);
            if (end == std::string_view::npos) return text_.find(']', i + 1);
            i = end;
        }
        return std::string_view::npos;
    }

    // A tag at open: the first opens game 1, a later one a new game when
    // movetext lies between it and the previous tag.
    void OpenTag(size_t prevClose, size_t open) {
        if (!index_.GameNumbers.empty()) {
            if (!SeparatesGames(prevClose, open)) return;
            CloseGame();
            index_.ToPos.push_back(static_cast<int>(open));   // 1-based: the character before "["
        }
        index_.FromPos.push_back(static_cast<int>(open) + 1);
        index_.GameNumbers.push_back(static_cast<int>(index_.GameNumbers.size()) + 1);
    }

    // Movetext between two tag pairs holds a move number, a move or a result;
    // a game of the result "*" alone has no letter or digit, so "*" counts too.
    bool SeparatesGames(size_t prevClose, size_t open) const {
        for (size_t i = prevClose + 1; i < open; ++i)
            if (IsAlnum(text_[i]) || text_[i] == '*') return true;
        return false;
    }

    // Gives the game just ended an empty entry for each tag pair it lacked.
    void CloseGame() {
        size_t games = index_.GameNumbers.size();
        for (auto* list : {&index_.WhitePlayers, &index_.BlackPlayers, &index_.Results,
                           &index_.GameEvents})
            if (list->size() < games) list->resize(games);
    }

    // The tag names taken, in the order they are tested; whole: the name
    // must not go on with a letter or digit ("WhiteElo" is no "White").
    struct TagName {
        std::string_view name;
        bool whole;
        std::vector<std::string> GameIndex::*list;
    };
    static constexpr TagName kTagNames[] = {{"White", true, &GameIndex::WhitePlayers},
                                            {"Black", true, &GameIndex::BlackPlayers},
                                            {"Result", false, &GameIndex::Results},
                                            {"Event", true, &GameIndex::GameEvents}};

    // The tag's value goes to the list of the first name of kTagNames whose
    // first occurrence in the tag stands before the tag's first double quote.
    // The first double quote at or after from; tags are short, so a plain loop.
    static size_t FindQuote(std::string_view tag, size_t from) {
        for (size_t i = from; i < tag.size(); ++i)
            if (tag[i] == '"') return i;
        return std::string_view::npos;
    }

    void CheckTag(std::string_view tag) {
        size_t quote = FindQuote(tag, 0);
        if (quote == std::string_view::npos) return;
        std::string_view head = tag.substr(0, quote);
        size_t first[4] = {std::string_view::npos, std::string_view::npos, std::string_view::npos,
                           std::string_view::npos};
        for (size_t i = 0; i < head.size(); ++i) {
            int k;
            switch (head[i]) {
            case 'W': k = 0; break;
            case 'B': k = 1; break;
            case 'R': k = 2; break;
            case 'E': k = 3; break;
            default: continue;
            }
            if (first[k] == std::string_view::npos && head.substr(i, kTagNames[k].name.size()) == kTagNames[k].name)
                first[k] = i;
        }
        std::vector<std::string>* list = nullptr;
        for (int k = 0; k < 4 && !list; ++k) {
            if (first[k] == std::string_view::npos) continue;
            size_t after = first[k] + kTagNames[k].name.size();
            if (!kTagNames[k].whole || after >= tag.size() || !IsAlnum(tag[after])) list = &(index_.*kTagNames[k].list);
        }
        if (!list) return;
        // One value per game: a second tag pair of the same name in a game is ignored.
        if (list->size() >= index_.GameNumbers.size()) return;
        std::string value = ExtractTag(tag, quote);
        if (list == &index_.GameEvents) NoteEvent(value);
        list->push_back(std::move(value));
    }

    // Adds value to EventList unless an equal value is there. Games of one
    // event mostly follow each other, so the last event is tried first; a
    // short list is searched as it is, a long one through a hash.
    void NoteEvent(const std::string& value) {
        std::vector<std::string>& events = index_.EventList;
        if (lastEvent_ < events.size() && events[lastEvent_] == value) return;
        size_t found = std::string::npos;
        if (events.size() <= kShortEventList) {
            for (size_t i = 0; i < events.size() && found == std::string::npos; ++i)
                if (events[i] == value) found = i;
        } else {
            if (eventPositions_.empty())
                for (size_t i = 0; i < events.size(); ++i) eventPositions_.emplace(events[i], i);
            auto it = eventPositions_.find(value);
            if (it != eventPositions_.end()) found = it->second;
        }
        if (found == std::string::npos) {
            found = events.size();
            events.push_back(value);
            if (!eventPositions_.empty()) eventPositions_.emplace(value, found);
        }
        lastEvent_ = found;
    }

    // The value of the string that opens at quote, its escapes resolved.
    std::string ExtractTag(std::string_view tag, size_t quote) const {
        const size_t end = StringEnd(tag, quote);
        std::string text;
        if (end == std::string_view::npos) {
            platform().MsgBox("There's an error in game number " +
                                  std::to_string(index_.GameNumbers.size()) +
                                  ". Missing quotation mark in pgn tag [" + std::string(tag) + "]",
                              MsgButtons::OK, MsgIcon::Critical, "Syntax Error");
            text = tag.substr(quote + 1);
            if (!text.empty()) text.pop_back();
        } else {
            for (size_t i = quote + 1; i < end; ++i) {
                if (tag[i] == '\\' && (tag[i + 1] == '"' || tag[i + 1] == '\\')) ++i;
                text += tag[i];
            }
        }
        std::string_view value = text;
        // Blanks trimmed, then what StripChar(value, ".", ")") cuts: edge
        // characters that are neither letters, digits, "." nor ")".
        auto kept = [](char c) { return IsAlnum(c) || c == '.' || c == ')'; };
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        while (!value.empty() && !kept(value.front())) value.remove_prefix(1);
        while (!value.empty() && !kept(value.back())) value.remove_suffix(1);
        return std::string(value);
    }

    std::string_view text_;
    GameIndex index_;
    static constexpr size_t kShortEventList = 32;
    std::unordered_map<std::string, size_t> eventPositions_;
    size_t lastEvent_ = std::string::npos;
    bool unclosedComment_ = false;   // a "{" without a later "}" was met
};

}  // namespace

GameIndex BuildGameIndex(std::string_view text) { return IndexBuilder(text).Build(); }
