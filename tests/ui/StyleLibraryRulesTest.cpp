#include "stylelibrary/StyleDeleter.h"
#include "stylelibrary/StyleNameRules.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(StyleNameRules::OneLineDescription("two\r\nlines\nand\rmore"), "two lines and more");
}

namespace {
const std::string kAbcd = "LayoutName=abcd\r\nDescription=first\r\n%\r\n";
const std::string kAbc = "LayoutName=abc\r\nDescription=50% of it\r\nsPathCss=/x%y\r\n%\r\n";
const std::string kOther = "LayoutName=other\r\nDescription=last\r\n%\r\n";
}  // namespace

TEST(CatalogueRecord, RemovesExactlyTheNamedRecordUpToItsClosingLine) {
    const std::string text = "%\r\n" + kAbcd + kAbc + kOther;
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        // A longer name that begins with the name is not its record; a "%"
        // inside a value does not end the record.
        {"abc", "%\r\n" + kAbcd + "\r\n" + kOther},
        {"ABC", "%\r\n" + kAbcd + "\r\n" + kOther},
        {"abcd", "%\r\n\r\n" + kAbc + kOther},
        {"other", "%\r\n" + kAbcd + kAbc + "\r\n"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> rest = StyleDeleter::WithoutRecord(text, c.name);
        ASSERT_TRUE(rest) << c.name;
        EXPECT_EQ(*rest, c.expected) << c.name;
    }
}

TEST(CatalogueRecord, LastRecordWithoutClosingLineRunsToTheEnd) {
    EXPECT_EQ(*StyleDeleter::WithoutRecord("%\r\n" + kAbcd + "LayoutName=abc\r\nsPathCss=x", "abc"),
              "%\r\n" + kAbcd);
}

TEST(CatalogueRecord, MissingNameOrQuotedRecordLineIsNoRecord) {
    const std::string quoted = "%\r\nLayoutName=a\r\nDescription=see LayoutName=abc\r\n%\r\n";
    EXPECT_FALSE(StyleDeleter::WithoutRecord(quoted, "abc"));
    EXPECT_FALSE(StyleDeleter::WithoutRecord("%\r\n" + kAbcd, "abc"));
    EXPECT_FALSE(StyleDeleter::WithoutRecord("", "abc"));
}
