/*
 * Checks the property table both ways: each entry must yield its member name and be found again
 * from its enum value, and text lookup must hit or miss as listed.
 */
#include "css/CssProperty.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Each member is its CSS name with every hyphenated word capitalised and the
// hyphens dropped; left, page and right carry a leading s.
TEST(CssProperty, MembersFollowTheirCssNames) {
    ASSERT_EQ(kCssTextPropertyCount, 109);
    for (const CssPropertyInfo& info : CssTextProperties()) {
        std::string cssName = info.cssName, member;
        // The whole name is compared, so "left" gives "sLeft" but "margin-left" gives
        // "MarginLeft".
        if (cssName == "left" || cssName == "page" || cssName == "right") member = "s";
        bool upper = true;
        for (char c : cssName) {
            if (c == '-') {
                upper = true;
                continue;
            }
            member += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
        EXPECT_EQ(info.member, member);
        // Comparing addresses demands the table's own entry, not an equal copy.
        EXPECT_EQ(&CssPropertyInfoOf(info.property), &info);
    }
}

TEST(CssProperty, LookupIgnoresCaseAndKnowsNoPerSideBorderShorthandOrColour) {
    EXPECT_EQ(FindCssProperty("MIN-Height"), CssProperty::MinHeight);
    EXPECT_EQ(FindCssProperty("z-index"), CssProperty::ZIndex);
    // Blanks are neither trimmed nor taken for hyphens, so "font size" and " color" must miss.
    for (const char* name : {"font-family", "border-top", "border-left-color", "border-bottom-style",
                             "opacity", "font size", " color", ""})
        EXPECT_FALSE(FindCssProperty(name)) << name;
}

}  // namespace
