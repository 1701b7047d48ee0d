/*
 * Checks the rules for style names and descriptions, both key by key while typing and on the
 * finished text.
 */
#include "stylelibrary/StyleNameRules.h"

#include <gtest/gtest.h>

// The length is that of the text before the key: at 7 an eighth letter fits, at 8 none does. Key 8
// is backspace and passes even then.
TEST(StyleNameRules, TypingTakesUpToEightLettersAndDigitsAndBackspaceAlways) {
    struct Case {
        int length;
        int key;
        bool accepted;
    } cases[] = {
        {0, 'a', true},  {0, 'Z', true},  {0, '7', true},  {7, 'x', true},
        {8, 'x', false}, {9, 'x', false}, {0, ' ', false}, {0, '-', false},
        {0, '.', false}, {0, '/', false}, {0, '%', false}, {0, 0xE9, false},
        {8, 8, true},    {0, 8, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleNameRules::AcceptsNameKey(c.length, c.key), c.accepted)
            << "length " << c.length << " key " << c.key;
}

TEST(StyleNameRules, FinishedNameIsOneToEightLettersOrDigits) {
    for (const char* good : {"a", "Abc123", "12345678"}) EXPECT_TRUE(StyleNameRules::IsValidName(good)) << good;
    for (const char* bad : {"", "123456789", "my style", "../x", "a/b", "a.css", "caf\xC3\xA9", "a\\b"})
        EXPECT_FALSE(StyleNameRules::IsValidName(bad)) << bad;
}

TEST(StyleNameRules, DescriptionRefusesPercentAndBecomesOneLine) {
    EXPECT_FALSE(StyleNameRules::AcceptsDescriptionKey('%'));
    EXPECT_TRUE(StyleNameRules::AcceptsDescriptionKey('a'));
    // The pair \r\n becomes one space, not two; a lone \n or \r becomes one as well.
    EXPECT_EQ(StyleNameRules::OneLineDescription("two\r\nlines\nand\rmore"), "two lines and more");
}

