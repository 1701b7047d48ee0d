/*
 * Checks which pairs of CSS declarations touch a common property, so that swapping them could
 * change the page. SetProperties maps a name to what it sets, and Overlap compares two such
 * results.
 */
#include "css/PropertyOverlap.h"

#include <gtest/gtest.h>

// Declarations whose order decides what a page applies, and those whose
// order does not matter.
TEST(PropertyOverlap, ShorthandsLogicalNamesAndAliasesOverlapWhatTheySet) {
    struct Case {
        const char* a;
        const char* b;
        bool overlap;
    };
    // A shared prefix proves nothing: border does not set border-collapse, while border-left and
    // border-color meet in the left side's colour. Ordinary names ignore case, as MARGIN-LEFT
    // shows, but custom properties keep it, so --Main and --main are separate.
    for (const Case& c : std::vector<Case>{
             {"background", "background-color", true},
             {"background", "background-size", true},
             {"border", "border-top", true},
             {"border-left", "border-color", true},
             {"border-top", "border-bottom-width", false},
             {"border", "border-collapse", false},
             {"font", "font-family", true},
             {"font", "line-height", true},
             {"font-size", "font-weight", false},
             {"margin", "MARGIN-LEFT", true},
             {"margin", "padding-left", false},
             {"margin-inline-start", "margin-left", true},
             {"-webkit-margin-start", "margin", true},
             {"inset", "top", true},
             {"inline-size", "width", true},
             {"max-block-size", "max-height", true},
             {"page-break-before", "break-before", true},
             {"page", "page-break-after", false},
             {"pitch", "pitch-range", false},
             {"-moz-border-radius", "border-radius", true},
             {"all", "color", true},
             {"--Main", "--main", false},
             {"color", "top", false},
         }) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(Overlap(SetProperties(c.a), SetProperties(c.b)), c.overlap);
        // The answer must not depend on which declaration is given first.
        EXPECT_EQ(Overlap(SetProperties(c.b), SetProperties(c.a)), c.overlap);
    }
}
