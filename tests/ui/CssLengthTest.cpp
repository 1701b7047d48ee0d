/*
 * Checks how a stylesheet length travels between its stored text and two boxes, one for the number
 * and one for the unit. ShowLength and ShowLengthOrWord split the stored text for display, and
 * LengthField, made from that same text, turns the final content of the boxes back into a value to
 * store. The last two tests cover typed text and image addresses on their way into a stylesheet.
 */
#include "styleeditor/rules/CssBackgroundEdit.h"
#include "styleeditor/rules/CssLength.h"

#include <gtest/gtest.h>

TEST(CssLength, StoredValuesAreShownAsTheBoxesCanHoldThem) {
    struct Case {
        const char* stored;
        const char* number;
        const char* unit;
        const char* wordNumber;   // when keywords stand in the number box
    };
    // A number has to begin with a digit, so -2px and .5em leave both boxes empty, and needless
    // zeros go: 007.0px shows 7. Units must match in case, so 12PT shows 12 without a unit. With
    // words allowed, a value without a readable number goes whole into the number box.
    const Case cases[] = {{"12pt", "12", "pt", "12"},        {"1.50em", "1.5", "em", "1.5"},
                          {"007.0px", "7", "px", "7"},       {"12", "12", "", "12"},
                          {"12PT", "12", "", "12"},          {"50%", "50", "%", "50"},
                          {"0 auto", "0", "", "0"},          {"auto", "", "", "auto"},
                          {"-2px", "", "", "-2px"},          {".5em", "", "", ".5em"},
                          {"", "", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShowLength(c.stored), (LengthBoxes{c.number, c.unit})) << c.stored;
        EXPECT_EQ(ShowLengthOrWord(c.stored).number, c.wordNumber) << c.stored;
    }
}

TEST(CssLength, OkWritesTheBoxesButKeepsWhatTheyCouldNotShowWhileUntouched) {
    struct Case {
        const char* stored;
        bool words;
        LengthBoxes now;
        const char* written;
    };
    const Case cases[] = {
        {"1.50em", false, {"1.5", "em"}, "1.5em"},   // shown faithfully: written from the boxes
        {"12PT", false, {"12", ""}, "12PT"},         // untouched values the boxes cannot show
        {"0 auto", false, {"0", ""}, "0 auto"},
        {"auto", false, {"", ""}, "auto"},
        {"-2px", false, {"", ""}, "-2px"},
        {".5em", false, {"", ""}, ".5em"},
        {"auto", false, {"3", "px"}, "3px"},         // edited: written from the boxes
        {"12PT", false, {"12", "pt"}, "12pt"},
        {"10px", false, {"", "px"}, ""},             // an empty number removes the property
        {"", false, {"12", ""}, "12"},
        {"", false, {"abc", "px"}, "abcpx"},
        {"medium", true, {"medium", ""}, "medium"},   // words stand alone
        {"", true, {"thick", "px"}, "thick"},
        {"", true, {"12pt", "em"}, "12pt"},
        {"2PX", true, {"2", ""}, "2PX"},
        {"2px", true, {"3", "em"}, "3em"},
    };
    for (const Case& c : cases) {
        // The result depends on what the stored text looked like in the boxes. 12PT shows as 12
        // without a unit: left so, it comes back as 12PT, but with pt chosen it becomes 12pt. With
        // words allowed, a unit is added to a bare number only.
        LengthField field(c.stored, c.words);
        EXPECT_EQ(field.Value(c.now), c.written) << c.stored << " -> " << c.now.number << "|" << c.now.unit;
    }
}

TEST(CssLength, TypedTextCannotBreakTheStylesheet) {
    // A brace or semicolon could end the rule or declaration, and a comment opener could swallow
    // what follows. Of that opener only the star goes, and with a space between the two characters
    // both stay.
    const std::pair<const char*, const char*> cases[] = {
        {"12px", "12px"},      {"1{2}", "12"}, {"red;x:y", "redx:y"}, {"a/*b", "a/b"},
        {"a\tb\nc", "abc"},    {"/ *", "/ *"}, {"url(a.gif)", "url(a.gif)"}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(CssSafeText(typed), kept) << typed;
}

TEST(CssLength, ImageUrlsAreEncodedToStayValidInsideUrlParentheses) {
    const std::pair<const char*, const char*> cases[] = {
        {"../img/bg.gif", "../img/bg.gif"},
        {"../my images/bg (1).gif", "../my%20images/bg%20%281%29.gif"},
        {"a\"b'c\\d.gif", "a%22b%27c%5Cd.gif"},
        {"x;y{z}%.gif", "x%3By%7Bz%7D%25.gif"},
        {"caf\xc3\xa9.gif", "caf\xc3\xa9.gif"}};
    for (const auto& [url, encoded] : cases) EXPECT_EQ(CssUrlText(url), encoded) << url;
}
