#include "CssReference.h"

#include "css/CssProperty.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace cssref {

namespace {

constexpr size_t npos = std::string_view::npos;

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

enum class Kind { Plain, Comment, Quoted, OpenString };

// The piece of text at pos: a comment, a quoted string (OpenString when a
// line break or the end ends it), a backslash with the character after it, an unquoted
// url(...) (Quoted: taken as it stands), or one plain character.
struct Piece {
    Kind kind;
    size_t end;
};

Piece PieceAt(std::string_view text, size_t pos) {
    const char c = text[pos];
    if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
        const size_t close = text.find("*/", pos + 2);
        return {Kind::Comment, close == npos ? text.size() : close + 2};
    }
    if (c == '"' || c == '\'') {
        size_t i = pos + 1;
        while (i < text.size() && text[i] != c && text[i] != '\n' && text[i] != '\r' && text[i] != '\f')
            i += text[i] == '\\' ? 2 : 1;
        if (i < text.size() && text[i] == c) return {Kind::Quoted, i + 1};
        return {Kind::OpenString, std::min(i, text.size())};
    }
    if (c == '\\' && pos + 1 < text.size()) return {Kind::Quoted, pos + 2};
    const bool nameBefore = pos > 0 && (std::isalnum(static_cast<unsigned char>(text[pos - 1])) ||
                                        text[pos - 1] == '-' || text[pos - 1] == '_' ||
                                        text[pos - 1] == '\\' || static_cast<unsigned char>(text[pos - 1]) >= 0x80);
    if (!nameBefore && LowerText(text.substr(pos, 4)) == "url(") {
        size_t i = pos + 4;
        while (i < text.size() && Blank(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            while (i < text.size() && text[i] != ')') i += text[i] == '\\' ? 2 : 1;
            return {Kind::Quoted, std::min(i + 1, text.size())};
        }
    }
    return {Kind::Plain, pos + 1};
}

// The text with comments left out (keepApart: each one read as a blank) and,
// outside quoted pieces, every run of blanks made one blank (a line break
// after a string that it ends), none at the ends.
std::string Normal(std::string_view text, bool keepApart = true) {
    std::string out;
    bool blank = false, openString = false;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if ((piece.kind == Kind::Comment && keepApart) || (piece.kind == Kind::Plain && Blank(text[pos]))) {
            blank = true;
        } else if (piece.kind != Kind::Comment) {
            if (blank && !out.empty()) out += openString ? '\n' : ' ';
            blank = false;
            openString = piece.kind == Kind::OpenString;
            out.append(text.substr(pos, piece.end - pos));
        }
        pos = piece.end;
    }
    return out;
}

// Positions of the plain `wanted` characters outside nested braces (only the
// first one with firstOnly).
std::vector<size_t> Cuts(std::string_view text, char wanted, bool inParentheses, bool firstOnly = false) {
    std::vector<size_t> cuts;
    int braces = 0, parentheses = 0;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind == Kind::Plain) {
            const char c = text[pos];
            if (c == wanted && braces == 0 && (inParentheses || parentheses == 0)) {
                cuts.push_back(pos);
                if (firstOnly) break;
            }
            if (c == '{') ++braces;
            else if (c == '}' && braces > 0) --braces;
            else if (c == '(' || c == '[') ++parentheses;
            else if ((c == ')' || c == ']') && parentheses > 0) --parentheses;
        }
        pos = piece.end;
    }
    return cuts;
}

std::vector<std::string_view> Split(std::string_view text, char separator, bool inParentheses) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t cut : Cuts(text, separator, inParentheses)) {
        parts.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A "(" or "[" is left open at the end.
bool LeftOpen(std::string_view text) {
    int depth = 0;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind == Kind::Plain) {
            if (text[pos] == '(' || text[pos] == '[') ++depth;
            else if ((text[pos] == ')' || text[pos] == ']') && depth > 0) --depth;
        }
        pos = piece.end;
    }
    return depth > 0;
}

// A selector as a key: without comments and blanks at its ends, in lower case.
std::string Selector(std::string_view text) {
    std::string kept;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind != Kind::Comment) kept.append(text.substr(pos, piece.end - pos));
        pos = piece.end;
    }
    size_t first = 0, last = kept.size();
    while (first < last && Blank(kept[first])) ++first;
    while (last > first && Blank(kept[last - 1])) --last;
    return LowerText(std::string_view(kept).substr(first, last - first));
}

// A value without a final "!important"; true when it had one.
bool TakeImportant(std::string& value) {
    const std::vector<size_t> bangs = Cuts(value, '!', true);
    if (bangs.empty() || LowerText(Normal(std::string_view(value).substr(bangs.back() + 1))) != "important")
        return false;
    value = Normal(std::string_view(value).substr(0, bangs.back()));
    return true;
}

// A font list as names: a name in quotes that hold no quote nor backslash
// stands without them, empty names go.
std::string FontNames(std::string value) {
    const bool important = TakeImportant(value);
    std::string names;
    for (std::string_view part : Split(value, ',', false)) {
        std::string name = Normal(part);
        if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0] &&
            name.find_first_of("\"'\\", 1) == name.size() - 1)
            name = Normal(name.substr(1, name.size() - 2));
        if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? names : names + (important ? " !important" : "");
}

using Declarations = std::map<std::string, std::vector<std::string>>;

// The items of a rule body, each property's values in order; a text that is
// no declaration counts under the name "" as it stands.
void ReadBody(std::string_view body, Declarations& into) {
    for (std::string_view part : Split(body, ';', true)) {
        const std::string item = Normal(part);
        if (item.empty()) continue;
        const std::vector<size_t> colons = Cuts(item, ':', true);
        if (colons.empty() || !Cuts(item, '{', true).empty()) {
            into[""].push_back(item);
            continue;
        }
        const std::string name = LowerText(Normal(std::string_view(item).substr(0, colons[0])));
        std::string value = Normal(std::string_view(item).substr(colons[0] + 1));
        const bool fonts = name == kFontFamilyName;
        // A list without names is set aside as the reader does; so is one with a
        // "(" left open, which the reader keeps whole.
        if (fonts && !LeftOpen(value)) value = FontNames(value);
        if (value.empty() && (fonts || FindCssProperty(name))) continue;
        into[name].push_back(value);
    }
}

// An at-rule as one text: its statements, each declaration and nested
// block in order.
std::string AtRuleText(std::string_view text) {
    std::string out;
    size_t start = 0;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind == Kind::Plain && text[pos] == '{') {
            const std::vector<size_t> closes = Cuts(text.substr(pos + 1), '}', true, true);
            const size_t close = closes.empty() ? text.size() : pos + 1 + closes[0];
            out += "<" + Normal(text.substr(start, pos - start)) + "{" +
                   AtRuleText(text.substr(pos + 1, close - pos - 1)) + "}>";
            start = pos = std::min(close + 1, text.size());
            continue;
        }
        if (piece.kind == Kind::Plain && text[pos] == ';') {
            out += "<" + Normal(text.substr(start, pos - start)) + ";>";
            start = pos + 1;
        }
        pos = piece.end;
    }
    if (const std::string rest = Normal(text.substr(start)); !rest.empty()) out += "<" + rest + ">";
    return out;
}

struct Reading {
    std::map<std::string, Declarations> rules;   // by selector in lower case
    std::vector<std::string> atRules;
};

Reading Read(std::string_view text) {
    Reading reading;
    // The writer puts a byte order mark back where it found one.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t start = 0;
    // The statement from start begins with "@" (after blanks and comments).
    const auto atRule = [&](size_t from) {
        for (size_t pos = start; pos < from;) {
            const Piece piece = PieceAt(text, pos);
            if (piece.kind != Kind::Comment && !(piece.kind == Kind::Plain && Blank(text[pos])))
                return text[pos] == '@';
            pos = piece.end;
        }
        return false;
    };
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind != Kind::Plain || (text[pos] != '{' && text[pos] != ';')) {
            pos = piece.end;
            continue;
        }
        if (text[pos] == ';') {
            if (atRule(pos)) {
                reading.atRules.push_back(AtRuleText(text.substr(start, pos + 1 - start)));
                start = pos + 1;
            }
            ++pos;
            continue;
        }
        const std::vector<size_t> closes = Cuts(text.substr(pos + 1), '}', true, true);
        if (closes.empty()) return reading;   // the program refuses such a text
        const size_t close = pos + 1 + closes[0];
        if (atRule(pos)) {
            reading.atRules.push_back(AtRuleText(text.substr(start, close + 1 - start)));
        } else {
            const std::string selector = Selector(text.substr(start, pos - start));
            ReadBody(text.substr(pos + 1, close - pos - 1), reading.rules[selector]);
        }
        start = pos = close + 1;
    }
    if (atRule(text.size())) reading.atRules.push_back(AtRuleText(text.substr(start)));
    return reading;
}

std::string Values(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) text += "[" + value + "]";
    return text;
}

}  // namespace

std::string MeaningDifference(std::string_view input, std::string_view written) {
    const Reading before = Read(input), after = Read(written);
    for (const auto& [selector, declarations] : before.rules) {
        const auto found = after.rules.find(selector);
        for (const auto& [name, values] : declarations) {
            const std::vector<std::string> none;
            const std::vector<std::string>& now =
                found == after.rules.end() || !found->second.contains(name) ? none : found->second.at(name);
            if (now != values)
                return selector + " { " + name + " }: " + Values(values) + " became " + Values(now);
        }
    }
    for (const auto& [selector, declarations] : after.rules)
        for (const auto& [name, values] : declarations)
            if (!before.rules.contains(selector) || !before.rules.at(selector).contains(name))
                return selector + " { " + name + " } was added: " + Values(values);
    if (before.atRules != after.atRules)
        return "the at-rules " + Values(before.atRules) + " became " + Values(after.atRules);
    return std::string();
}

}  // namespace cssref
