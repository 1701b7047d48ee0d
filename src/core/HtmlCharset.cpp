/*
 * Finds the encoding an HTML file declares by scanning its bytes, without building a document.
 * DeclaredCharset walks from one "<" to the next, steps over comments and other tags, and hands
 * meta tags to MetaCharset, which reads them through NextAttribute. These helpers share one
 * position, at, by reference, and each leaves it where the next step resumes. DeclaredEncoding
 * tries byte order marks first, then this scan, and the XML declaration last.
 */
#include "core/HtmlCharset.h"

#include "core/EncodingLabels.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (Lower(c) >= 'a' && Lower(c) <= 'z'); }

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// at must not lie past the end of text, or the unsigned subtraction wraps; word must be in lower
// case already, since only text is lowered.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    return text.size() - at >= word.size() && Lowered(text.substr(at, word.size())) == word;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

struct Attribute {
    std::string name;    // in lower case; empty when the tag has no more
    std::string value;
};

// The next attribute of a tag from at on, at left after it; at stands on the
// tag's ">" (or the end) when the tag has no more.
Attribute NextAttribute(std::string_view html, size_t& at) {
    while (at < html.size() && (IsSpace(html[at]) || html[at] == '/')) ++at;
    Attribute attribute;
    if (at >= html.size() || html[at] == '>') return attribute;
    while (at < html.size()) {
        const char c = html[at];
        // A "=" that opens a name belongs to it, so "=x" is a name. Anything before the ">" thus
        // yields a non-empty name, and the callers' loops can take an empty one as the end of the
        // tag.
        if ((c == '=' && !attribute.name.empty()) || IsSpace(c) || c == '/' || c == '>') break;
        attribute.name += Lower(c);
        ++at;
    }
    while (at < html.size() && IsSpace(html[at])) ++at;
    if (at >= html.size() || html[at] != '=') return attribute;
    ++at;
    while (at < html.size() && IsSpace(html[at])) ++at;
    if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
        const char quote = html[at++];
        // With no closing quote find gives npos, and the value runs to the end of the input.
        const size_t end = std::min(html.find(quote, at), html.size());
        attribute.value = Lowered(html.substr(at, end - at));
        at = std::min(end + 1, html.size());
        return attribute;
    }
    while (at < html.size() && !IsSpace(html[at]) && html[at] != '>') attribute.value += Lower(html[at++]);
    return attribute;
}

// The charset named in a Content-Type value ("text/html; charset=latin1");
// "" when there is none.
std::string CharsetOfContent(std::string_view content) {
    // A "charset" with no "=" after it is passed over and the search goes on behind it: "charset
    // charset=latin1" gives "latin1". Matching lower case is enough because NextAttribute has
    // lowered the value.
    for (size_t at = content.find("charset"); at != std::string_view::npos; at = content.find("charset", at)) {
        at += 7;
        while (at < content.size() && IsSpace(content[at])) ++at;
        if (at >= content.size() || content[at] != '=') continue;
        ++at;
        while (at < content.size() && IsSpace(content[at])) ++at;
        if (at < content.size() && (content[at] == '"' || content[at] == '\'')) {
            const size_t end = content.find(content[at], at + 1);
            return end == std::string_view::npos ? std::string() : std::string(content.substr(at + 1, end - at - 1));
        }
        size_t end = at;
        while (end < content.size() && !IsSpace(content[end]) && content[end] != ';') ++end;
        return std::string(content.substr(at, end - at));
    }
    return std::string();
}

// The label a <meta> tag whose attributes start at at declares, at left
// after the tag; "" when it declares none, or one no browser knows. A
// charset attribute decides, known or not; else a content attribute's known
// label, with http-equiv="content-type".
std::string MetaCharset(std::string_view html, size_t& at) {
    std::unordered_set<std::string> names;
    // Unset until a declaration is accepted; empty once a charset attribute has named an unknown
    // label. Empty still counts as set, so a later content attribute cannot replace it.
    std::optional<std::string> charset;
    bool gotPragma = false, needPragma = false;
    for (Attribute a = NextAttribute(html, at); !a.name.empty(); a = NextAttribute(html, at)) {
        // Only the first of attributes of one name counts.
        if (!names.insert(a.name).second) continue;
        if (a.name == "http-equiv") {
            gotPragma = a.value == "content-type";
        } else if (a.name == "content" && !charset) {
            const std::string label(Trimmed(CharsetOfContent(a.value)));
            if (EncodingOfLabel(label) != LabelledEncoding::Unknown) charset = label, needPragma = true;
        } else if (a.name == "charset") {
            const std::string label(Trimmed(a.value));
            charset = EncodingOfLabel(label) == LabelledEncoding::Unknown ? std::string() : label;
            // A charset attribute needs no http-equiv, so it also lifts the demand an earlier
            // content attribute made.
            needPragma = false;
        }
    }
    // Decided only after the last attribute, since http-equiv may follow content. A content label
    // without its http-equiv declares nothing.
    if (!charset || (needPragma && !gotPragma)) return std::string();
    return *charset;
}

}  // namespace

std::string DeclaredCharset(std::string_view html) {
    for (size_t at = 0; at < html.size();) {
        if (html[at] != '<') {
            at = std::min(html.find('<', at), html.size());
            continue;
        }
        if (html.substr(at, 4) == "<!--") {
            // "<!-->" is a whole comment.
            const size_t end = html.find("-->", at + 2);
            // An unclosed comment swallows the rest of the input, so a meta tag inside it does not
            // count.
            at = end == std::string_view::npos ? html.size() : end + 3;
        } else if (StartsWithNoCase(html, at, "<meta") && at + 5 < html.size() &&
                   (IsSpace(html[at + 5]) || html[at + 5] == '/')) {
            // Past the five characters of "<meta". The test of the next character sends longer
            // names such as "<metadata" to the branch for other tags.
            at += 5;
            const std::string charset = MetaCharset(html, at);
            if (!charset.empty()) return charset;
        } else if (at + 1 < html.size() && (IsLetter(html[at + 1]) ||
                                            (html[at + 1] == '/' && at + 2 < html.size() && IsLetter(html[at + 2])))) {
            // Another tag: its attributes may hold a ">" in quotes.
            while (at < html.size() && !IsSpace(html[at]) && html[at] != '>') ++at;
            // Run only to move at to the tag's end. A "<meta charset=latin1>" quoted inside
            // another tag's attribute is thereby consumed as a value and not taken for a tag.
            while (!NextAttribute(html, at).name.empty()) {
            }
        } else if (at + 1 < html.size() && (html[at + 1] == '!' || html[at + 1] == '/' || html[at + 1] == '?')) {
            at = std::min(html.find('>', at), html.size());
        } else {
            // A lone "<", as in "a < b", is text; without this step the loop would stay on it.
            ++at;
        }
    }
    return std::string();
}

std::string XmlDeclaredCharset(std::string_view bytes) {
    if (!bytes.starts_with("<?xml")) return std::string();
    // The ">" itself is left out, so a declaration as long as bytes means that there was none.
    const std::string_view declaration = bytes.substr(0, bytes.find('>'));
    if (declaration.size() == bytes.size()) return std::string();
    // Lowering keeps the length, so an offset in the lowered copy is valid in declaration too.
    const size_t name = Lowered(declaration).find("encoding");
    if (name == std::string::npos) return std::string();
    size_t at = name + 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && static_cast<unsigned char>(declaration[at]) <= 0x20) ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=') return std::string();
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::string();
    const size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string_view::npos) return std::string();
    const std::string_view label = declaration.substr(at + 1, end - at - 1);
    // Unlike a meta label this one is not trimmed: a blank anywhere in it, as in " utf-8", voids
    // the declaration.
    if (std::any_of(label.begin(), label.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; }) ||
        EncodingOfLabel(label) == LabelledEncoding::Unknown)
        return std::string();
    return Lowered(label);
}

bool IsWindows1252Label(std::string_view label) {
    return EncodingOfLabel(label) == LabelledEncoding::Windows1252;
}

HtmlEncoding DeclaredEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return HtmlEncoding::Utf8;
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) return HtmlEncoding::Other;
    // MetaCharset passes on only labels that EncodingOfLabel knows, so default below means a known
    // encoding of another kind.
    if (const std::string meta = DeclaredCharset(bytes); !meta.empty()) {
        switch (EncodingOfLabel(meta)) {
        case LabelledEncoding::Utf8:
        case LabelledEncoding::Utf16: return HtmlEncoding::Utf8;
        case LabelledEncoding::Windows1252:
        case LabelledEncoding::UserDefined: return HtmlEncoding::Windows1252;
        default: return HtmlEncoding::Other;
        }
    }
    // Only a <meta> label turns x-user-defined into Windows-1252.
    switch (EncodingOfLabel(XmlDeclaredCharset(bytes))) {
    case LabelledEncoding::Unknown: return HtmlEncoding::Undeclared;
    case LabelledEncoding::Utf8:
    case LabelledEncoding::Utf16: return HtmlEncoding::Utf8;
    case LabelledEncoding::Windows1252: return HtmlEncoding::Windows1252;
    default: return HtmlEncoding::Other;
    }
}
