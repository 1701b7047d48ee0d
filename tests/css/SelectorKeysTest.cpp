#include "css/SelectorKeys.h"

#include "CssReference.h"
#include "CssTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct SelectorPair {
    const char* a;
    const char* b;
    bool same;   // a page selects the same elements with both
};

// Selectors that a page matches alike are one key, hashed alike; those that
// differ in the letter case of a class, an id, an attribute value or a quoted
// text, or in a blank that a page reads as a combinator or as the end of a
// name, are two. Where a blank might change what is selected they stay two.
const std::vector<SelectorPair>& SelectorPairs() {
    static const std::vector<SelectorPair> pairs{
        {"P", "p", true},
        {"DIV.pgm A:link", "div.pgm a:LINK", true},
        {"ol.A > li", "ol.a > li", false},
        {"OL.a > LI", "ol.a > li", true},
        {"#Main", "#main", false},
        {"DIV#Main.Note P", "div#Main.Note p", true},
        {"a.x:not(.Y)", "A.x:NOT(.y)", false},
        {"INPUT[TYPE=Text]", "input[type=Text]", true},
        {"input[type=Text]", "input[type=text]", false},
        {"a[title=\"A\"]", "a[title=\"a\"]", false},
        {".a\\.B", ".a\\.b", false},
        {".pgm P", ".pgm p", true},
        {".Ab-c d", ".Ab-c D", true},
        // Blanks count only as the combinator between two names.
        {"p", "p ", true},
        {"a  b", "a\tb", true},
        {"a,b", "a , b", true},
        {"a>b", "a > b", true},
        {":is( a,b ) c", ":is(a, b) c", true},
        {"a b", "ab", false},
        {"a[title=\"x  y\"]", "a[title=\"x y\"]", false},
        {".a\\  b", ".a\\ b", false},
        // After ")" and "]" a blank is the descendant combinator.
        {":not(a) .b", ":not(a).b", false},
        {"li:not(:last-child) .sep", "li:not(:last-child).sep", false},
        {"tr:nth-child(odd) .x", "tr:nth-child(odd).x", false},
        {":not(a) #b", ":not(a)#b", false},
        {":not(a) [x]", ":not(a)[x]", false},
        {":not(a) :hover", ":not(a):hover", false},
        {"a[x] b", "a[x]b", false},
        {"LI:NOT( :Last-Child )  .sep", "li:not(:last-child) .sep", true},
        {":has( > img ) b", ":has(>img) b", true},
        // The blank that ends a hex escape belongs to it.
        {".\\31 a", ".\\31  a", false},
        {".\\31  a", ".\\31 \ta", true},
        // A blank before "(" makes no function: the rule is void.
        {":not (a)", ":not(a)", false},
        // In an argument every blank counts ("+ n" is void) and names of
        // parts keep their case.
        {":nth-child(+ n)", ":nth-child(+n)", false},
        {":nth-child(2n+1)", ":nth-child(2n + 1)", false},
        {":NTH-CHILD(ODD)  b", ":nth-child(odd) b", true},
        {"::part(Label)", "::part(label)", false},
    };
    return pairs;
}

TEST(SelectorKeys, ElementNamesIgnoreCaseClassesIdsAndValuesDoNot) {
    for (const SelectorPair& c : SelectorPairs()) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(SameSelector(c.a, c.b), c.same);
        EXPECT_EQ(SelectorKey(c.a) == SelectorKey(c.b), c.same);
        if (c.same) {
            EXPECT_EQ(SelectorKeys::Hash(c.a), SelectorKeys::Hash(c.b));
        }
    }
}

class SelectorKeysSheetTest : public CssTest {};

// Two spellings of one selector in a sheet are read into one rule; two
// selectors a page tells apart stay two rules, are written as two, and an
// edit of the second lands on it. The separate reading judges the sheets
// (and itself tells the two kinds apart).
TEST_F(SelectorKeysSheetTest, SelectorsAPageTellsApartStayTwoRules) {
    for (const SelectorPair& c : SelectorPairs()) {
        const std::string a = c.a, b = c.b;
        SCOPED_TRACE(a + " / " + b);
        const std::string css = a + " { color: red }\n" + b + " { color: blue }";
        EXPECT_EQ(cssref::MeaningDifference(css, a + " { color: red; color: blue }").empty(), c.same);

        Iframe sheet;
        Read(sheet, css);
        ASSERT_FALSE(sheet.ReadFailed());
        const std::string written = Written(sheet);
        EXPECT_EQ(cssref::MeaningDifference(css, written), "") << written;
        EXPECT_EQ(sheet.Count(), static_cast<int>(sheet.DefaultSelectors()->size()) + (c.same ? 1 : 2));

        sheet.Item(b).SetColor("green");
        const std::string edited = Written(sheet);
        EXPECT_EQ(cssref::MeaningDifference(a + " { color: red }\n" + b + " { color: green }", edited), "") << edited;
    }
}

}  // namespace
