/*
 * Turns colour text typed or imported by a user into "#RRGGBB" form, and converts between hex
 * digits, numbers and colour names. ColorTextToHex does the recognising and reports what it found
 * without showing anything; ColorImportConvert wraps it and tells the user when black was
 * substituted. The name table also feeds the shared list sColorNames, which InitColorNames has to
 * fill before other code reads names from it. A place in that list and the argument of
 * ColorNameHex mean the same table row.
 */
#include "core/Colors.h"

#include "core/SharedState.h"
#include "platform/MessageText.h"
#include "platform/Platform.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

// Names must be lower case, because SameName lowers only the text it is given. Hex values carry no
// "#"; ColorTextToHex adds it. Row order matters, since InitColorNames and ColorNameHex both go by
// position: place 0 is aliceblue, place 139 yellowgreen.
const std::array<ColorName, 140> kColorNames = {{
    {"aliceblue", "F0F8FF"}, {"antiquewhite", "FAEBD7"}, {"aqua", "00FFFF"},
    {"aquamarine", "7FFFD4"}, {"azure", "F0FFFF"}, {"beige", "F5F5DC"},
    {"bisque", "FFE4C4"}, {"black", "000000"}, {"blanchedalmond", "FFEBCD"},
    {"blue", "0000FF"}, {"blueviolet", "8A2BE2"}, {"brown", "A52A2A"},
    {"burlywood", "DEB887"}, {"cadetblue", "5F9EA0"}, {"chartreuse", "7FFF00"},
    {"chocolate", "D2691E"}, {"coral", "FF7F50"}, {"cornflowerblue", "6495ED"},
    {"cornsilk", "FFF8DC"}, {"crimson", "DC143C"}, {"cyan", "00FFFF"},
    {"darkblue", "00008B"}, {"darkcyan", "008B8B"}, {"darkgoldenrod", "B8860B"},
    {"darkgray", "A9A9A9"}, {"darkgreen", "006400"}, {"darkkhaki", "BDB76B"},
    {"darkmagenta", "8B008B"}, {"darkolivegreen", "556B2F"}, {"darkorange", "FF8C00"},
    {"darkorchid", "9932CC"}, {"darkred", "8B0000"}, {"darksalmon", "E9967A"},
    {"darkseagreen", "8FBC8F"}, {"darkslateblue", "483D8B"}, {"darkslategray", "2F4F4F"},
    {"darkturquoise", "00CED1"}, {"darkviolet", "9400D3"}, {"deeppink", "FF1493"},
    {"deepskyblue", "00BFFF"}, {"dimgray", "696969"}, {"dodgerblue", "1E90FF"},
    {"firebrick", "B22222"}, {"floralwhite", "FFFAF0"}, {"forestgreen", "228B22"},
    {"fuchsia", "FF00FF"}, {"gainsboro", "DCDCDC"}, {"ghostwhite", "F8F8FF"},
    {"gold", "FFD700"}, {"goldenrod", "DAA520"}, {"gray", "808080"},
    {"green", "008000"}, {"greenyellow", "ADFF2F"}, {"honeydew", "F0FFF0"},
    {"hotpink", "FF69B4"}, {"indianred", "CD5C5C"}, {"indigo", "4B0082"},
    {"ivory", "FFFFF0"}, {"khaki", "F0E68C"}, {"lavender", "E6E6FA"},
    {"lavenderblush", "FFF0F5"}, {"lawngreen", "7CFC00"}, {"lemonchiffon", "FFFACD"},
    {"lightblue", "ADD8E6"}, {"lightcoral", "F08080"}, {"lightcyan", "E0FFFF"},
    {"lightgoldenrodyellow", "FAFAD2"}, {"lightgreen", "90EE90"}, {"lightgrey", "D3D3D3"},
    {"lightpink", "FFB6C1"}, {"lightsalmon", "FFA07A"}, {"lightseagreen", "20B2AA"},
    {"lightskyblue", "87CEFA"}, {"lightslategray", "778899"}, {"lightsteelblue", "B0C4DE"},
    {"lightyellow", "FFFFE0"}, {"lime", "00FF00"}, {"limegreen", "32CD32"},
    {"linen", "FAF0E6"}, {"magenta", "FF00FF"}, {"maroon", "800000"},
    {"mediumaquamarine", "66CDAA"}, {"mediumblue", "0000CD"}, {"mediumorchid", "BA55D3"},
    {"mediumpurple", "9370DB"}, {"mediumseagreen", "3CB371"}, {"mediumslateblue", "7B68EE"},
    {"mediumspringgreen", "00FA9A"}, {"mediumturquoise", "48D1CC"}, {"mediumvioletred", "C71585"},
    {"midnightblue", "191970"}, {"mintcream", "F5FFFA"}, {"mistyrose", "FFE4E1"},
    {"moccasin", "FFE4B5"}, {"navajowhite", "FFDEAD"}, {"navy", "000080"},
    {"oldlace", "FDF5E6"}, {"olive", "808000"}, {"olivedrab", "6B8E23"},
    {"orange", "FFA500"}, {"orangered", "FF4500"}, {"orchid", "DA70D6"},
    {"palegoldenrod", "EEE8AA"}, {"palegreen", "98FB98"}, {"paleturquoise", "AFEEEE"},
    {"palevioletred", "DB7093"}, {"papayawhip", "FFEFD5"}, {"peachpuff", "FFDAB9"},
    {"peru", "CD853F"}, {"pink", "FFC0CB"}, {"plum", "DDA0DD"},
    {"powderblue", "B0E0E6"}, {"purple", "800080"}, {"red", "FF0000"},
    {"rosybrown", "BC8F8F"}, {"royalblue", "4169E1"}, {"saddlebrown", "8B4513"},
    {"salmon", "FA8072"}, {"sandybrown", "F4A460"}, {"seagreen", "2E8B57"},
    {"seashell", "FFF5EE"}, {"sienna", "A0522D"}, {"silver", "C0C0C0"},
    {"skyblue", "87CEEB"}, {"slateblue", "6A5ACD"}, {"slategray", "708090"},
    {"snow", "FFFAFA"}, {"springgreen", "00FF7F"}, {"steelblue", "4682B4"},
    {"tan", "D2B48C"}, {"teal", "008080"}, {"thistle", "D8BFD8"},
    {"tomato", "FF6347"}, {"turquoise", "40E0D0"}, {"violet", "EE82EE"},
    {"wheat", "F5DEB3"}, {"white", "FFFFFF"}, {"whitesmoke", "F5F5F5"},
    {"yellow", "FFFF00"}, {"yellowgreen", "9ACD32"},
}};

namespace {

// The other spelling of the colour keywords that come in both.
const ColorName kOtherSpellings[] = {
    {"darkgrey", "A9A9A9"}, {"darkslategrey", "2F4F4F"}, {"dimgrey", "696969"},
    {"grey", "808080"},     {"lightgray", "D3D3D3"},     {"lightslategrey", "778899"},
    {"slategrey", "708090"},
};

// Compares without regard to the case of text, so "Red" matches "red". Running out of text early
// fails inside the loop, and the final length test rejects longer text such as "redd".
bool SameName(const std::string& text, const char* name) {
    size_t i = 0;
    for (; name[i]; ++i)
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(name[i]))
            return false;
    return i == text.size();
}

// The cast matters: isxdigit is undefined for negative values, which a plain char above 127 can
// have.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Grows the shared list only when it is too short and never shrinks it. The table fills places 0
// to 139; place 140 and beyond keep what they held.
void InitColorNames() {
    if (sColorNames.size() < 141) sColorNames.resize(141);
    for (size_t i = 0; i < kColorNames.size(); ++i) sColorNames[i] = kColorNames[i].name;
}

// Gives six digits without "#"; a place outside the table gives black.
std::string ColorNameHex(int place) {
    if (place < 0 || place >= static_cast<int>(kColorNames.size())) return "000000";
    return kColorNames[static_cast<size_t>(place)].hex;
}

// Sets hex in every case and returns how the text was understood. Empty text counts as a colour
// with an empty hex, so an unset colour stays unset instead of turning black.
ColorTextKind ColorTextToHex(const std::string& text, std::string& hex) {
    hex.clear();
    if (text.empty()) return ColorTextKind::Colour;
    if (text[0] == '#') {
        // Short form: each digit is doubled, so "#1aF" becomes "#11aaFF". Starting from a
        // std::string makes each + append a character.
        if (text.size() == 4 && IsHexDigit(text[1]) && IsHexDigit(text[2]) && IsHexDigit(text[3])) {
            hex = std::string("#") + text[1] + text[1] + text[2] + text[2] + text[3] + text[3];
            return ColorTextKind::Colour;
        }
        // Anything else under seven characters, such as "#12" or "#xyz", cannot hold six digits
        // and becomes black.
        if (text.size() < 7) {
            hex = "#000000";
            return ColorTextKind::BadHex;
        }
        // Seven characters or more are kept exactly as written, letter case included.
        hex = text;
        return ColorTextKind::Colour;
    }
    // The comma expression assigns hex before the return value is produced, so both are set on a
    // match.
    for (const ColorName& c : kColorNames)
        if (SameName(text, c.name)) return hex = std::string("#") + c.hex, ColorTextKind::Colour;
    // These spellings sit in their own table so that they take no place in the numbered list, yet
    // are still understood here: "grey" gives "#808080".
    for (const ColorName& c : kOtherSpellings)
        if (SameName(text, c.name)) return hex = std::string("#") + c.hex, ColorTextKind::Colour;
    hex = "#000000";
    return ColorTextKind::NotAColour;
}

// Returns the converted text, with a message box when black had to be put in its place. Empty text
// comes back empty without a box. An exception is reported in a box too and gives an empty string,
// so callers get no colour in that case.
std::string ColorImportConvert(const std::string& text) {
    try {
        std::string hex;
        switch (ColorTextToHex(text, hex)) {
        case ColorTextKind::Colour:
            break;
        case ColorTextKind::BadHex:
            platform().MsgBox(Quoted(text) + " is not a valid RGB Hex color. It has been changed to black.",
                              MsgButtons::OK, MsgIcon::Critical, "Error in input color string");
            break;
        case ColorTextKind::NotAColour:
            platform().MsgBox(Quoted(text) + " is not a proper color. It has now been changed to black.",
                              MsgButtons::OK, MsgIcon::None, "Error in input color string");
            break;
        }
        return hex;
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nAn error occured in Function ColorImportConvert.",
                          MsgButtons::OK, MsgIcon::None, "Error");
        return std::string();
    }
}

// Looks at the first character only, in either case: "b" gives 'B' - 'A' + 10 = 11. Empty text and
// characters that are not hex digits count as 0.
int HexDigitValue(const std::string& character) {
    if (character.empty()) return 0;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character[0])));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= '0' && c <= '9') return c - '0';
    return 0;
}

// Combines the first and last characters: "1F" gives 16 * 1 + 15 = 31. A single character serves
// as both, so "A" gives 170, the same as "AA".
int HexPairToByte(const std::string& pair) {
    if (pair.empty()) return 0;
    return 16 * HexDigitValue(pair.substr(0, 1)) + HexDigitValue(pair.substr(pair.size() - 1));
}

// Exchanges the lowest and highest of the three colour bytes and leaves the middle one: 0x112233
// becomes 0x332211. Applying it twice gives back the low 24 bits. Working unsigned keeps a
// negative x from shifting in sign bits.
int SwapRedBlue(int x) {
    // Only the low 24 bits are a colour; anything above is dropped.
    std::uint32_t v = static_cast<std::uint32_t>(x) & 0xFFFFFF;
    return static_cast<int>((v & 0x00FF00) | ((v & 0xFF) << 16) | (v >> 16));
}

// Pads to six digits, so 255 gives "#0000FF"; the highest byte is written first and no bytes are
// swapped here. Values above 0xFFFFFF give more digits, at most eight for a 32-bit int, which the
// buffer still holds.
std::string ColorToHex(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(n));
    return buffer;
}
