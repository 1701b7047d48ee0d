#include "pgneditor/rules/PlayerTags.h"

#include "core/SharedState.h"
#include "core/Text.h"
#include "pgneditor/rules/PgnMarkup.h"
#include "platform/MessageText.h"
#include "platform/Platform.h"
#include "project/Players.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr size_t npos = std::string::npos;

// The six tags in the order they are written, with the player and field each takes.
enum Field { Country, Title, Elo };
struct PlayerTag {
    const char* name;
    bool white;
    Field field;
};
const PlayerTag kPlayerTags[] = {
    {"WhiteCountry", true, Country}, {"BlackCountry", false, Country},
    {"WhiteTitle", true, Title},     {"BlackTitle", false, Title},
    {"WhiteElo", true, Elo},         {"BlackElo", false, Elo},
};
constexpr int kPlayerTagCount = 6;

int PlayerTagIndex(const std::string& name) {
    for (int i = 0; i < kPlayerTagCount; ++i)
        if (name == kPlayerTags[i].name) return i;
    return -1;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A PGN string from the quote at open: the position of its closing quote,
// npos when its line or the text ends first. value (when given) receives
// its text with \" and \\ read back.
size_t ReadString(const std::string& text, size_t open, std::string* value) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return i;
        if (c == '\n') return npos;
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) c = text[++i];
        if (value) value->push_back(c);
    }
    return npos;
}

// The "]" that ends the tag opened at bracket: the first one outside its
// strings, or, when a string meets its line's end unclosed, the first one
// after that string's quote; npos when none follows.
size_t TagClose(const std::string& text, size_t bracket) {
    for (size_t i = bracket + 1;;) {
        i = text.find_first_of("]\"", i);
        if (i == npos || text[i] == ']') return i;
        const size_t end = ReadString(text, i, nullptr);
        if (end == npos) return text.find(']', i + 1);
        i = end + 1;
    }
}

// The tags of a PGN text as the game index reads them: a "{" comment runs
// to the next "}", a ";" comment to a CR or LF, a line that begins with
// "%" is an escape line, and brackets and braces in any of them, or in a
// tag's strings, are text. Reading ends at a tag that no "]" closes and at a
// "{" that no "}" closes.
struct TagSpan {
    size_t open;
    size_t close;   // npos: no "]" closes it
};
struct PgnTags {
    std::vector<TagSpan> tags;
    size_t unclosedBrace = npos;   // the first "{" without a later "}"
};

PgnTags ReadTags(const std::string& text) {
    PgnTags read;
    for (size_t i = text.find_first_of("[{;%"); i < text.size(); i = text.find_first_of("[{;%", i)) {
        const char c = text[i];
        if (c == ';') {
            i = text.find_first_of("\r\n", i);
        } else if (c == '%' && (i == 0 || text[i - 1] == '\n')) {
            i = text.find('\n', i);
        } else if (c == '{') {
            const size_t close = text.find('}', i + 1);
            if (close == npos) {
                // The comment runs to the end of the text: what follows is
                // no header, and a tag added there could close it.
                read.unclosedBrace = i;
                break;
            }
            i = close + 1;
        } else if (c == '[') {
            const TagSpan tag{i, TagClose(text, i)};
            read.tags.push_back(tag);
            if (tag.close == npos) break;
            i = tag.close + 1;
        } else {
            ++i;
        }
    }
    return read;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

size_t CountLineFeeds(const std::string& text, size_t from, size_t to) {
    return static_cast<size_t>(std::count(text.begin() + from, text.begin() + to, '\n'));
}

// Where the new lines of a header go, from its Result tag (next: the tag
// after it). Behind the line that holds the tag's "]" when only blanks and
// whole tags follow it there. Otherwise they would stand in the movetext or
// a comment, so they go right behind the line's last whole tag (inline);
// before a tag that runs on beyond the line, which the walk puts on a line
// of its own, they go ahead of it on lines of their own.
struct ResultPlace {
    size_t insert;
    bool inLine;
};
ResultPlace PlaceBehindResult(const std::string& text, const std::vector<TagSpan>& tags, size_t next,
                              const TagSpan& result) {
    size_t after = result.close + 1;
    size_t i = after;
    for (; i < text.size() && text[i] != '\n'; ++i) {
        if (Blank(text[i])) continue;
        const bool tagHere = next < tags.size() && tags[next].open == i;
        if (tagHere && tags[next].close != npos && CountLineFeeds(text, i, tags[next].close) == 0) {
            i = tags[next++].close;
            after = i + 1;
            continue;
        }
        return tagHere ? ResultPlace{i, false} : ResultPlace{after, true};
    }
    return {std::min(i + 1, text.size()), false};
}

}  // namespace

std::string WithChanges(const std::string& text, const TagEdits& changes) {
    size_t grown = 0;
    for (const TagEdit& c : changes) grown += c.inserted.size();
    std::string out;
    out.reserve(text.size() + grown);
    size_t copied = 0;
    for (const TagEdit& c : changes) {
        out.append(text, copied, c.pos - copied);
        out += c.inserted;
        copied = c.pos + c.removed;
    }
    out.append(text, copied);
    return out;
}

std::string ExtractTag(const std::string& sString) {
    auto alnum = [](char c) { return dhIsCharAlphanumeric(std::string(1, c)); };
    size_t b = 0;
    while (b < sString.size() && !alnum(sString[b])) ++b;
    size_t e = b;
    while (e < sString.size() && alnum(sString[e])) ++e;
    return sString.substr(b, e - b);
}

std::string TagValue(const std::string& sTagText) {
    const size_t open = sTagText.find('"');
    if (open == npos) {
        bAbort = true;
        return std::string();
    }
    std::string value;
    for (size_t i = open + 1; i < sTagText.size(); ++i) {
        char c = sTagText[i];
        if (c == '"') return StripChar(value, ".", ", ", ")", "-");
        if (c == '\\' && i + 1 < sTagText.size() && (sTagText[i + 1] == '"' || sTagText[i + 1] == '\\'))
            c = sTagText[++i];
        value += c;
    }
    bAbort = true;
    return std::string();
}

// What the walk has read of the header being read.
struct PlayerTagsUpdate::Header {
    bool open = false;
    size_t start = 0;               // the "[" of its first tag
    std::string event, white, black;
    // Of each player tag, the value of its first line that holds one, as
    // written (escapes read back), and where that line's tag begins.
    std::string values[kPlayerTagCount];
    size_t tagAt[kPlayerTagCount] = {npos, npos, npos, npos, npos, npos};
    size_t resultInsert = npos;     // where the lines behind the Result line go
    bool resultInline = false;      // the Result line goes on with movetext or a comment

    void Clear() { *this = Header(); }
};

PlayerTagsUpdate::PlayerTagsUpdate(const Players& players, std::string eventFilter, const PlayerNameCodec& names)
    : eventFilter_(std::move(eventFilter)) {
    for (const Player& p : players) {
        const std::string name = names.ToText(p.Key());
        keys_.insert(name);
        byName_.emplace(Lower(name), &p);
    }
}

void PlayerTagsUpdate::Flush() {
    std::stable_sort(edits_.begin(), edits_.end(),
                     [](const TagEdit& a, const TagEdit& b) { return a.pos < b.pos; });
    for (TagEdit& e : edits_) changes_.push_back(std::move(e));
    edits_.clear();
}

TagEdits PlayerTagsUpdate::Changes(const std::string& text) {
    changes_.clear();
    addedLines_ = 0;
    gameNumber_ = 0;
    edits_.clear();
    text_ = &text;

    // The tags are known before the walk, so that a bracket or brace in a
    // comment or in a tag's value is never taken for markup.
    const PgnTags read = ReadTags(text);
    size_t next = 0;             // the first tag the walk has not read
    bool braceReported = false;

    Header header;
    size_t pos = 0;
    int srcLine = 1;             // lines of the text read, up to pos
    bool continuation = false;   // the rest of a tag written over several lines
    auto lineNo = [&] { return srcLine + addedLines_; };
    auto advanceTo = [&](size_t to) {
        srcLine += static_cast<int>(CountLineFeeds(text, pos, to));
        pos = to;
    };

    for (;;) {
        const size_t lf = text.find('\n', pos);
        if (lf == npos) break;
        const size_t lineEnd = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
        const bool restOfTag = continuation;
        continuation = false;

        if (!braceReported && read.unclosedBrace < lf) {
            braceReported = true;
            platform().MsgBox("Missing } to mark end of comment that begins in line " + std::to_string(lineNo()),
                              MsgButtons::OK, MsgIcon::Critical, "Missing Curly Bracket");
        }
        if (!restOfTag && lineEnd > pos && text[pos] == '%') {
            advanceTo(lf + 1);
            continue;
        }

        bool heldTag = false;
        bool moved = false;
        while (next < read.tags.size() && read.tags[next].open < lf) {
            const TagSpan tag = read.tags[next];
            if (tag.close == npos) {
                // Lines added behind it would close it with their "]" and
                // become part of it, and the game index reads nothing past it.
                platform().MsgBox("Missing ] to mark end of tag that begins in line " + std::to_string(lineNo()),
                                  MsgButtons::OK, MsgIcon::Critical, "Missing Square Bracket");
                Flush();
                return std::move(changes_);
            }
            if (heldTag) {
                // A second tag on the line goes onto a line of its own.
                edits_.push_back({tag.open, 0, "\n"});
                ++addedLines_;
                pos = tag.open;
                moved = true;
                break;
            }
            ++next;
            heldTag = true;
            if (!header.open) header.start = tag.open;
            header.open = true;

            const std::string tagText = text.substr(tag.open + 1, tag.close - tag.open - 1);
            const std::string name = ExtractTag(tagText);
            const int player = PlayerTagIndex(name);
            if (player >= 0) {
                const size_t quote = text.find('"', tag.open);
                std::string value;
                if (header.values[player].empty() && quote < tag.close &&
                    ReadString(text, quote, &value) != npos && !value.empty()) {
                    header.values[player] = value;
                    header.tagAt[player] = tag.open;
                }
            } else if (name == "Event") {
                header.event = TagValue(tagText);
                bAbort = false;
            } else if (name == "White" || name == "Black") {
                std::string value = TagValue(tagText);
                if (bAbort) {
                    bAbort = false;
                    platform().MsgBox("Missing \" in Pgn tag " + Quoted(tagText) + " line number " +
                                          std::to_string(lineNo()),
                                      MsgButtons::OK, MsgIcon::Critical, "Error In Pgn");
                    Flush();
                    return std::move(changes_);
                }
                (name == "White" ? header.white : header.black) = value;
            } else if (name == "Result") {
                const ResultPlace place = PlaceBehindResult(text, read.tags, next, tag);
                header.resultInsert = place.insert;
                header.resultInline = place.inLine;
            }

            if (tag.close > lf) {
                advanceTo(tag.close + 1);
                continuation = true;
                moved = true;
                break;
            }
        }
        if (moved) continue;

        if (!header.open || heldTag || restOfTag) {
            advanceTo(lf + 1);
            continue;
        }

        // This line ends the header.
        ++gameNumber_;
        const bool wanted = (eventFilter_.empty() || header.event == eventFilter_) &&
                            (keys_.count(header.white) || keys_.count(header.black));
        if (wanted && !UpdateGame(header, lineNo())) {
            Flush();
            return std::move(changes_);
        }
        header.Clear();
        Flush();
        advanceTo(lf + 1);
    }
    Flush();
    return std::move(changes_);
}

PlayerTagsUpdate::Values PlayerTagsUpdate::PlayerValues(const std::string& name) const {
    auto it = byName_.find(Lower(name));
    if (it == byName_.end()) return {};
    return {it->second->CountryCode(), it->second->Title(), it->second->Elo()};
}

bool PlayerTagsUpdate::UpdateGame(Header& header, int closingLine) {
    if (header.resultInsert == npos) {
        platform().MsgBox("Missing Result Tag around line " + std::to_string(closingLine - 1),
                          MsgButtons::OK, MsgIcon::Critical, "Missing Result");
        return false;
    }
    const Values players[2] = {PlayerValues(header.white), PlayerValues(header.black)};
    std::string wanted[kPlayerTagCount];
    std::string added;
    std::vector<int> differing;
    for (int i = 0; i < kPlayerTagCount; ++i) {
        const Values& v = players[kPlayerTags[i].white ? 0 : 1];
        wanted[i] = kPlayerTags[i].field == Country ? v.country
                    : kPlayerTags[i].field == Title ? v.title
                                                    : v.elo;
        if (wanted[i].empty()) continue;
        if (header.values[i].empty())
            added += TagLine(kPlayerTags[i].name, wanted[i]) + "\n";
        else if (header.values[i] != wanted[i])
            differing.push_back(i);
    }
    if (!added.empty()) {
        // Behind the "]" of a Result line that goes on, the lines start on
        // a line of their own and the last one leads into the rest.
        if (header.resultInline) added = "\n" + added.substr(0, added.size() - 1);
        addedLines_ += static_cast<int>(CountLineFeeds(added, 0, added.size()));
        edits_.push_back({header.resultInsert, 0, added});
    }
    if (differing.empty()) return true;

    if (!replace_) {
        const std::string text =
                "One or more tags in game number " + std::to_string(gameNumber_) + ", " + header.white +
                " - " + header.black + " as written in the pgn file are different from the value(s) " +
                "in the player information. Do you want Kordane to replace " +
                "the values in the pgn file with the values provided in the player " + "information?" +
                "\r\n\r\n" + "If you click " +
                "YES all values in the file will be replaced. If you click NO, all different " +
                "values will remain unchanged.";
        replace_ = platform().MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, "Replace?") ==
                   MsgResult::Yes;
    }
    if (!*replace_) return true;
    const std::string& text = *text_;
    for (int i : differing) {
        // The value between the quotes of the line whose value was read.
        const size_t open = text.find('"', header.tagAt[i]);
        const size_t close = ReadString(text, open, nullptr);
        edits_.push_back({open + 1, close - open - 1, EscapeTagValue(wanted[i])});
    }
    return true;
}
