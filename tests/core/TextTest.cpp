/*
 * Pins down the text helpers that clean keys and values, find line ends and replace text, mostly
 * through tables of input and expected result. Positions are 1-based throughout, and 0 stands for
 * "not found".
 */
#include "core/Text.h"

#include "core/KdError.h"

#include <gtest/gtest.h>

TEST(Text, StripCharCutsOnlyAtTheEndsAndStopsAtKeptCharacters) {
    struct Case {
        std::string text, k1, k2, expected;
    } cases[] = {
        {"  ##abc.,  ", "#", ".", "##abc."},
        {" ,;- ", "#", ".", ""},
        {"", "#", ".", ""},
        {"-a, b-", "", "", "a, b"},
        {"\"caf\xC3\xA9\"", "", "", "caf\xC3\xA9"},   // a letter of another alphabet is never cut in half
        {"/web/", "/", "", "/web/"},
    };
    // Cutting stops at a kept character: in the first case the spaces and the comma go, but "."
    // holds the right end and "#" the left.
    for (const Case& c : cases) EXPECT_EQ(StripChar(c.text, c.k1, c.k2, "", ""), c.expected) << c.text;
    EXPECT_FALSE(dhIsCharAlphanumeric(""));
    EXPECT_TRUE(dhIsCharAlphanumeric("7x"));
    EXPECT_FALSE(dhIsCharAlphanumeric("-7"));
}

TEST(Text, KeyAndValueCleaning) {
    // Start and stop are 1-based; the part runs up to, not including, stop.
    auto value = [](const std::string& part) { return ExtractComVal(1, int(part.size()) + 1, part); };
    auto key = [](const std::string& part) { return ExtractCommand(1, int(part.size()) + 1, part); };
    EXPECT_EQ(value(" \"C:\\Pgn\\\"\r"), "C:\\Pgn");
    EXPECT_EQ(value("#A0B0C0;\r"), "#A0B0C0");
    // The minus sign is lost here, so a signed number or a path has to go through TrimValue, which
    // returns "-120" for the same text.
    EXPECT_EQ(value("-120"), "120");
    EXPECT_EQ(value(" ../img/ "), "../img/");
    EXPECT_EQ(key("  sPathPgn "), "sPathPgn");
    EXPECT_EQ(key("#bg.x-"), "#bg.x");
    // Positions 3 to 5 hold "key"; position 6 is the second "=", which is left out.
    EXPECT_EQ(ExtractCommand(3, 6, "a=key=b"), "key");

    EXPECT_EQ(StripAsc0To32(" \tabc\r\n"), "abc");
    EXPECT_EQ(StripAsc0To32("   "), "");
}

TEST(Text, TrimValueKeepsEveryCharacterOfAPathOrSignedNumber) {
    EXPECT_EQ(TrimValue(" \"/home/me/pgn_-)~\"\r"), "/home/me/pgn_-)~");
    EXPECT_EQ(TrimValue("-120\r"), "-120");
    EXPECT_EQ(TrimValue("\t\r"), "");
    EXPECT_EQ(TrimValue("a = b"), "a = b");
}

TEST(Text, NextLineFeed) {
    EXPECT_EQ(NextLineFeed("a\r\nb", 1), 3);
    // The search includes the start position and goes on from there: "b" is at 4 and the line feed
    // at 5.
    EXPECT_EQ(NextLineFeed("a\r\nb\n", 4), 5);
    EXPECT_EQ(NextLineFeed("a", 1), 0);
    EXPECT_EQ(NextLineFeed("a\n", 5), 0);
    EXPECT_THROW(NextLineFeed("a\n", 0), KdError);
}

TEST(Text, ReplaceTextIgnoresCaseAndNeverSearchesTheReplacement) {
    struct Case {
        std::string text, search, replacement, expected;
    } cases[] = {
        {"C:\\web\\html\\a.gif", "\\", "/", "C:/web/html/a.gif"},
        {"ABC", "b", "x", "AxC"},
        {"blue.css", "blue.css", "darkblue.css", "darkblue.css"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    // "aaa" ends at six letters because the search resumes behind each inserted "aa"; an empty
    // search text changes nothing.
    for (const Case& c : cases) EXPECT_EQ(ReplaceText(c.text, c.search, c.replacement), c.expected) << c.text;
}
