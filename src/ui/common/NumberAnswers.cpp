/*
 * Judges typed text as a number and rounds it down to a whole one. WholeNumber puts the text
 * through IsNumericText first, so the conversion after it meets only the accepted form, not hex or
 * trailing letters.
 */
#include "common/NumberAnswers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

std::string Trimmed(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsNumericText(const std::string& text) {
    std::string t = Trimmed(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    // The loop stops at a second point, so "1.2.3" ends at its last ".3" and fails the length
    // check below.
    for (; i < t.size(); ++i) {
        if (Digit(t[i])) {
            digits = true;
        } else if ((t[i] == '.' || t[i] == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // ".5" and "5." pass; a lone sign or point does not.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !Digit(t[i])) return false;
        while (i < t.size() && Digit(t[i])) ++i;
    }
    return i == t.size();
}

std::optional<long long> WholeNumber(const std::string& text) {
    if (!IsNumericText(text)) return std::nullopt;
    std::string t = Trimmed(text);
    for (char& c : t)
        if (c == ',') c = '.';
    double value = std::strtod(t.c_str(), nullptr);
    // Checked before the cast, because casting a double beyond the range of long long is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return std::nullopt;
    // Rounds down below zero too: "-2,5" gives -3, where the bare cast would give -2.
    return static_cast<long long>(std::floor(value));
}
