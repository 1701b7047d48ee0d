/*
 * Checks the colour name table, the conversion of colour texts to "#RRGGBB" and the arithmetic on
 * colour numbers. The import tests run against a scripted platform, which records the message
 * boxes so that both the result and the complaint can be compared. The name table test also fills
 * the shared sColorNames, so it resets the shared state before and after itself.
 */
#include "core/Colors.h"

#include "core/SharedState.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

TEST(ColorNames, TheTableHoldsTheNamesInOrderAndInitFillsPlacesUpTo139) {
    for (size_t i = 0; i < kColorNames.size(); ++i) {
        ASSERT_NE(kColorNames[i].name, nullptr) << i;
        ASSERT_EQ(std::string(kColorNames[i].hex).size(), 6u) << kColorNames[i].name;
        if (i > 0) {
            // Strictly ascending order also rules out a name that stands in the table twice.
            EXPECT_LT(std::string(kColorNames[i - 1].name), kColorNames[i].name);
        }
    }
    ResetSharedState();
    InitColorNames();
    EXPECT_EQ(sColorNames[0], "aliceblue");
    EXPECT_EQ(sColorNames[68], "lightgrey");
    EXPECT_EQ(sColorNames[139], "yellowgreen");
    // Place 140 lies just past the last filled one and stays empty.
    EXPECT_EQ(sColorNames[140], "");
    ResetSharedState();

    // Place 7 is black in its own right, while 140 and -1 lie outside the names and get black as
    // the fallback.
    struct {
        int place;
        std::string hex;
    } cases[] = {{0, "F0F8FF"}, {7, "000000"}, {139, "9ACD32"}, {140, "000000"}, {-1, "000000"}};
    for (const auto& c : cases) EXPECT_EQ(ColorNameHex(c.place), c.hex) << c.place;
}

// Names match in any letter case and give upper case digits, whereas hex texts keep the case they
// came in. The three-digit form doubles each digit, so "#abc" becomes "#aabbcc". An empty text
// stays empty and raises no box.
TEST(ColorImportConvert, AcceptsColourNamesAndHexTexts) {
    ScriptedPlatform p;
    struct {
        std::string text, expected;
    } cases[] = {
        {"red", "#FF0000"},           {"Red", "#FF0000"},        {"RED", "#FF0000"},
        {"yellowgreen", "#9ACD32"},   {"lightgrey", "#D3D3D3"},  {"lightgray", "#D3D3D3"},
        {"grey", "#808080"},          {"DarkSlateGrey", "#2F4F4F"}, {"dimgrey", "#696969"},
        {"#abcdef", "#abcdef"},       {"#AbCdEf12", "#AbCdEf12"}, {"#zzzzzz", "#zzzzzz"},
        {"#abc", "#aabbcc"},          {"#F00", "#FF0000"},        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorImportConvert(c.text), c.expected) << c.text;
    EXPECT_TRUE(p.boxes.empty());
}

// The leading "#" decides which message and icon appear: with it the text is refused as hex,
// without it as a name. Spaces are not trimmed, so " red" is no name.
TEST(ColorImportConvert, TextsThatAreNoColourBecomeBlackAfterAMessage) {
    ScriptedPlatform p;
    struct {
        std::string text, message;
        MsgIcon icon;
    } cases[] = {
        {"#FFFF", "#FFFF is not a valid RGB Hex color. It has been changed to black.", MsgIcon::Critical},
        {"#ab", "#ab is not a valid RGB Hex color. It has been changed to black.", MsgIcon::Critical},
        {"#xyz", "#xyz is not a valid RGB Hex color. It has been changed to black.", MsgIcon::Critical},
        {"bluish", "bluish is not a proper color. It has now been changed to black.", MsgIcon::None},
        {" red", " red is not a proper color. It has now been changed to black.", MsgIcon::None},
        // A value as long as a file may hold is quoted in part.
        {std::string(5000, 'b'),
         std::string(200, 'b') + "... is not a proper color. It has now been changed to black.", MsgIcon::None},
    };
    for (const auto& c : cases) {
        // The answer has to be queued before the conversion runs, because the box opens inside it.
        p.ExpectBox(MsgResult::OK, "Error in input color string");
        EXPECT_EQ(ColorImportConvert(c.text), "#000000") << c.text;
        EXPECT_EQ(p.boxes.back().text, c.message);
        EXPECT_EQ(p.boxes.back().icon, c.icon) << c.text;
        EXPECT_EQ(p.boxes.back().buttons, MsgButtons::OK);
    }
}

// A pair is worth 16 times its first digit plus its second, so "A5" is 10 * 16 + 5 = 165. A single
// digit stands for both places: "7" gives 7 * 16 + 7 = 119. Characters that are no hex digit count
// as 0.
TEST(ColorNumbers, HexPartsAndRedBlueSwap) {
    struct {
        std::string pair;
        int value;
    } pairs[] = {{"FF", 255}, {"0a", 10}, {"g0", 0}, {"7", 119}, {"", 0}, {"A5", 165}};
    for (const auto& c : pairs) EXPECT_EQ(HexPairToByte(c.pair), c.value) << c.pair;
    EXPECT_EQ(HexDigitValue("f"), 15);
    EXPECT_EQ(HexDigitValue("9"), 9);
    EXPECT_EQ(HexDigitValue("#"), 0);

    EXPECT_EQ(SwapRedBlue(0x0000FF), 0xFF0000);
    EXPECT_EQ(SwapRedBlue(0x0A0B0C), 0x0C0B0A);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x123456)), 0x123456);

    EXPECT_EQ(ColorToHex(0), "#000000");
    EXPECT_EQ(ColorToHex(255), "#0000FF");
    EXPECT_EQ(ColorToHex(0xABCDEF), "#ABCDEF");
    // Six digits are the least, not the most: 0 is padded to "#000000", but a seven-digit number
    // is not cut.
    EXPECT_EQ(ColorToHex(0x1234567), "#1234567");
    // ColorToHex writes the highest byte first, so a number with red in its lowest byte must be
    // swapped before: 0x3020FF becomes 0xFF2030.
    EXPECT_EQ(ColorToHex(SwapRedBlue(0x3020FF)), "#FF2030");
}
