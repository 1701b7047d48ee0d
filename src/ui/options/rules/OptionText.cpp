/*
 * Cuts UTF-8 text into one string per character, the form in which the other two functions expect
 * the character they capitalise or test.
 */
#include "options/rules/OptionText.h"

#include "core/Text.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> Utf8Chars(const std::string& text) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A stray continuation
        // byte (0x80 to 0xBF) becomes a piece of its own, so the loop still advances.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        // A broken sequence at the end keeps what is there.
        length = std::min(length, text.size() - i);
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

std::string UpperChar(const std::string& ch) {
    if (ch.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch[0]))));
    // U+00E0..U+00FE (but U+00F7) are the small letters of U+00C0..U+00DE.
    if (ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC3) {
        const auto second = static_cast<unsigned char>(ch[1]);
        // The capital lies 0x20 lower: C3 A9 (é) becomes C3 89 (É). The range stops before 0xBF
        // (ÿ), whose capital is outside this block.
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
            return std::string{ch[0], static_cast<char>(second - 0x20)};
    }
    return ch;
}

bool IsLetterOrDigitChar(const std::string& ch) { return dhIsCharAlphanumeric(ch); }
