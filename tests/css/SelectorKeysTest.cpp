#include "css/SelectorKeys.h"

#include <gtest/gtest.h>

// Selectors that a page matches alike are one key, hashed alike; those that
// differ in the letter case of a class, an id, an attribute value or a quoted
// text, or in a blank that stands between two names (a combinator), are two.
TEST(SelectorKeys, ElementNamesIgnoreCaseClassesIdsAndValuesDoNot) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    for (const Case& c : std::vector<Case>{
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
         }) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(SameSelector(c.a, c.b), c.same);
        EXPECT_EQ(SelectorKey(c.a) == SelectorKey(c.b), c.same);
        if (c.same) {
            EXPECT_EQ(SelectorKeys::Hash(c.a), SelectorKeys::Hash(c.b));
        }
    }
}
