/*
 * Holds the rules for typing and checking style names and descriptions: single keys are filtered
 * as they arrive, whole texts are checked or flattened afterwards.
 */
#include "StyleNameRules.h"

bool StyleNameRules::IsNameCharacter(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

// length is the text's length before the key, so a name of MaxLength - 1 characters takes one
// more. Backspace passes first, or a full box could not be shortened.
bool StyleNameRules::AcceptsNameKey(int length, int keyCode) {
    if (keyCode == Backspace) return true;
    return length < MaxLength && IsNameCharacter(keyCode);
}

bool StyleNameRules::IsValidName(const std::string& name) {
    if (name.empty() || static_cast<int>(name.size()) > MaxLength) return false;
    for (char c : name)
        if (!IsNameCharacter(static_cast<unsigned char>(c))) return false;
    return true;
}

bool StyleNameRules::AcceptsDescriptionKey(int keyCode) { return keyCode != '%'; }

std::string StyleNameRules::OneLineDescription(const std::string& text) {
    std::string line;
    // "a\r\nb" becomes "a b", while "a\n\nb" holds two breaks and gets two blanks.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break and gives one blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}
