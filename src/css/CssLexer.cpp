/*
 * Walks CSS text unit by unit to find where its strings, groups, blocks and declarations begin and
 * end. UnitAt alone decides how far a unit reaches; the other walks step from one unit's end to
 * the next and test for brackets and separators only in Char units, so a position handed in must
 * be where a unit begins. No state lasts between calls. Split pieces and trimmed text are views
 * into the caller's text, which must outlive them.
 */
#include "css/CssLexer.h"

#include <algorithm>

namespace csslex {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsLineBreak(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '_' || c == '\\';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "url(" at pos as the start of a function name.
bool IsUrlStart(std::string_view text, size_t pos) {
    if (pos + 4 > text.size() || (pos > 0 && IsNameChar(text[pos - 1]))) return false;
    return Lower(text[pos]) == 'u' && Lower(text[pos + 1]) == 'r' && Lower(text[pos + 2]) == 'l' &&
           text[pos + 3] == '(';
}

Unit StringAt(std::string_view text, size_t pos) {
    const char quote = text[pos];
    size_t i = pos + 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
            // The character after a backslash is passed over unseen, so an escaped quote ends
            // nothing. This may step past the end of the text, so the last return uses text.size()
            // and not i.
            i += 2;
        } else if (c == quote) {
            return {UnitKind::String, pos, i + 1};
        } else if (IsLineBreak(c)) {
            return {UnitKind::OpenString, pos, i};
        } else {
            ++i;
        }
    }
    return {UnitKind::OpenString, pos, text.size()};
}

// An unquoted address runs to its ")"; a quoted one is lexed as a string.
Unit UrlAt(std::string_view text, size_t pos) {
    size_t i = pos + 4;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Only the "u" is given back; "r", "l" and "(" then follow as Char units, so the "(" counts as
    // a group and the quoted address is lexed on its own.
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) return {UnitKind::Char, pos, pos + 1};
    while (i < text.size()) {
        if (text[i] == '\\') i += 2;
        else if (text[i] == ')') return {UnitKind::Url, pos, i + 1};
        else ++i;
    }
    return {UnitKind::Url, pos, text.size()};
}

}  // namespace

Unit UnitAt(std::string_view text, size_t pos) {
    const char c = text[pos];
    const bool hasNext = pos + 1 < text.size();
    if (c == '/' && hasNext && text[pos + 1] == '*') {
        const size_t close = text.find("*/", pos + 2);
        if (close == npos) return {UnitKind::UnclosedComment, pos, text.size()};
        return {UnitKind::Comment, pos, close + 2};
    }
    if (c == '"' || c == '\'') return StringAt(text, pos);
    if (c == '\\' && hasNext) return {UnitKind::Escape, pos, pos + 2};
    if ((c == 'u' || c == 'U') && IsUrlStart(text, pos)) return UrlAt(text, pos);
    return {UnitKind::Char, pos, pos + 1};
}

size_t FindOutside(std::string_view text, char wanted, size_t from, bool inParentheses) {
    int braces = 0, parentheses = 0;
    for (size_t pos = from; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind == UnitKind::Char) {
            const char c = text[pos];
            // Tested before the counts change, so an opening character is found at its own level.
            // In "a(b,c),d" the comma at 3 is inside the group and the one at 6 is returned.
            if (c == wanted && braces == 0 && (inParentheses || parentheses == 0)) return pos;
            if (c == '{') ++braces;
            else if (c == '}' && braces > 0) --braces;
            else if (c == '(' || c == '[') ++parentheses;
            else if ((c == ')' || c == ']') && parentheses > 0) --parentheses;
        }
        pos = unit.end;
    }
    return npos;
}

bool FollowGroups(std::string_view text, std::string& closers) {
    const size_t before = closers.size();
    size_t kept = before;   // of the groups open before text, those still open
    for (size_t pos = 0; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind == UnitKind::Char) {
            const char c = text[pos];
            if (c == '(') {
                closers += ')';
            } else if (c == '[') {
                closers += ']';
            } else if (!closers.empty() && c == closers.back()) {
                closers.pop_back();
                kept = std::min(kept, closers.size());
            }
        }
        pos = unit.end;
    }
    // The sizes alone would not tell: with ")" in closers, the text ")(" ends at size 1 again, but
    // kept has gone down to 0, so the result is false.
    return kept == before;
}

bool FollowBodyGroups(std::string_view text, std::string& closers) {
    const size_t before = closers.size();
    size_t kept = before;
    std::string inBlocks;   // the closers of groups opened inside braces, '}' for each brace
    for (size_t pos = 0; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind == UnitKind::Char) {
            const char c = text[pos];
            // Inside a block the groups go to inBlocks, where the "}" mark under them keeps a ")"
            // from closing a group opened outside the block.
            std::string& groups = inBlocks.empty() ? closers : inBlocks;
            if (c == '(' || c == '[') {
                groups += c == '(' ? ')' : ']';
            } else if (c == '{') {
                inBlocks += '}';
            } else if (c == '}' && !inBlocks.empty()) {
                // Cutting from the last "}" mark also drops the groups that the block left open:
                // "})" becomes empty.
                inBlocks.erase(inBlocks.rfind('}'));
            } else if (!groups.empty() && c == groups.back()) {
                groups.pop_back();
                if (&groups == &closers) kept = std::min(kept, closers.size());
            }
        }
        pos = unit.end;
    }
    return kept == before;
}

bool LeavesGroupOpen(std::string_view text) {
    std::vector<std::pair<char, int>> open;   // closer, braces around the group
    int braces = 0;
    for (size_t pos = 0; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind == UnitKind::Char) {
            const char c = text[pos];
            if (c == '(' || c == '[') {
                open.emplace_back(c == '(' ? ')' : ']', braces);
            } else if (!open.empty() && open.back().second == braces && c == open.back().first) {
                open.pop_back();
            } else if (c == '{') {
                ++braces;
            } else if (c == '}' && braces > 0) {
                // The block ends while a group opened in it is still open, and no later character
                // can close that group: "{(})" gives true here.
                if (!open.empty() && open.back().second == braces) return true;
                --braces;
            }
        }
        pos = unit.end;
    }
    return !open.empty();
}

bool ClosesParentheses(std::string_view text) {
    std::string closers;
    FollowGroups(text, closers);
    return closers.empty();
}

// The character at open must be a "{", which brings the count to 1; the "}" that brings it back to
// 0 is the match, the one at 4 in "{a{}}".
size_t MatchingBrace(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t pos = open; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind == UnitKind::Char) {
            if (text[pos] == '{') ++depth;
            else if (text[pos] == '}' && --depth == 0) return pos;
        }
        pos = unit.end;
    }
    return npos;
}

std::vector<std::string_view> SplitOutside(std::string_view text, char separator, bool inParentheses) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Each search can start its counts at 0 again, because a separator is found only at brace
    // depth 0. Empty text gives one empty piece.
    for (size_t at = FindOutside(text, separator, 0, inParentheses); at != npos;
         at = FindOutside(text, separator, start, inParentheses)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

namespace {

// The "(" and "[" groups of a rule's body, followed through its braces: a
// group belongs to the block it opens in, so a ")" or "]" closes only a group
// of its own block, and a "}" ends the groups that its block left open.
class BodyGroups {
public:
    // The next plain character of the body.
    void Take(char c) {
        if (c == '(' || c == '[') {
            open_.push_back({c == '(' ? ')' : ']', closes_.size(), braces_});
            closes_.push_back(false);
        } else if (!open_.empty() && open_.back().braces == braces_ && c == open_.back().closer) {
            closes_[open_.back().id] = true;
            open_.pop_back();
        } else if (c == '{') {
            ++braces_;
        } else if (c == '}' && braces_ > 0) {
            while (!open_.empty() && open_.back().braces == braces_) open_.pop_back();
            // Lowered only after the block's open groups are dropped, since they are found by the
            // old depth; their closes_ entries stay false.
            --braces_;
        }
    }
    int Braces() const { return braces_; }
    // The innermost group open here closes further on, as the walk through
    // the whole body found.
    bool InClosingGroup(const BodyGroups& whole) const {
        // Both walks must take the same characters in the same order, so that an id means the same
        // group in each. The innermost group is enough within a block: one left open also keeps
        // those around it in that block from closing.
        return !open_.empty() && whole.closes_[open_.back().id];
    }

private:
    struct Open {
        char closer;
        size_t id;
        int braces;
    };
    std::vector<Open> open_;
    std::vector<bool> closes_;   // by group, in the order they open
    int braces_ = 0;
};

// The item begins as a custom property's declaration ("--name:"), whose
// value may hold blocks and runs to its ";".
bool BeginsCustomDeclaration(std::string_view item) {
    size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < item.size()) {
            const Unit unit = UnitAt(item, pos);
            const bool comment = unit.kind == UnitKind::Comment || unit.kind == UnitKind::UnclosedComment;
            if (!comment && !(unit.kind == UnitKind::Char && IsBlank(item[pos]))) return;
            pos = unit.end;
        }
    };
    skipBlanks();
    if (item.substr(pos, 2) != "--") return false;
    pos += 2;
    while (pos < item.size()) {
        const Unit unit = UnitAt(item, pos);
        if (unit.kind != UnitKind::Escape && !(unit.kind == UnitKind::Char && IsNameChar(item[pos]))) break;
        pos = unit.end;
    }
    skipBlanks();
    return pos < item.size() && item[pos] == ':';
}

}  // namespace

std::vector<std::string_view> SplitDeclarations(std::string_view body) {
    // A first walk goes through the whole body, because whether a "(" closes is known only after
    // what follows it.
    BodyGroups whole;
    for (size_t pos = 0; pos < body.size();) {
        const Unit unit = UnitAt(body, pos);
        if (unit.kind == UnitKind::Char) whole.Take(body[pos]);
        pos = unit.end;
    }
    // Inside a group that closes further on, ";" and "{" belong to a value.
    BodyGroups groups;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    bool nestedBlock = false;   // the item is a nested rule or at-rule, ended by its block's "}"
    size_t customFrom = npos;   // the item that begins a custom property's declaration
    for (size_t pos = 0; pos < body.size();) {
        const Unit unit = UnitAt(body, pos);
        const char c = body[pos];
        if (unit.kind == UnitKind::Char) {
            // In "a:f(b;c);d:e" the group closes, so its ";" stays in the value; in "a:(b;c:d" it
            // does not, and the ";" ends the item.
            const bool outside = groups.Braces() == 0 && !groups.InClosingGroup(whole);
            if (c == '{' && outside && customFrom != start) {
                // The text before the first such "{" decides for the whole item: customFrom then
                // equals start, so further blocks of the value are not tested.
                if (BeginsCustomDeclaration(body.substr(start, pos - start))) customFrom = start;
                else nestedBlock = true;
            } else if (c == '}' && nestedBlock && groups.Braces() == 1) {
                // The count is still 1 because Take has not yet seen this "}", so it is the one
                // that closes the nested block. "a{b:c}d:e" gives "a{b:c}" and "d:e".
                pieces.push_back(body.substr(start, pos + 1 - start));
                start = pos + 1;
                nestedBlock = false;
            } else if (c == ';' && outside) {
                pieces.push_back(body.substr(start, pos - start));
                start = pos + 1;
            }
            groups.Take(c);
        }
        pos = unit.end;
    }
    pieces.push_back(body.substr(start));
    return pieces;
}

std::string WithoutComments(std::string_view text, bool keepApart) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        // The blank goes in only where text was kept before the comment and more follows it,
        // neither side being blank, so two comments in a row leave one blank at most.
        if (unit.kind != UnitKind::Comment && unit.kind != UnitKind::UnclosedComment)
            kept.append(text.substr(pos, unit.end - pos));
        else if (keepApart && !kept.empty() && !IsBlank(kept.back()) && unit.end < text.size() &&
                 !IsBlank(text[unit.end]))
            kept += ' ';
        pos = unit.end;
    }
    return kept;
}

std::string_view Trim(std::string_view text) {
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    // The walk goes forward because from the back a plain blank could not be told from the end of
    // an escape; last follows the end of the last unit that is no blank.
    size_t last = first;
    for (size_t pos = first; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind != UnitKind::Char || !IsBlank(text[pos])) {
            last = unit.end;
            // An open string that stops short of the end of the text was ended by a line break,
            // which stands just at last.
            if (unit.kind == UnitKind::OpenString && last < text.size()) ++last;
        }
        pos = unit.end;
    }
    return text.substr(first, last - first);
}

bool TakeImportant(std::string& value) {
    size_t bang = npos;
    for (size_t pos = 0; pos < value.size();) {
        const Unit unit = UnitAt(value, pos);
        if (unit.kind == UnitKind::Char && value[pos] == '!') bang = pos;
        pos = unit.end;
    }
    if (bang == npos || AsciiLower(Trim(std::string_view(value).substr(bang + 1))) != "important")
        return false;
    // A new string is made before the assignment because the view points into value itself.
    value = std::string(Trim(std::string_view(value).substr(0, bang)));
    return true;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

}  // namespace csslex
