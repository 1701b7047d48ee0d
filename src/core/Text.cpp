/*
 * Cuts, cleans, searches and compares short pieces of text, byte by byte. Callers count positions
 * from 1, and the functions turn them into 0-based offsets inside. The two extractors for
 * "key=value" lines share one path: take the part, trim its blanks, then strip the characters at
 * its ends that are not wanted, with a different set of kept characters for key and value. Nothing
 * here holds state.
 */
#include "core/Text.h"

#include "core/KdError.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsLetterOrDigit(unsigned char c) {
    // Bytes of 128 and above belong to letters of other alphabets (or to the
    // middle of one encoded character), so the cleaning never cuts them.
    return c >= 128 || std::isalnum(c);
}

bool IsKept(char c, const std::string& k1, const std::string& k2, const std::string& k3,
            const std::string& k4) {
    // The size test makes "" stand for no character; a text longer than one character matches
    // nothing either.
    for (const std::string* k : {&k1, &k2, &k3, &k4})
        if (k->size() == 1 && (*k)[0] == c) return true;
    return false;
}

// The part of text from start up to stop (1-based), kept inside the text.
std::string Part(int start, int stop, const std::string& text) {
    if (start < 1) start = 1;
    size_t from = static_cast<size_t>(start - 1);
    // Must come before the subtraction below: a stop before start would turn into a huge unsigned
    // count. Part(0, 4, "abcdef") moves start to 1 and takes 3 characters, "abc"; a stop past the
    // end is cut to the text.
    if (from >= text.size() || stop <= start) return std::string();
    size_t count = std::min(static_cast<size_t>(stop - start), text.size() - from);
    return text.substr(from, count);
}

std::string TrimBlanks(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

// The cast matters: std::tolower is undefined for a negative char, which a byte of 128 and above
// can be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool dhIsCharAlphanumeric(const std::string& text) {
    return !text.empty() && IsLetterOrDigit(static_cast<unsigned char>(text[0]));
}

std::string StripChar(const std::string& text, const std::string& k1, const std::string& k2,
                      const std::string& k3, const std::string& k4) {
    auto wanted = [&](char c) {
        return IsLetterOrDigit(static_cast<unsigned char>(c)) || IsKept(c, k1, k2, k3, k4);
    };
    size_t b = 0;
    while (b < text.size() && !wanted(text[b])) ++b;
    if (b == text.size()) return std::string();
    size_t e = text.size();
    while (e > b && !wanted(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string StripAsc0To32(const std::string& text) {
    // Compared as unsigned, since bytes of 128 and above are negative where char is signed and
    // would be cut as blanks.
    auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    size_t b = 0;
    while (b < text.size() && low(text[b])) ++b;
    size_t e = text.size();
    while (e > b && low(text[e - 1])) --e;
    return text.substr(b, e - b);
}

int NextLineFeed(const std::string& text, int start) {
    if (start < 1) throw KdError("Invalid procedure call or argument");
    // A start just past the last character is allowed and gives 0, so a caller can go on from the
    // result plus 1. In "ab\ncd" a search from 1 gives 3, and one from 4 gives 0.
    if (static_cast<size_t>(start) > text.size()) return 0;
    size_t p = text.find('\n', static_cast<size_t>(start - 1));
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string ExtractCommand(int start, int stop, const std::string& text) {
    return StripChar(TrimBlanks(Part(start, stop, text)), "#", ".", "#", "");
}

std::string ExtractComVal(int start, int stop, const std::string& text) {
    // Unlike in a key, a slash at either end stays. Other signs go: "-5" comes back as "5", so
    // signed numbers need TrimValue.
    return StripChar(TrimBlanks(Part(start, stop, text)), "#", ".", "/", "");
}

std::string TrimValue(const std::string& text) {
    auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; };
    size_t b = 0;
    while (b < text.size() && trimmed(text[b])) ++b;
    size_t e = text.size();
    while (e > b && trimmed(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string ReplaceText(const std::string& text, const std::string& search,
                        const std::string& replacement) {
    // An empty search would match at each position without moving i, and the loop would not end.
    if (search.empty()) return text;
    std::string lowerSearch;
    for (char c : search) lowerSearch += Lower(c);
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        bool match = i + search.size() <= text.size();
        for (size_t j = 0; match && j < search.size(); ++j)
            match = Lower(text[i + j]) == lowerSearch[j];
        // The jump goes past the whole match, so matches do not overlap: "aa" replaced by "b" in
        // "aAa" gives "ba".
        if (match) {
            result += replacement;
            i += search.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::string LineEndOf(const std::string& text) {
    const size_t lf = text.find('\n');
    // An LF at position 0 has no character before it and counts as bare; testing that first keeps
    // lf - 1 from wrapping round.
    return lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}

bool SameText(const std::string& a, const std::string& b) {
    // The sizes must agree first, because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
