#pragma once

#include <array>
#include <string>

// The CSS colour names and the conversions between colour texts ("#RRGGBB"
// or a name), colour numbers and their red, green and blue parts.

struct ColorName {
    const char* name;
    const char* hex;   // six upper-case hexadecimal digits
};

// The 140 colour names in alphabetical order, with their values.
extern const std::array<ColorName, 140> kColorNames;

// Fills places 0 to 139 of sColorNames.
void InitColorNames();
// The six hexadecimal digits of the name at place; "000000" outside 0 to 139.
std::string ColorNameHex(int place);
enum class ColorTextKind { Colour, BadHex, NotAColour };
// The "#" form of a colour text without any message: "#000000" with BadHex
// for "#" and too few digits, with NotAColour for a word the table lacks.
ColorTextKind ColorTextToHex(const std::string& text, std::string& hex);
// Any colour text a user or a stylesheet supplies, as "#" and six digits;
// black after a message when it is no colour; "" for "".
std::string ColorImportConvert(const std::string& text);

int HexPairToByte(const std::string& pair);
int HexDigitValue(const std::string& character);
// Exchanges the lowest and the highest byte of a 24-bit colour number.
int SwapRedBlue(int x);
// "#" and the upper-case hexadecimal digits of n, at least six.
std::string ColorToHex(int n);
