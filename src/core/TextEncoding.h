#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The two encodings of the user's text files: UTF-8 where the bytes are valid
// UTF-8, otherwise Windows-1252. The five bytes Windows-1252 leaves unused
// stand for the characters of their own code, so every byte comes back
// unchanged.

// The character of one Windows-1252 byte.
char16_t Windows1252Char(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page has none.
int Windows1252Byte(char32_t c);

// The length of the UTF-8 sequence at `at`, with its code point in cp; 0 where
// no valid sequence starts there (overlong forms, surrogates and code points
// past U+10FFFF are not valid).
size_t Utf8SequenceAt(std::string_view bytes, size_t at, char32_t& cp);
void AppendUtf8(std::string& out, char32_t cp);

bool IsUtf8Text(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 text as Windows-1252 bytes; false when a character has no such byte.
bool Utf8ToWindows1252(std::string_view text, std::string& bytes);
