#include "styles/CatalogueText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kAbcd = "LayoutName=abcd\r\nDescription=first\r\n%\r\n";
const std::string kAbc = "LayoutName=abc\r\nDescription=50% of it\r\nsPathCss=/x%y\r\n%\r\n";
const std::string kOther = "LayoutName=other\r\nDescription=last\r\n%\r\n";

// The text of each record, in file order.
std::vector<std::string> RecordTexts(const std::string& text) {
    CatalogueText catalogue(text);
    std::vector<std::string> records;
    for (const CatalogueText::Record& r : catalogue.Records())
        records.push_back(r.name + ":" + text.substr(r.begin, r.end - r.begin));
    return records;
}

}  // namespace

TEST(CatalogueTextTest, DeleteRemovesExactlyTheNamedRecordAndItsSeparators) {
    const std::string text = "%\r\n" + kAbcd + kAbc + kOther;
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        // A longer name that begins with the name is not its record; a "%"
        // inside a value does not end the record.
        {"abc", "%\r\n" + kAbcd + kOther},
        {"ABC", "%\r\n" + kAbcd + kOther},
        {"abcd", "%\r\n" + kAbc + kOther},
        {"other", "%\r\n" + kAbcd + kAbc},
    };
    for (const Case& c : cases) {
        std::optional<std::string> rest = CatalogueText(text).Without(c.name);
        ASSERT_TRUE(rest) << c.name;
        EXPECT_EQ(*rest, c.expected) << c.name;
    }
    EXPECT_EQ(*CatalogueText("%\r\n" + kAbcd + "LayoutName=abc\r\nsPathCss=x").Without("abc"),
              "%\r\n" + kAbcd);
    const std::string quoted = "%\r\nLayoutName=a\r\nDescription=see LayoutName=abc\r\n%\r\n";
    EXPECT_FALSE(CatalogueText(quoted).Without("abc"));
    EXPECT_FALSE(CatalogueText("%\r\n" + kAbcd).Without("abc"));
    EXPECT_FALSE(CatalogueText("").Without("abc"));
}

// Catalogues that the reader accepts but whose records the save and the
// delete once cut in the wrong place: every other record stays byte for byte.
TEST(CatalogueTextTest, SaveAndDeleteLeaveEveryOtherRecordWhole) {
    struct Case {
        const char* what;
        std::string text;
        const char* name;
    };
    const Case cases[] = {
        {"control character before % in a value",
         "%\r\nLayoutName=a\r\nDescription=now\t100%\r\nsPathCss=/a\r\n%\r\n" + kOther, "a"},
        {"no % line between records", "%\r\nLayoutName=a\r\nsPathCss=/a\r\n" + kOther, "a"},
        {"field lines after the % line",
         "%\r\nLayoutName=a\r\n%\r\nsPathCss=/a\r\n%\r\n" + kOther, "a"},
        {"% line with text after it", "%\r\nLayoutName=a\r\n% end of a\r\n" + kOther, "a"},
        {"a name that begins another", "%\r\nLayoutName=Blue Sky\r\n%\r\nLayoutName=Blue\r\n%\r\n",
         "Blue"},
        {"LF line ends and a blank line", "%\nLayoutName=a\n%\n\nLayoutName=Green\n%\n", "a"},
        {"byte order mark", "\xEF\xBB\xBF%\r\nLayoutName=a\r\n%\r\n" + kOther, "a"},
    };
    const std::string record = "LayoutName=x\r\nDescription=new\r\n%";
    for (const Case& c : cases) {
        std::vector<std::string> others = RecordTexts(c.text);
        auto named = std::find_if(others.begin(), others.end(), [&](const std::string& r) {
            return r.rfind(std::string(c.name) + ":", 0) == 0;
        });
        ASSERT_NE(named, others.end()) << c.what;
        const auto at = named - others.begin();
        others.erase(named);

        std::optional<std::string> deleted = CatalogueText(c.text).Without(c.name);
        ASSERT_TRUE(deleted) << c.what;
        EXPECT_EQ(RecordTexts(*deleted), others) << c.what;

        const std::string saved = CatalogueText(c.text).Replaced(c.name, record);
        EXPECT_EQ(saved.substr(0, 1), c.text.substr(0, 1)) << c.what;   // a mark stays
        std::vector<std::string> after = RecordTexts(saved);
        ASSERT_EQ(after.size(), others.size() + 1) << c.what;
        EXPECT_EQ(after[at].substr(0, 2), "x:") << c.what;   // in place of the old record
        after.erase(after.begin() + at);
        EXPECT_EQ(after, others) << c.what;
    }
}

// The save and the delete write the text without the blank lines at its end,
// but a value on the last line keeps a blank it ends with.
TEST(CatalogueTextTest, TrailingBlankLinesGoButTheLastValueStaysWhole) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"%\r\nLayoutName=b \r\n", "%\r\nLayoutName=b "},
        {"%\r\nLayoutName=b\r\n%\r\n \r\n\t\r\n\r\n", "%\r\nLayoutName=b\r\n%"},
        {"%\nLayoutName=b\n%\n  ", "%\nLayoutName=b\n%"},
        {"\r\n \r\n", ""},
        // A carriage return without its line feed is part of the value.
        {"%\r\nDescription=50%\r\x0e\r\n", "%\r\nDescription=50%\r\x0e"},
        {"%\r\nDescription=x\r\r\n\r\n", "%\r\nDescription=x\r"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueText::WithoutTrailingBlankLines(c.text), c.expected) << c.text;
}

// A last record line without its line end is not read, so saving another
// style writes it with no value: the record stays whole and reads as before.
TEST(CatalogueTextTest, ALastRecordLineWithoutItsLineEndStaysInItsRecord) {
    const std::string a = "LayoutName=a\r\nDescription=first\r\n%\r\n";
    const std::string text = "%\r\n" + a + "LayoutName=b\r\nsPathMagazineCss=/m";
    const std::string record = "LayoutName=a\r\nDescription=new\r\n%";
    EXPECT_EQ(CatalogueText(text).Replaced("a", record),
              "%\r\n" + record + "\r\nLayoutName=b\r\nsPathMagazineCss=");
    EXPECT_EQ(*CatalogueText(text).Without("a"), "%\r\nLayoutName=b\r\nsPathMagazineCss=");
    EXPECT_EQ(*CatalogueText(text).Without("b"), "%\r\n" + a);
    EXPECT_EQ(CatalogueText(text).Replaced("c", "LayoutName=c\r\n%"),
              "%\r\n" + a + "LayoutName=b\r\nsPathMagazineCss=\r\nLayoutName=c\r\n%");
    // A line that is no record line, or one its record holds already, is
    // still left out.
    for (const std::string last : {"stray=x", "Description=second"})
        EXPECT_EQ(CatalogueText("%\r\nLayoutName=a\r\nDescription=first\r\n" + last)
                          .Replaced("c", "LayoutName=c\r\n%"),
                  "%\r\nLayoutName=a\r\nDescription=first\r\nLayoutName=c\r\n%")
                << last;
}
