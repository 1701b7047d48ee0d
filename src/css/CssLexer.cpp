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
    return kept == before;
}

bool ClosesParentheses(std::string_view text) {
    std::string closers;
    FollowGroups(text, closers);
    return closers.empty();
}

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
    for (size_t at = FindOutside(text, separator, 0, inParentheses); at != npos;
         at = FindOutside(text, separator, start, inParentheses)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<std::string_view> SplitDeclarations(std::string_view body) {
    struct Group {
        char closer;
        size_t id;
    };
    std::vector<Group> open;
    std::vector<bool> closed;                        // by group id
    std::vector<std::pair<size_t, size_t>> semicolons;   // position, innermost group id + 1 (0: none)
    int braces = 0;
    for (size_t pos = 0; pos < body.size();) {
        const Unit unit = UnitAt(body, pos);
        if (unit.kind == UnitKind::Char) {
            const char c = body[pos];
            if (c == '{') {
                ++braces;
            } else if (c == '}') {
                if (braces > 0) --braces;
            } else if (c == '(' || c == '[') {
                open.push_back({c == '(' ? ')' : ']', closed.size()});
                closed.push_back(false);
            } else if (c == ')' || c == ']') {
                if (!open.empty() && open.back().closer == c) {
                    closed[open.back().id] = true;
                    open.pop_back();
                }
            } else if (c == ';' && braces == 0) {
                semicolons.emplace_back(pos, open.empty() ? 0 : open.back().id + 1);
            }
        }
        pos = unit.end;
    }
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (const auto& [at, group] : semicolons) {
        if (group != 0 && closed[group - 1]) continue;
        pieces.push_back(body.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(body.substr(start));
    return pieces;
}

std::string WithoutComments(std::string_view text, bool keepApart) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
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
    size_t last = first;
    for (size_t pos = first; pos < text.size();) {
        const Unit unit = UnitAt(text, pos);
        if (unit.kind != UnitKind::Char || !IsBlank(text[pos])) {
            last = unit.end;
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
    value = std::string(Trim(std::string_view(value).substr(0, bang)));
    return true;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

}  // namespace csslex
