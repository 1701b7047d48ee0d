#include "pgneditor/rules/PlayerTags.h"

#include "core/SharedState.h"
#include "core/Text.h"
#include "pgneditor/rules/PgnMarkup.h"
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

// The first c in text from from up to, not including, to; npos when none.
size_t FindIn(const std::string& text, char c, size_t from, size_t to) {
    auto end = text.begin() + static_cast<std::ptrdiff_t>(to);
    auto it = std::find(text.begin() + static_cast<std::ptrdiff_t>(from), end, c);
    return it == end ? npos : static_cast<size_t>(it - text.begin());
}

// The end of a quoted value that starts behind the quote at open: the
// position of the closing quote, or npos when the line ends first.
size_t ClosingQuote(const std::string& text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\n') return npos;
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return npos;
}

// The "]" that ends the tag opened at bracket: the first one outside its
// quoted value, or simply the next one when the quotes do not close on the line.
size_t TagEnd(const std::string& text, size_t bracket) {
    const size_t plain = text.find(']', bracket + 1);
    if (plain == npos) return npos;
    const size_t quote = FindIn(text, '"', bracket + 1, plain);
    if (quote == npos) return plain;
    const size_t close = ClosingQuote(text, quote);
    if (close == npos) return plain;
    return text.find(']', close + 1);
}

size_t CountLineFeeds(const std::string& text, size_t from, size_t to) {
    return static_cast<size_t>(std::count(text.begin() + from, text.begin() + to, '\n'));
}

}  // namespace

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
        const char c = sTagText[i];
        if (c == '"') return StripChar(value, ".", ", ", ")", "-");
        if (c == '\\' && i + 1 < sTagText.size()) {
            value += sTagText[++i];
            continue;
        }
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
    std::string values[kPlayerTagCount];
    size_t tagAt[kPlayerTagCount] = {npos, npos, npos, npos, npos, npos};
    size_t resultInsert = npos;     // where the lines behind the Result line go

    void Clear() { *this = Header(); }
};

PlayerTagsUpdate::PlayerTagsUpdate(const Players& players, std::string eventFilter)
    : eventFilter_(std::move(eventFilter)) {
    for (const Player& p : players) {
        keys_.insert(p.Key());
        byName_.emplace(Lower(p.Key()), &p);
    }
}

void PlayerTagsUpdate::Flush(const std::string& text, size_t upTo) {
    std::stable_sort(edits_.begin(), edits_.end(),
                     [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    for (const Edit& e : edits_) {
        out_.append(text, copied_, e.pos - copied_);
        out_ += e.inserted;
        copied_ = e.pos + e.removed;
    }
    edits_.clear();
    if (upTo > copied_) {
        out_.append(text, copied_, upTo - copied_);
        copied_ = upTo;
    }
}

std::string PlayerTagsUpdate::Run(const std::string& text) {
    out_.clear();
    out_.reserve(text.size() + text.size() / 16);
    copied_ = 0;
    addedLines_ = 0;
    gameNumber_ = 0;
    edits_.clear();
    text_ = &text;

    Header header;
    size_t pos = 0;
    int srcLine = 1;             // lines of the text read, up to pos
    size_t commentEnd = npos;    // the "}" of the last "{" seen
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

        if (lineEnd > pos && text[pos] == '%') {
            advanceTo(lf + 1);
            continue;
        }

        const size_t brace = FindIn(text, '{', pos, lineEnd);
        const bool lineHasBrace = brace != npos;
        if (lineHasBrace) {
            commentEnd = text.find('}', brace + 1);
            if (commentEnd == npos)
                platform().MsgBox("Missing } to mark end of comment that begins in line " +
                                      std::to_string(lineNo()),
                                  MsgButtons::OK, MsgIcon::Critical, "Missing Curly Bracket");
            if (brace == pos) {
                advanceTo(commentEnd == npos ? lf + 1 : commentEnd + 1);
                continue;
            }
        }

        bool heldTag = false;
        bool next = false;
        size_t search = pos;
        for (;;) {
            const size_t bracket = FindIn(text, '[', search, lineEnd);
            if (bracket == npos) break;
            if ((!lineHasBrace || bracket > brace) && commentEnd != npos && bracket < commentEnd) {
                advanceTo(commentEnd + 1);
                next = true;
                break;
            }
            if (heldTag) {
                // A second tag on the line goes onto a line of its own.
                edits_.push_back({bracket, 0, "\n"});
                if (header.resultInsert != npos && header.resultInsert > bracket)
                    header.resultInsert = bracket;
                ++addedLines_;
                pos = bracket;
                next = true;
                break;
            }
            heldTag = true;
            if (!header.open) header.start = bracket;
            header.open = true;

            const size_t close = TagEnd(text, bracket);
            const size_t textEnd = close == npos ? lineEnd : close;
            const std::string tagText = text.substr(bracket + 1, textEnd - bracket - 1);
            const std::string name = ExtractTag(tagText);
            const int player = PlayerTagIndex(name);
            if (player >= 0 || name == "Event") {
                std::string value = TagValue(tagText);
                bAbort = false;
                if (player >= 0) {
                    header.values[player] = value;
                    header.tagAt[player] = bracket;
                } else {
                    header.event = value;
                }
            } else if (name == "White" || name == "Black") {
                std::string value = TagValue(tagText);
                if (bAbort) {
                    bAbort = false;
                    platform().MsgBox("Missing \" in Pgn tag " + tagText + " line number " +
                                          std::to_string(lineNo()),
                                      MsgButtons::OK, MsgIcon::Critical, "Error In Pgn");
                    Flush(text, text.size());
                    return out_;
                }
                (name == "White" ? header.white : header.black) = value;
            } else if (name == "Result") {
                // Behind the line that holds the tag's end.
                const size_t endLf = close == npos || close < lf ? lf : text.find('\n', close);
                header.resultInsert = endLf == npos ? text.size() : endLf + 1;
            }

            if (close == npos) {
                advanceTo(lf + 1);
                next = true;
                break;
            }
            if (close > lf) {
                advanceTo(close + 1);
                continuation = true;
                next = true;
                break;
            }
            search = close + 1;
        }
        if (next) continue;

        if (!header.open || heldTag || restOfTag) {
            advanceTo(lf + 1);
            continue;
        }

        // This line ends the header.
        ++gameNumber_;
        const bool wanted = (eventFilter_.empty() || header.event == eventFilter_) &&
                            (keys_.count(header.white) || keys_.count(header.black));
        if (wanted && !UpdateGame(header, lineNo())) {
            Flush(text, text.size());
            return out_;
        }
        header.Clear();
        Flush(text, lf + 1);
        advanceTo(lf + 1);
    }
    Flush(text, text.size());
    return out_;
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
        // The value between the quotes of this tag's own line.
        const size_t open = text.find('"', header.tagAt[i]);
        const size_t close = open == npos ? npos : ClosingQuote(text, open);
        if (close == npos) continue;
        edits_.push_back({open + 1, close - open - 1, EscapeTagValue(wanted[i])});
    }
    return true;
}
