#include "css/SelectorKeys.h"

#include "core/KeyIndex.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t npos = std::string::npos;

bool NameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || u >= 0x80;
}

bool HexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool LineBreak(char c) { return c == '\n' || c == '\r' || c == '\f'; }

// Blanks beside these mean nothing to a page: "a>b" is "a > b", "a,b" is "a, b".
bool Joins(char c) { return c == '>' || c == '+' || c == '~' || c == ','; }

// What the text between a pair of parentheses is.
enum class Inside {
    Selectors,        // a selector list, read as the whole selector is
    FoldedArgument,   // letters in any case, every blank counts ("+ n" is void, "+n" is not)
    ExactArgument,    // as it stands: names of parts and states keep their case
};

// The pseudo-classes whose argument is known; any other keeps its argument as it stands.
constexpr struct {
    const char* name;
    Inside argument;
} kArguments[] = {
    {"not", Inside::Selectors},          {"is", Inside::Selectors},
    {"where", Inside::Selectors},        {"has", Inside::Selectors},
    {"matches", Inside::Selectors},      {"-webkit-any", Inside::Selectors},
    {"-moz-any", Inside::Selectors},     {"host", Inside::Selectors},
    {"host-context", Inside::Selectors}, {"slotted", Inside::Selectors},
    {"nth-child", Inside::FoldedArgument},        {"nth-last-child", Inside::FoldedArgument},
    {"nth-of-type", Inside::FoldedArgument},      {"nth-last-of-type", Inside::FoldedArgument},
    {"nth-col", Inside::FoldedArgument},          {"nth-last-col", Inside::FoldedArgument},
    {"lang", Inside::FoldedArgument},             {"dir", Inside::FoldedArgument},
};

Inside ArgumentOf(std::string_view pseudoClass) {
    for (const auto& known : kArguments)
        if (pseudoClass == known.name) return known.argument;
    return Inside::ExactArgument;
}

// One piece of a selector that stands as written: a backslash escape (a hex
// one with the blank that ends it, CR LF counting as one) or a quoted text
// (to its quote, or through the line break or end that cuts it off).
// Returns its end, or pos when a plain character stands there.
size_t ExactPieceEnd(std::string_view s, size_t pos) {
    const size_t n = s.size();
    if (s[pos] == '\\') {
        size_t end = pos + 1;
        while (end < n && end < pos + 7 && HexDigit(s[end])) ++end;
        if (end == pos + 1) return std::min(n, pos + 2);
        if (end < n && Blank(s[end])) end += s.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        return end;
    }
    if (s[pos] != '"' && s[pos] != '\'') return pos;
    size_t end = pos + 1;
    while (end < n && s[end] != s[pos] && !LineBreak(s[end])) end += s[end] == '\\' ? 2 : 1;
    return std::min(n, end + 1);
}

// Builds the key of one selector in a single walk.
class KeyWalk {
public:
    std::string Key(std::string_view s) {
        key_.reserve(s.size());
        for (size_t pos = 0; pos < s.size();) {
            if (Blank(s[pos])) {
                blank_ = true;
                ++pos;
                continue;
            }
            if (const size_t end = ExactPieceEnd(s, pos); end > pos) {
                PutExact(s.substr(pos, end - pos));
                pos = end;
                continue;
            }
            Put(s[pos++]);
        }
        return key_;
    }

private:
    Inside Here() const { return inside_.empty() ? Inside::Selectors : inside_.back(); }
    bool AmongSelectors() const { return !inBrackets_ && Here() == Inside::Selectors; }

    // A run of blanks is one blank; among selectors none where it stands
    // beside a combinator or a comma or at either end.
    void PutBlank(bool meaningless) {
        if (!blank_) return;
        if (!(AmongSelectors() && (joined_ || meaningless))) key_ += ' ';
        blank_ = classOrId_ = false;
        identStart_ = npos;
    }

    // An escape goes on the name it stands in; a quoted text ends it.
    void PutExact(std::string_view piece) {
        PutBlank(false);
        if (piece[0] != '\\') {
            classOrId_ = false;
            identStart_ = npos;
        } else if (identStart_ == npos) {
            identStart_ = key_.size();
        }
        key_.append(piece);
        joined_ = false;
    }

    void Put(char c) {
        const bool closes = c == ')' && !inBrackets_ && !inside_.empty();
        const bool joins = AmongSelectors() && Joins(c);
        PutBlank(joins || (closes && Here() == Inside::Selectors));
        const bool nameChar = NameChar(c);
        bool opens = false;
        key_ += CaseMatters(c) ? c : FoldedAscii(c);
        if (inBrackets_) {
            if (c == '=') attributeValue_ = true;
            if (c == ']') inBrackets_ = false;
        } else if (c == '[') {
            inBrackets_ = true;
            attributeValue_ = false;
        } else if (c == '(') {
            inside_.push_back(FunctionBefore(key_.size() - 1));
            opens = Here() == Inside::Selectors;
        } else if (closes) {
            inside_.pop_back();
        }
        if (!nameChar) {
            identStart_ = npos;
            classOrId_ = !inBrackets_ && (c == '.' || c == '#');
        } else if (identStart_ == npos) {
            identStart_ = key_.size() - 1;
        }
        joined_ = joins || opens;
    }

    bool CaseMatters(char c) const {
        if (inBrackets_) return attributeValue_ || Here() == Inside::ExactArgument;
        return Here() == Inside::ExactArgument || (classOrId_ && NameChar(c));
    }

    // What the "(" at key position open starts: the argument of the
    // pseudo-class named right before it, or, after a blank or anything
    // else, a group that is kept as it stands.
    Inside FunctionBefore(size_t open) const {
        if (identStart_ == npos || identStart_ == 0 || key_[identStart_ - 1] != ':') return Inside::ExactArgument;
        std::string name = key_.substr(identStart_, open - identStart_);
        for (char& c : name) c = FoldedAscii(c);
        return ArgumentOf(name);
    }

    std::string key_;
    std::vector<Inside> inside_;   // the parentheses open here, innermost last
    size_t identStart_ = npos;     // where the name that ends here began in key_
    bool blank_ = false;           // blanks read and not yet put
    bool joined_ = true;           // the last thing put lets blanks after it go
    bool classOrId_ = false;
    bool inBrackets_ = false;
    bool attributeValue_ = false;
};

}  // namespace

uint32_t SelectorKeys::Hash(std::string_view selector) {
    KeyHash h;
    for (char c : SelectorKey(selector)) h.Add(c);
    return h.Value();
}

bool SelectorKeys::Same(std::string_view a, std::string_view b) { return SelectorKey(a) == SelectorKey(b); }

std::string SelectorKey(std::string_view selector) { return KeyWalk().Key(selector); }
