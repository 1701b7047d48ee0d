/*
 * Reads a PGN text into a game index in two passes. FindTags walks the bytes once and notes where
 * each tag opens and closes, stepping over brace comments, semicolon comments and escape lines.
 * ReadPgnPlainly then takes those spans in order, decides from the bytes between two tags whether
 * a new game begins, and has FileTag put the value in its list. The lists run parallel to
 * GameNumbers, so PadLists must level them before a game is added and once more at the end.
 */
#include "PgnReference.h"

#include "core/Text.h"

#include <algorithm>

namespace {

const size_t npos = std::string::npos;

bool IsLetterOrDigit(char c) { return dhIsCharAlphanumeric(std::string(1, c)); }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Where the line of position at ends: at its CR or LF, or the text's end.
size_t LineEnd(const std::string& text, size_t at) { return std::min(text.find_first_of("\r\n", at), text.size()); }

// The string that opens with the quote at open: its closing quote and its
// text with the escapes resolved; npos when a line end or the end comes first.
size_t ReadString(const std::string& text, size_t open, std::string* value) {
    size_t i = open + 1;
    while (i < text.size() && !IsLineEnd(text[i])) {
        char c = text[i];
        if (c == '"') return i;
        // Only a quote or a backslash can be escaped, and the pair counts as one character: a\"b
        // is read as a"b. Before anything else the backslash is kept as it stands.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            c = text[i + 1];
            i += 2;
        } else {
            i += 1;
        }
        if (value) value->push_back(c);
    }
    return npos;
}

using Tag = PgnReading::TagSpan;

// Every tag of the text, in order, up to one without its "]"; onEscapeLine
// marks the bytes of the escape lines met.
std::vector<Tag> FindTags(const std::string& text, std::vector<std::string>& messages,
                          std::vector<bool>& onEscapeLine) {
    std::vector<Tag> tags;
    onEscapeLine.assign(text.size(), false);
    bool bracesClose = true;
    size_t i = 0;
    while (i < text.size()) {
        // A UTF-8 byte order mark before the first line is no text.
        const bool lineStart = i == 0 || IsLineEnd(text[i - 1]) || (i == 3 && text.starts_with("\xEF\xBB\xBF"));
        // A percent sign counts only as the first character of a line. The bytes are marked
        // because the search for movetext must pass over them: the letters of such a line would
        // otherwise begin a new game.
        if (lineStart && text[i] == '%') {
            const size_t end = LineEnd(text, i);
            std::fill(onEscapeLine.begin() + i, onEscapeLine.begin() + end, true);
            i = end;
        } else if (text[i] == ';') {
            i = LineEnd(text, i);
        } else if (text[i] == '{' && bracesClose) {
            size_t close = text.find('}', i + 1);
            if (close == npos) {
                // With no closing brace ahead, this and later opening braces are read as plain
                // characters, so the tags behind them are still found and the message comes once.
                bracesClose = false;
                messages.push_back("Error in pgn file: Error in pgn file. Missing \"}\"");
                i += 1;
            } else {
                i = close + 1;
            }
        } else if (text[i] == '[') {
            // A bracket inside a string does not close the tag: in [Event "Cup [A]"] the search
            // meets the quote at 7, ReadString gives its end at 15, and the "]" at 16 closes the
            // tag.
            size_t j = i + 1;
            size_t close = npos;
            while (j < text.size()) {
                j = text.find_first_of("]\"", j);
                if (j == npos) break;
                if (text[j] == ']') {
                    close = j;
                    break;
                }
                size_t quote = ReadString(text, j, nullptr);
                if (quote == npos) {
                    close = text.find(']', j + 1);
                    break;
                }
                j = quote + 1;
            }
            tags.push_back({i, close});
            if (close == npos) break;
            i = close + 1;
        } else {
            i += 1;
        }
    }
    return tags;
}

// The list a tag's value goes to, by the names before its first quote.
TagValues* ListOf(GameIndex& index, const std::string& head, const std::string& tag) {
    struct Name {
        const char* name;
        bool whole;
        TagValues GameIndex::*list;
    };
    // The name may stand anywhere before the quote. With whole set, the character after it must
    // not be a letter or digit, so WhiteElo does not go to the White list; Result is taken
    // whatever follows it.
    const Name names[] = {{"White", true, &GameIndex::WhitePlayers},
                          {"Black", true, &GameIndex::BlackPlayers},
                          {"Result", false, &GameIndex::Results},
                          {"Event", true, &GameIndex::GameEvents}};
    for (const Name& n : names) {
        size_t at = head.find(n.name);
        if (at == npos) continue;
        size_t after = at + std::string(n.name).size();
        if (n.whole && after < tag.size() && IsLetterOrDigit(tag[after])) continue;
        return &(index.*n.list);
    }
    return nullptr;
}

void FileTag(GameIndex& index, const std::string& tag, std::vector<std::string>& messages) {
    size_t quote = tag.find('"');
    if (quote == npos) return;
    TagValues* list = ListOf(index, tag.substr(0, quote), tag);
    // A list already as long as GameNumbers has its value for this game, so the first of two White
    // tags wins.
    if (!list || list->size() >= index.GameNumbers.size()) return;
    std::string value;
    if (ReadString(tag, quote, &value) == npos) {
        messages.push_back("Syntax Error: There's an error in game number " +
                           std::to_string(index.GameNumbers.size()) +
                           ". Missing quotation mark in pgn tag [" + tag + "]");
        value = tag.substr(quote + 1);
        if (!value.empty()) value.pop_back();
    }
    value = StripChar(value, ".", ")", "", "");
    if (list == &index.GameEvents &&
        std::find(index.EventList.begin(), index.EventList.end(), value) == index.EventList.end())
        index.EventList.push_back(value);
    list->push_back(value);
}

void PadLists(GameIndex& index) {
    for (auto* list : {&index.WhitePlayers, &index.BlackPlayers, &index.Results, &index.GameEvents})
        list->resize(std::max(list->size(), index.GameNumbers.size()));
}

}  // namespace

PgnReading ReadPgnPlainly(const std::string& text) {
    PgnReading reading;
    GameIndex& index = reading.index;
    std::vector<bool> onEscapeLine;
    reading.tags = FindTags(text, reading.messages, onEscapeLine);
    const std::vector<Tag>& tags = reading.tags;
    for (size_t t = 0; t < tags.size(); ++t) {
        const Tag& tag = tags[t];
        bool newGame = index.GameNumbers.empty();
        if (!newGame) {
            // Only the last span can lack its "]", so the close of the tag before is a real
            // position here. Letters within comments count too: {lost on time} between two tags
            // parts two games.
            size_t from = tags[t - 1].close + 1;
            for (size_t i = from; i < tag.open && !newGame; ++i)
                newGame = !onEscapeLine[i] && (IsLetterOrDigit(text[i]) || text[i] == '*');
            if (newGame) {
                PadLists(index);
                // FromPos counts from one. For [White "A"], a line end, *, a line end and [White
                // "B"], the second tag opens at 14: the first game gets 1 and 14, the second 15
                // and 25, the text's length.
                index.ToPos.push_back(static_cast<int64_t>(tag.open));
            }
        }
        if (newGame) {
            index.FromPos.push_back(static_cast<int64_t>(tag.open) + 1);
            index.GameNumbers.push_back(static_cast<int64_t>(index.GameNumbers.size()) + 1);
        }
        if (tag.close == npos) {
            reading.messages.push_back("Syntax error: Syntax error in Pgn file - missing \"]\"");
            break;   // the reading stops: the game ends with the text
        }
        FileTag(index, text.substr(tag.open + 1, tag.close - tag.open - 1), reading.messages);
    }
    PadLists(index);
    index.ToPos.push_back(static_cast<int64_t>(text.size()));
    return reading;
}
