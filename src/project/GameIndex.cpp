#include "project/Pgn.h"

#include "core/Text.h"
#include "platform/Platform.h"

#include <array>
#include <cstring>
#include <unordered_set>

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

bool IsAlnum(char c) { return AlnumTable()[static_cast<unsigned char>(c)]; }

// Positions (0-based) of the brackets that stand inside brace comments.
struct NestedBrackets {
    std::vector<size_t> starts;   // "["
    std::vector<size_t> ends;     // "]"
};

NestedBrackets CheckForNestedTags(std::string_view text) {
    NestedBrackets nested;
    const char* base = text.data();
    size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        const char* open = static_cast<const char*>(std::memchr(base + pos, '{', n - pos));
        if (!open) break;
        size_t o = open - base;
        const char* close = static_cast<const char*>(std::memchr(open, '}', n - o));
        if (!close) {
            platform().MsgBox("Error in pgn file. Missing \"}\"", MsgButtons::OK, MsgIcon::Critical,
                              "Error in pgn file");
            break;
        }
        size_t c = close - base;
        for (size_t i = o + 1; i < c; ++i) {
            if (base[i] == '[') nested.starts.push_back(i);
            else if (base[i] == ']') nested.ends.push_back(i);
        }
        pos = c + 1;
    }
    return nested;
}

// Finds the next ch at or after from that is not listed in skip; skip ascends
// and cursor walks along it, so the whole scan passes each list once.
size_t FindUnlisted(std::string_view text, char ch, size_t from, const std::vector<size_t>& skip,
                    size_t& cursor) {
    const char* base = text.data();
    size_t n = text.size();
    while (from < n) {
        const char* hit = static_cast<const char*>(std::memchr(base + from, ch, n - from));
        if (!hit) return std::string_view::npos;
        size_t p = hit - base;
        while (cursor < skip.size() && skip[cursor] < p) ++cursor;
        if (cursor < skip.size() && skip[cursor] == p) {
            from = p + 1;
            continue;
        }
        return p;
    }
    return std::string_view::npos;
}

class IndexBuilder {
public:
    explicit IndexBuilder(std::string_view text) : text_(text) {}

    GameIndex Build() {
        NestedBrackets nested = CheckForNestedTags(text_);
        size_t startCursor = 0, endCursor = 0;
        size_t searchFrom = 0;
        size_t prevClose = std::string_view::npos;
        for (;;) {
            size_t open = FindUnlisted(text_, '[', searchFrom, nested.starts, startCursor);
            if (open == std::string_view::npos) {
                CloseGame();
                index_.ToPos.push_back(static_cast<int>(text_.size()));
                break;
            }
            if (index_.GameNumbers.empty() || SeparatesGames(prevClose, open)) {
                if (!index_.GameNumbers.empty()) {
                    CloseGame();
                    index_.ToPos.push_back(static_cast<int>(open));   // 1-based: open + 1 - 1
                }
                index_.FromPos.push_back(static_cast<int>(open) + 1);
                index_.GameNumbers.push_back(static_cast<int>(index_.GameNumbers.size()) + 1);
            }
            size_t close = FindUnlisted(text_, ']', open + 1, nested.ends, endCursor);
            if (close == std::string_view::npos) {
                platform().MsgBox("Syntax error in Pgn file - missing \"]\"", MsgButtons::OK,
                                  MsgIcon::Critical, "Syntax error");
                CloseGame();
                break;
            }
            CheckTag(text_.substr(open + 1, close - open - 1));
            prevClose = close;
            searchFrom = close + 1;
        }
        return std::move(index_);
    }

private:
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

    // True when name first occurs in tag before its first double quote and,
    // when whole is set, is not followed by a letter or digit.
    static bool Names(std::string_view tag, std::string_view name, size_t quote, bool whole) {
        size_t at = tag.find(name);
        if (at == std::string_view::npos || at >= quote) return false;
        size_t after = at + name.size();
        return !whole || after >= tag.size() || !IsAlnum(tag[after]);
    }

    void CheckTag(std::string_view tag) {
        size_t quote = tag.find('"');
        if (quote == std::string_view::npos) return;
        std::vector<std::string>* list = nullptr;
        if (Names(tag, "White", quote, true)) list = &index_.WhitePlayers;
        else if (Names(tag, "Black", quote, true)) list = &index_.BlackPlayers;
        else if (Names(tag, "Result", quote, false)) list = &index_.Results;
        else if (Names(tag, "Event", quote, true)) list = &index_.GameEvents;
        else return;
        // One value per game: a second tag pair of the same name in a game is ignored.
        if (list->size() >= index_.GameNumbers.size()) return;
        std::string value = ExtractTag(tag, quote);
        if (list == &index_.GameEvents && events_.insert(value).second)
            index_.EventList.push_back(value);
        list->push_back(std::move(value));
    }

    std::string ExtractTag(std::string_view tag, size_t quote) const {
        size_t end = tag.find('"', quote + 1);
        std::string_view value;
        if (end == std::string_view::npos) {
            platform().MsgBox("There's an error in game number " +
                                  std::to_string(index_.GameNumbers.size()) +
                                  ". Missing quotation mark in pgn tag [" + std::string(tag) + "]",
                              MsgButtons::OK, MsgIcon::Critical, "Syntax Error");
            value = tag.substr(quote + 1);
            if (!value.empty()) value.remove_suffix(1);
        } else {
            value = tag.substr(quote + 1, end - quote - 1);
        }
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
        return StripChar(std::string(value), ".", ")", "", "");
    }

    std::string_view text_;
    GameIndex index_;
    std::unordered_set<std::string> events_;
};

}  // namespace

GameIndex BuildGameIndex(std::string_view text) { return IndexBuilder(text).Build(); }
