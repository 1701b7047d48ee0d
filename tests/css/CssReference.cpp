#include "CssReference.h"

#include "css/CssProperty.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <regex>
#include <set>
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

// Where each plain "(" and "[" is closed (npos: never), by the position of
// the opening character; a ")" or "]" that closes nothing is plain text.
std::map<size_t, size_t> GroupEnds(std::string_view text) {
    std::map<size_t, size_t> ends;
    std::vector<size_t> open;
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        const char c = text[pos];
        if (piece.kind == Kind::Plain) {
            if (c == '(' || c == '[') {
                ends[pos] = npos;
                open.push_back(pos);
            } else if ((c == ')' || c == ']') && !open.empty() && text[open.back()] == (c == ')' ? '(' : '[')) {
                ends[open.back()] = pos;
                open.pop_back();
            }
        }
        pos = piece.end;
    }
    return ends;
}

// A "(" or "[" is left open at the end.
bool LeftOpen(std::string_view text) {
    for (const auto& [begin, end] : GroupEnds(text))
        if (end == npos) return true;
    return false;
}

// The ends of the "(" and "[" groups of a rule body (npos: never closed), by
// the position of the opening character. A group belongs to the braces it
// opens in: a ")" or "]" inside a nested block closes none of the groups
// outside it, and a "}" leaves those opened inside its block unclosed.
std::map<size_t, size_t> BodyGroupEnds(std::string_view body) {
    std::map<size_t, size_t> ends;
    std::vector<std::pair<size_t, int>> open;   // position, braces around it
    int braces = 0;
    for (size_t pos = 0; pos < body.size();) {
        const Piece piece = PieceAt(body, pos);
        const char c = body[pos];
        if (piece.kind == Kind::Plain) {
            if (c == '(' || c == '[') {
                ends[pos] = npos;
                open.emplace_back(pos, braces);
            } else if ((c == ')' || c == ']') && !open.empty() && open.back().second == braces &&
                       body[open.back().first] == (c == ')' ? '(' : '[')) {
                ends[open.back().first] = pos;
                open.pop_back();
            } else if (c == '{') {
                ++braces;
            } else if (c == '}' && braces > 0) {
                while (!open.empty() && open.back().second == braces) open.pop_back();
                --braces;
            }
        }
        pos = piece.end;
    }
    return ends;
}

// The item begins a custom property's declaration ("--name:"), whose value
// may hold blocks and runs to its ";".
bool CustomDeclaration(std::string_view item) {
    const std::string text = Normal(item);
    if (!text.starts_with("--")) return false;
    size_t i = 2;
    while (i < text.size()) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (text[i] == '\\' && i + 1 < text.size()) i += 2;
        else if (std::isalnum(u) || u == '-' || u == '_' || u >= 0x80) ++i;
        else break;
    }
    if (i < text.size() && text[i] == ' ') ++i;
    return i < text.size() && text[i] == ':';
}

// The declarations of a rule body: cut at each plain ";" outside nested
// braces, unless a "(" or "[" around it closes further on; and after the "}"
// of a nested rule or at-rule, a block opened outside such a group by an
// item that is no custom property.
std::vector<std::string_view> BodyParts(std::string_view body) {
    const std::map<size_t, size_t> ends = BodyGroupEnds(body);
    std::vector<std::string_view> parts;
    std::vector<std::pair<size_t, int>> around;   // the ends of the groups around pos, their braces
    int braces = 0;
    size_t start = 0, custom = npos;
    bool nested = false;
    const auto cut = [&](size_t end, size_t next) {
        parts.push_back(body.substr(start, end - start));
        start = next;
    };
    for (size_t pos = 0; pos < body.size();) {
        const Piece piece = PieceAt(body, pos);
        if (piece.kind == Kind::Plain) {
            const char c = body[pos];
            const bool free = braces == 0 && (around.empty() || around.back().first == npos);
            if (!around.empty() && around.back().first == pos) {
                around.pop_back();
            } else if (ends.contains(pos)) {
                around.emplace_back(ends.at(pos), braces);
            } else if (c == '{') {
                if (free && custom != start) {
                    if (CustomDeclaration(body.substr(start, pos - start))) custom = start;
                    else nested = true;
                }
                ++braces;
            } else if (c == '}' && braces > 0) {
                while (!around.empty() && around.back().second == braces) around.pop_back();
                if (--braces == 0 && nested) {
                    cut(pos + 1, pos + 1);
                    nested = false;
                }
            } else if (c == ';' && free) {
                cut(pos, pos + 1);
            }
        }
        pos = piece.end;
    }
    parts.push_back(body.substr(start));
    return parts;
}

// A selector cut into what a page reads: runs of blanks, names (with the
// escapes in them), quoted texts, and single characters.
struct SelectorToken {
    enum class Kind { Blank, Name, Quoted, Char } kind;
    std::string text;    // as written
    std::string lower;   // with the letters outside escapes in lower case
};

bool SelectorBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool SelectorNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// An escape: a backslash and up to six hex digits with one blank after them
// (CR LF is one), or a backslash and the one character after it.
size_t EscapeLength(std::string_view text, size_t pos) {
    size_t hex = 0;
    while (hex < 6 && pos + 1 + hex < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos + 1 + hex])))
        ++hex;
    if (hex == 0) return std::min<size_t>(2, text.size() - pos);
    const std::string_view after = text.substr(pos + 1 + hex);
    return 1 + hex + (after.starts_with("\r\n") ? 2 : !after.empty() && SelectorBlank(after[0]) ? 1 : 0);
}

std::vector<SelectorToken> SelectorTokens(std::string_view text) {
    using Kind = SelectorToken::Kind;
    std::vector<SelectorToken> tokens;
    for (size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        size_t end = pos + 1;
        Kind kind = Kind::Char;
        std::string lower;
        if (SelectorBlank(c)) {
            kind = Kind::Blank;
            while (end < text.size() && SelectorBlank(text[end])) ++end;
        } else if (c == '"' || c == '\'') {
            // An unclosed string runs through the line break that cuts it off.
            kind = Kind::Quoted;
            while (end < text.size() && text[end] != c && text[end] != '\n' && text[end] != '\r' && text[end] != '\f')
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
        } else if (c == '\\' || SelectorNameChar(c)) {
            kind = Kind::Name;
            for (end = pos; end < text.size() && (text[end] == '\\' || SelectorNameChar(text[end]));) {
                const size_t length = text[end] == '\\' ? EscapeLength(text, end) : 1;
                lower += length == 1 ? std::string(1, Lower(text[end])) : std::string(text.substr(end, length));
                end += length;
            }
        }
        const std::string piece(text.substr(pos, end - pos));
        tokens.push_back({kind, piece, kind == Kind::Name ? lower : piece});
        pos = end;
    }
    return tokens;
}

// How the tokens inside a pair of parentheses are read: as selectors, as an
// argument whose letters are in any case and whose blanks all count (in
// ":nth-child(+ n)" the blank makes it void), or exactly as written.
enum class Argument { Selectors, Folded, Exact };

Argument ArgumentOf(const std::string& function) {
    static const std::set<std::string> selectors = {"not", "is", "where", "has", "matches", "-webkit-any",
                                                    "-moz-any", "host", "host-context", "slotted"};
    static const std::set<std::string> folded = {"nth-child", "nth-last-child", "nth-of-type",
                                                 "nth-last-of-type", "nth-col", "nth-last-col", "lang", "dir"};
    return selectors.contains(function) ? Argument::Selectors
           : folded.contains(function)  ? Argument::Folded
                                        : Argument::Exact;
}

// An attribute selector's key from the token after its "[" through its "]":
// every blank counts, the name in any case (unless exact), the value as written.
std::string AttributeKey(const std::vector<SelectorToken>& tokens, size_t& i, bool exact) {
    std::string key;
    bool value = false;
    for (; i < tokens.size(); ++i) {
        const SelectorToken& token = tokens[i];
        if (token.kind == SelectorToken::Kind::Blank) {
            if (i + 1 < tokens.size()) key += ' ';
            continue;
        }
        key += exact || value ? token.text : token.lower;
        if (token.text == "=") value = true;
        if (token.kind == SelectorToken::Kind::Char && token.text == "]") {
            ++i;
            break;
        }
    }
    return key;
}

// The key of a selector's tokens. Among selectors (at the top, and inside
// a pseudo-class that takes them) a blank beside a combinator or a comma, or
// at either end, means nothing; any other blank is one (between two compound
// selectors: the descendant combinator).
std::string TokensKey(const std::vector<SelectorToken>& tokens) {
    using Kind = SelectorToken::Kind;
    const auto isChar = [&](size_t i, std::string_view text) {
        return i < tokens.size() && tokens[i].kind == Kind::Char && tokens[i].text == text;
    };
    std::vector<Argument> open;   // the parentheses around, innermost last
    const auto here = [&] { return open.empty() ? Argument::Selectors : open.back(); };
    std::string key;
    bool blank = false, blankMeansNothing = true, exactName = false;
    for (size_t i = 0; i < tokens.size();) {
        const SelectorToken& token = tokens[i++];
        if (token.kind == Kind::Blank) {
            blank = true;
            continue;
        }
        const bool selectors = here() == Argument::Selectors;
        const bool closes = !open.empty() && isChar(i - 1, ")");
        const bool combinator = selectors && token.kind == Kind::Char && std::string_view(">+~,").find(token.text[0]) != npos;
        if (blank && !(selectors && (blankMeansNothing || combinator || closes))) key += ' ';
        if (blank) exactName = false;
        blank = false;
        blankMeansNothing = combinator;
        if (closes) {
            open.pop_back();
            key += ')';
        } else if (token.kind == Kind::Name) {
            key += exactName || here() == Argument::Exact ? token.text : token.lower;
            if (isChar(i, "(")) {   // a function: of a pseudo-class when a ":" stands before it
                open.push_back(isChar(i - 2, ":") ? ArgumentOf(LowerText(token.text)) : Argument::Exact);
                key += '(';
                ++i;
                blankMeansNothing = here() == Argument::Selectors;
            }
        } else if (isChar(i - 1, "(")) {
            open.push_back(Argument::Exact);
            key += '(';
        } else if (isChar(i - 1, "[")) {
            key += "[" + AttributeKey(tokens, i, here() == Argument::Exact);
        } else {
            key += token.text;
        }
        exactName = isChar(i - 1, ".") || isChar(i - 1, "#");
    }
    return key;
}

// A selector as a key: without comments and blanks at its ends; element
// names, attribute names and pseudo-classes in lower case, class and id
// names, attribute values and quoted or escaped characters as they stand,
// as a page matches them; the blanks as a page reads them: between compound
// selectors one ("a  b" is "a b", ":not(a) .b" is not ":not(a).b"), beside
// a combinator or a comma none ("a>b" is "a > b", "a,b" is "a, b").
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
    return TokensKey(SelectorTokens(std::string_view(kept).substr(first, last - first)));
}

// A value without a final "!important"; true when it had one.
bool TakeImportant(std::string& value) {
    const std::vector<size_t> bangs = Cuts(value, '!', true);
    if (bangs.empty() || LowerText(Normal(std::string_view(value).substr(bangs.back() + 1))) != "important")
        return false;
    value = Normal(std::string_view(value).substr(0, bangs.back()));
    return true;
}

// The names that mean a generic family or every property's keyword when
// they stand without quotes.
bool Keyword(const std::string& name) {
    static const std::set<std::string> keywords = {
        "serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "ui-serif",
        "ui-sans-serif", "ui-monospace", "ui-rounded", "math", "emoji", "fangsong",
        "inherit", "initial", "unset", "revert", "revert-layer", "default"};
    return keywords.contains(LowerText(name));
}

// A font list as names: a name in quotes that hold no quote nor backslash
// stands without them, but in double quotes when it is a keyword; empty
// names go.
std::string FontNames(std::string value) {
    const bool important = TakeImportant(value);
    std::string names;
    for (std::string_view part : Split(value, ',', false)) {
        std::string name = Normal(part);
        if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0] &&
            name.find_first_of("\"'\\", 1) == name.size() - 1) {
            name = Normal(name.substr(1, name.size() - 2));
            if (Keyword(name)) name = '"' + name + '"';
        }
        if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? names : names + (important ? " !important" : "");
}

using Declarations = std::map<std::string, std::vector<std::string>>;

using Declaration = std::pair<std::string, std::string>;

// A block inside a rule's body (a nested rule or at-rule, or a value that
// holds braces, which the writer keeps in place alike): its text, the
// declarations at its top level that a page applies (up to one that leaves
// a "(" or "[" open, which takes in the rest), how many of the rule's
// declarations stood before it, and whether it leaves a group open.
struct Block {
    std::string text;
    std::vector<Declaration> inside;
    size_t after;
    bool open;
};

// A rule as read: each property's values in order, every declaration in
// order, and its blocks.
struct Rule {
    Declarations byName;
    std::vector<Declaration> inOrder;
    std::vector<Block> blocks;
};

bool ReadBody(std::string_view body, Rule& rule, bool withBlocks, bool asPage);

// The block of item, whose first "{" stands at open, with the declarations of its body.
Block BlockOf(const std::string& item, size_t open, size_t after) {
    const std::string_view rest = std::string_view(item).substr(open + 1);
    const std::vector<size_t> closes = Cuts(rest, '}', true, true);
    Rule inside;
    const bool leftOpen = ReadBody(rest.substr(0, closes.empty() ? rest.size() : closes[0]), inside, false, true);
    return {item, std::move(inside.inOrder), after, leftOpen};
}

// The first "(" or "[" of a rule body that is never closed, npos when none.
size_t FirstOpenGroup(std::string_view body) {
    for (const auto& [begin, end] : BodyGroupEnds(body))
        if (end == npos) return begin;
    return npos;
}

// The items of a rule body, each property's values in order; a text that is
// no declaration counts under the name "" as it stands. asPage reads as a
// page does: a "(" or "[" left open takes in all that follows it, so the
// items end with the one that holds it; true when there was one.
bool ReadBody(std::string_view body, Rule& rule, bool withBlocks, bool asPage) {
    Declarations& into = rule.byName;
    const size_t firstOpen = asPage ? FirstOpenGroup(body) : npos;
    for (std::string_view part : BodyParts(body)) {
        if (firstOpen != npos && static_cast<size_t>(part.data() - body.data()) > firstOpen) break;
        const std::string item = Normal(part);
        if (item.empty()) continue;
        const std::vector<size_t> colons = Cuts(item, ':', true);
        const std::vector<size_t> opens = Cuts(item, '{', true, true);
        if (withBlocks && !opens.empty() && !CustomDeclaration(item))
            rule.blocks.push_back(BlockOf(item, opens[0], rule.inOrder.size()));
        if (colons.empty() || !opens.empty()) {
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
        rule.inOrder.emplace_back(name, value);
    }
    return firstOpen != npos;
}

// The longhands that a shorthand sets, as the CSS specifications define
// them; a longhand here may be a shorthand again.
const std::map<std::string, std::vector<std::string>>& Longhands() {
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> t;
        const std::vector<std::string> sides = {"top", "right", "bottom", "left"};
        for (const std::string box : {"margin", "padding", "scroll-margin", "scroll-padding"})
            for (const std::string& side : sides) t[box].push_back(box + "-" + side);
        t["inset"] = sides;
        for (const std::string& side : sides) {
            t["border"].push_back("border-" + side);
            for (const std::string aspect : {"width", "style", "color"}) {
                t["border-" + side].push_back("border-" + side + "-" + aspect);
                t["border-" + aspect].push_back("border-" + side + "-" + aspect);
            }
        }
        // The border shorthand resets the border image as well.
        t["border"].push_back("border-image");
        t["border-image"] = {"border-image-source", "border-image-slice", "border-image-width",
                             "border-image-outset", "border-image-repeat"};
        t["border-radius"] = {"border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius",
                              "border-bottom-left-radius"};
        t["background"] = {"background-color", "background-image", "background-repeat", "background-attachment",
                           "background-position", "background-size", "background-origin", "background-clip"};
        t["background-position"] = {"background-position-x", "background-position-y"};
        // font sets its own parts and resets the other font properties.
        t["font"] = {"font-style", "font-variant", "font-weight", "font-width", "font-size", "line-height",
                     "font-family", "font-size-adjust", "font-kerning", "font-language-override",
                     "font-feature-settings", "font-optical-sizing", "font-variation-settings", "font-palette"};
        t["font-variant"] = {"font-variant-caps", "font-variant-ligatures", "font-variant-numeric",
                             "font-variant-east-asian", "font-variant-alternates", "font-variant-position",
                             "font-variant-emoji"};
        t["list-style"] = {"list-style-type", "list-style-position", "list-style-image"};
        t["outline"] = {"outline-color", "outline-style", "outline-width"};
        t["overflow"] = {"overflow-x", "overflow-y"};
        t["text-decoration"] = {"text-decoration-line", "text-decoration-color", "text-decoration-style",
                                "text-decoration-thickness"};
        t["white-space"] = {"white-space-collapse", "text-wrap-mode"};
        t["text-wrap"] = {"text-wrap-mode", "text-wrap-style"};
        t["text-align"] = {"text-align-all", "text-align-last"};
        t["vertical-align"] = {"baseline-shift", "alignment-baseline", "baseline-source"};
        t["gap"] = {"row-gap", "column-gap"};
        for (const std::string aural : {"cue", "pause", "rest"}) t[aural] = {aural + "-before", aural + "-after"};
        return t;
    }();
    return table;
}

// Older names that a page reads as the property named now.
const std::map<std::string, std::string> kNowNamed = {
    {"page-break-before", "break-before"}, {"page-break-after", "break-after"},
    {"page-break-inside", "break-inside"}, {"word-wrap", "overflow-wrap"},
    {"font-stretch", "font-width"},        {"grid-gap", "gap"},
    {"grid-row-gap", "row-gap"},           {"grid-column-gap", "column-gap"},
};

// The physical properties that a logical one may stand for in some writing
// mode and direction; nothing for a physical property. Besides the names of
// today, the prefixed ones of old: -webkit-margin-start, -webkit-border-after.
std::vector<std::string> Physical(const std::string& name) {
    for (const std::string limit : {"", "min-", "max-"})
        if (name == limit + "inline-size" || name == limit + "block-size") return {limit + "width", limit + "height"};
    if (name == "overflow-inline" || name == "overflow-block") return {"overflow-x", "overflow-y"};
    static const std::regex corner("border-(start|end)-(start|end)-radius");
    if (std::regex_match(name, corner)) return Longhands().at("border-radius");
    static const std::regex side(
            "(margin|padding|scroll-margin|scroll-padding|inset|border)-"
            "(inline|block|inline-start|inline-end|block-start|block-end|start|end|before|after)"
            "(-width|-style|-color)?");
    std::smatch m;
    if (!std::regex_match(name, m, side)) return {};
    std::vector<std::string> physical;
    for (const char* edge : {"top", "right", "bottom", "left"})
        physical.push_back(m[1] == "inset" ? std::string(edge) : m[1].str() + "-" + edge + m[3].str());
    return physical;
}

void WithLonghands(const std::string& name, std::vector<std::string>& set) {
    set.push_back(name);
    if (const auto found = Longhands().find(name); found != Longhands().end())
        for (const std::string& longhand : found->second) WithLonghands(longhand, set);
}

// What a declaration of name sets: a shorthand the longhands it stands for,
// a logical property every physical one it may mean, an older name the
// property now named; a vendor prefix is left out. "all" stands for itself
// here: what it sets is the rule's business (see Winners).
std::vector<std::string> Sets(const std::string& declared) {
    if (declared.starts_with("--")) return {declared};   // a custom property
    std::string name = declared;
    static const std::regex prefix("-[a-z]+-(.+)");
    if (std::smatch m; std::regex_match(declared, m, prefix)) name = m[1];
    if (const auto now = kNowNamed.find(name); now != kNowNamed.end()) name = now->second;
    std::vector<std::string> physical = Physical(name);
    if (physical.empty()) physical = {name};
    std::vector<std::string> set;
    for (const std::string& property : physical) WithLonghands(property, set);
    return set;
}

// What "all" leaves alone.
bool SpareFromAll(const std::string& property) {
    return property == "direction" || property == "unicode-bidi" || property.starts_with("--");
}

// For each property that the rule's declarations set, the declaration that
// a page applies: the last "!important" one, else the last one. "all" sets
// every property but direction, unicode-bidi and the custom ones.
std::map<std::string, std::string> Winners(const std::vector<Declaration>& declarations) {
    std::set<std::string> setInRule;
    for (const auto& [name, value] : declarations)
        for (const std::string& property : Sets(name)) setInRule.insert(property);
    const auto resetByAll = [&] {
        std::vector<std::string> reset;
        for (const std::string& property : setInRule)
            if (!SpareFromAll(property)) reset.push_back(property);
        return reset;
    }();
    std::map<std::string, std::string> winners;
    std::set<std::string> important;
    for (const auto& [name, value] : declarations) {
        std::string plain = value;
        const bool isImportant = TakeImportant(plain);
        for (const std::string& property : name == "all" ? resetByAll : Sets(name)) {
            if (!isImportant && important.contains(property)) continue;
            winners[property] = name + ": " + value;
            if (isImportant) important.insert(property);
        }
    }
    return winners;
}

// Where the declarations of `before` and `now` differ in what a page applies.
std::string WinnerDifference(const std::string& where, const std::vector<Declaration>& before,
                             const std::vector<Declaration>& now) {
    const auto winners = Winners(before), nowWinners = Winners(now);
    for (const auto& [property, winner] : winners) {
        const auto nowWinner = nowWinners.find(property);
        if (nowWinner == nowWinners.end() || nowWinner->second != winner)
            return where + " { " + property + " } is set by [" + winner + "], now by [" +
                   (nowWinner == nowWinners.end() ? std::string() : nowWinner->second) + "]";
    }
    return std::string();
}

// The rule's declarations with those of the block in its place, as a page
// applies them to an element that the block applies to as well. A block
// that leaves a group open takes in all after it, so the rule's declarations
// after it count only before it: its place is the last.
std::vector<Declaration> WithBlock(const Rule& rule, const Block& block) {
    const size_t after = block.open ? rule.inOrder.size() : block.after;
    std::vector<Declaration> declarations(rule.inOrder.begin(), rule.inOrder.begin() + after);
    declarations.insert(declarations.end(), block.inside.begin(), block.inside.end());
    declarations.insert(declarations.end(), rule.inOrder.begin() + after, rule.inOrder.end());
    return declarations;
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
    std::map<std::string, Rule> rules;   // by selector key
    std::vector<std::string> atRules;
    // Beside each at-rule, the selectors of the style rules inside it, at any depth.
    std::vector<std::set<std::string>> atRuleSelectors;
};

Reading Read(std::string_view text, bool asPage, bool topLevel);

// The selectors of the style rules inside an at-rule's block, at any depth.
std::set<std::string> InnerSelectors(std::string_view statement) {
    const std::vector<size_t> opens = Cuts(statement, '{', true, true);
    if (opens.empty()) return {};
    const std::string_view rest = statement.substr(opens[0] + 1);
    const std::vector<size_t> closes = Cuts(rest, '}', true, true);
    const Reading inside = Read(rest.substr(0, closes.empty() ? rest.size() : closes[0]), false, false);
    std::set<std::string> selectors;
    for (const auto& [selector, rule] : inside.rules) selectors.insert(selector);
    for (const std::set<std::string>& deeper : inside.atRuleSelectors) selectors.insert(deeper.begin(), deeper.end());
    return selectors;
}

// The rules and at-rules of text. asPage reads as a page does: a "(" or "["
// left open takes in all that follows it, so the reading ends with the
// declaration, block or at-rule that holds the first one (a rule whose
// selector holds it is none). At the top level a "<!--" or "-->" where a
// statement may begin is passed over, as a page passes over it.
Reading Read(std::string_view text, bool asPage = false, bool topLevel = true) {
    const auto keepAtRule = [&](Reading& reading, std::string_view statement) {
        reading.atRules.push_back(AtRuleText(statement));
        reading.atRuleSelectors.push_back(InnerSelectors(statement));
    };
    Reading reading;
    // The writer puts a byte order mark back where it found one.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t start = 0;
    // Where the statement from start, which ends before to, begins: after
    // blanks, comments and the marks passed over.
    const auto statementStart = [&](size_t to) {
        for (size_t pos = start; pos < to;) {
            const Piece piece = PieceAt(text, pos);
            if (topLevel && piece.kind == Kind::Plain)
                if (const size_t mark = text.substr(pos, 4) == "<!--" ? 4 : text.substr(pos, 3) == "-->" ? 3 : 0) {
                    pos += mark;
                    continue;
                }
            if (piece.kind != Kind::Comment && !(piece.kind == Kind::Plain && Blank(text[pos]))) return pos;
            pos = piece.end;
        }
        return to;
    };
    // The statement from start begins with "@".
    const auto atRule = [&](size_t from) {
        const size_t at = statementStart(from);
        return at < from && text[at] == '@';
    };
    for (size_t pos = 0; pos < text.size();) {
        const Piece piece = PieceAt(text, pos);
        if (piece.kind != Kind::Plain || (text[pos] != '{' && text[pos] != ';')) {
            pos = piece.end;
            continue;
        }
        if (text[pos] == ';') {
            if (atRule(pos)) {
                const std::string_view statement = text.substr(statementStart(pos), pos + 1 - statementStart(pos));
                keepAtRule(reading, statement);
                if (asPage && LeftOpen(statement)) return reading;
                start = pos + 1;
            }
            ++pos;
            continue;
        }
        const std::vector<size_t> closes = Cuts(text.substr(pos + 1), '}', true, true);
        if (closes.empty()) return reading;   // the program refuses such a text
        const size_t close = pos + 1 + closes[0];
        const size_t begin = statementStart(pos);
        if (atRule(pos)) {
            const std::string_view statement = text.substr(begin, close + 1 - begin);
            keepAtRule(reading, statement);
            if (asPage && LeftOpen(statement)) return reading;
        } else {
            const std::string_view prelude = text.substr(begin, pos - begin);
            if (asPage && LeftOpen(prelude)) return reading;
            if (ReadBody(text.substr(pos + 1, close - pos - 1), reading.rules[Selector(prelude)], true, asPage))
                return reading;
        }
        start = pos = close + 1;
    }
    if (atRule(text.size())) keepAtRule(reading, text.substr(statementStart(text.size())));
    return reading;
}

std::string Values(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& value : values) text += "[" + value + "]";
    return text;
}

}  // namespace

bool SetTheSame(std::string_view a, std::string_view b) {
    const std::string first = a.starts_with("--") ? std::string(a) : LowerText(a);
    const std::string second = b.starts_with("--") ? std::string(b) : LowerText(b);
    if (first == "all" || second == "all") return !SpareFromAll(first == "all" ? second : first);
    std::vector<std::string> setByFirst = Sets(first), setBySecond = Sets(second);
    std::sort(setByFirst.begin(), setByFirst.end());
    std::sort(setBySecond.begin(), setBySecond.end());
    std::vector<std::string> both;
    std::set_intersection(setByFirst.begin(), setByFirst.end(), setBySecond.begin(), setBySecond.end(),
                          std::back_inserter(both));
    return !both.empty();
}

std::vector<std::string> KnownNames() {
    std::set<std::string> names;
    for (const auto& [shorthand, longhands] : Longhands()) {
        names.insert(shorthand);
        names.insert(longhands.begin(), longhands.end());
    }
    for (const auto& [older, now] : kNowNamed) {
        names.insert(older);
        names.insert(now);
    }
    return {names.begin(), names.end()};
}

std::string MeaningDifference(std::string_view input, std::string_view written) {
    const Reading before = Read(input), after = Read(written);
    const Rule noRule;
    for (const auto& [selector, rule] : before.rules) {
        const auto found = after.rules.find(selector);
        const Rule& now = found == after.rules.end() ? noRule : found->second;
        for (const auto& [name, values] : rule.byName) {
            const std::vector<std::string> none;
            const std::vector<std::string>& nowValues = now.byName.contains(name) ? now.byName.at(name) : none;
            if (nowValues != values)
                return selector + " { " + name + " }: " + Values(values) + " became " + Values(nowValues);
        }
        if (std::string why = WinnerDifference(selector, rule.inOrder, now.inOrder); !why.empty()) return why;
        // Where a block applies, a declaration after it overrides it and one
        // before it does not.
        if (rule.blocks.size() != now.blocks.size())
            return selector + " has " + std::to_string(rule.blocks.size()) + " blocks, now " +
                   std::to_string(now.blocks.size());
        for (size_t k = 0; k < rule.blocks.size(); ++k) {
            const Block& block = rule.blocks[k];
            const std::string where = selector + " where [" + block.text + "] applies";
            if (now.blocks[k].text != block.text) return where + ": now [" + now.blocks[k].text + "]";
            if (std::string why = WinnerDifference(where, WithBlock(rule, block), WithBlock(now, now.blocks[k]));
                !why.empty())
                return why;
        }
    }
    for (const auto& [selector, rule] : after.rules)
        for (const auto& [name, values] : rule.byName)
            if (!before.rules.contains(selector) || !before.rules.at(selector).byName.contains(name))
                return selector + " { " + name + " } was added: " + Values(values);
    if (before.atRules != after.atRules)
        return "the at-rules " + Values(before.atRules) + " became " + Values(after.atRules);
    return std::string();
}

std::string LostToOpenGroup(std::string_view input, std::string_view written) {
    const Reading before = Read(input, true), after = Read(written, true);
    const Rule noRule;
    for (const auto& [selector, rule] : before.rules) {
        const auto found = after.rules.find(selector);
        const Rule& now = found == after.rules.end() ? noRule : found->second;
        // Each value a page applied it still applies, in its order; a value
        // that changed counts as one lost.
        for (const auto& [name, values] : rule.byName) {
            const std::vector<std::string> none;
            const std::vector<std::string>& nowValues = now.byName.contains(name) ? now.byName.at(name) : none;
            size_t found = 0;
            for (const std::string& value : nowValues)
                if (found < values.size() && value == values[found]) ++found;
            if (found < values.size())
                return selector + " { " + name + " }: a page applies " + Values(values) + ", now " +
                       Values(nowValues);
        }
        // What the group took in may come back, but not in place of what a page applied.
        if (std::string why = WinnerDifference(selector, rule.inOrder, now.inOrder); !why.empty())
            return "a page applies " + why;
        if (now.blocks.size() < rule.blocks.size())
            return selector + ": a page applies " + std::to_string(rule.blocks.size()) + " blocks, now " +
                   std::to_string(now.blocks.size());
        for (size_t k = 0; k < rule.blocks.size(); ++k) {
            const Block& block = rule.blocks[k];
            const std::string where = selector + " where [" + block.text + "] applies";
            if (now.blocks[k].text != block.text) return "a page applies " + where + ": now [" + now.blocks[k].text + "]";
            if (std::string why = WinnerDifference(where, WithBlock(rule, block), WithBlock(now, now.blocks[k]));
                !why.empty())
                return "a page applies " + why;
        }
    }
    if (after.atRules.size() < before.atRules.size())
        return "a page applies the at-rules " + Values(before.atRules) + ", now " + Values(after.atRules);
    // An at-rule that the group took in may come back only where it sets
    // nothing for a selector that a page styled: in a rule or in an at-rule.
    std::set<std::string> styled;
    for (const auto& [selector, rule] : before.rules) styled.insert(selector);
    for (const std::set<std::string>& selectors : before.atRuleSelectors) styled.insert(selectors.begin(), selectors.end());
    std::multiset<std::string> applied(before.atRules.begin(), before.atRules.end());
    for (size_t k = 0; k < after.atRules.size(); ++k) {
        if (const auto found = applied.find(after.atRules[k]); found != applied.end()) {
            applied.erase(found);
            continue;
        }
        for (const std::string& selector : after.atRuleSelectors[k])
            if (styled.contains(selector))
                return "the at-rule " + after.atRules[k] + " that a group took in now applies to " + selector;
    }
    return std::string();
}

}  // namespace cssref
