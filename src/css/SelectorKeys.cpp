#include "css/SelectorKeys.h"

#include "core/KeyIndex.h"

namespace {

bool NameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || u >= 0x80;
}

// Walks a selector one character at a time and tells which characters keep
// their letter case. Letters never change where the walk is, so two
// selectors that differ only in letter case are walked alike.
class SelectorWalk {
public:
    bool Exact(char c) {
        if (escaped_) {
            escaped_ = false;
            return true;
        }
        if (quote_) {   // a line break ends a string left open
            if (c == '\\') escaped_ = true;
            else if (c == quote_) quote_ = 0;
            else if (c == '\n' || c == '\r' || c == '\f') quote_ = 0;
            return true;
        }
        if (c == '\\') return escaped_ = true;
        if (c == '"' || c == '\'') {
            quote_ = c;
            return true;
        }
        switch (at_) {
        case At::ClassOrId:
            if (NameChar(c)) return true;
            at_ = At::Plain;
            break;
        case At::AttributeName:
            if (c == '=') at_ = At::AttributeValue;
            if (c == ']') at_ = At::Plain;
            return false;
        case At::AttributeValue:
            if (c != ']') return true;
            at_ = At::Plain;
            return false;
        case At::Plain:
            break;
        }
        if (c == '.' || c == '#') at_ = At::ClassOrId;
        if (c == '[') at_ = At::AttributeName;
        return false;
    }

private:
    enum class At { Plain, ClassOrId, AttributeName, AttributeValue };
    At at_ = At::Plain;
    char quote_ = 0;
    bool escaped_ = false;
};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Blanks around these mean nothing to a page: "a>b" is "a > b", "a,b" is "a, b".
bool Joins(char c) { return c == '>' || c == '+' || c == '~' || c == ',' || c == '(' || c == ')'; }

}  // namespace

uint32_t SelectorKeys::Hash(std::string_view selector) {
    KeyHash h;
    for (char c : SelectorKey(selector)) h.Add(c);
    return h.Value();
}

bool SelectorKeys::Same(std::string_view a, std::string_view b) { return SelectorKey(a) == SelectorKey(b); }

std::string SelectorKey(std::string_view selector) {
    SelectorWalk walk;
    std::string key;
    key.reserve(selector.size());
    bool blank = false, afterJoin = true;
    for (char c : selector) {
        const bool exact = walk.Exact(c);
        if (!exact && Blank(c)) {
            blank = true;
            continue;
        }
        const bool joins = !exact && Joins(c);
        if (blank && !afterJoin && !joins) key += ' ';
        blank = false;
        afterJoin = joins;
        key += exact ? c : FoldedAscii(c);
    }
    return key;
}
