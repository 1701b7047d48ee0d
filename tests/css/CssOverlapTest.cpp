#include "CssReference.h"
#include "CssTestSupport.h"
#include "css/PropertyOverlap.h"

#include <string>
#include <vector>

namespace {

// Property names around those of the program's table: the table's own,
// and the ones a page reads as setting some of the same things (longhands,
// logical properties, newer and older names, vendor names, "all").
std::vector<std::string> PropertyNames() {
    std::vector<std::string> names;
    for (const CssPropertyInfo& info : CssTextProperties()) names.push_back(info.cssName);
    for (const char* name : {
             "all", "--main",
             // logical properties, and the prefixed names of old
             "inline-size", "block-size", "min-inline-size", "max-block-size", "margin-inline", "margin-block-start",
             "padding-inline-end", "padding-block", "inset-inline", "inset-block-start", "border-inline-start",
             "border-block-end-color", "border-inline-width", "border-block-style", "border-start-end-radius",
             "overflow-inline", "overflow-block", "scroll-margin-inline", "-webkit-margin-start",
             "-webkit-padding-before", "-webkit-border-after-width", "-moz-border-radius",
             // longhands of the table's shorthands
             "border-top", "border-left", "border-top-color", "border-bottom-style", "border-image",
             "border-image-outset", "border-radius", "border-top-left-radius", "background-size", "background-clip",
             "background-position-x", "font-kerning", "font-variant-caps", "font-variant-emoji", "font-palette",
             "font-feature-settings", "font-variation-settings", "font-optical-sizing", "font-language-override",
             "text-decoration-line", "text-decoration-thickness", "overflow-x", "overflow-y", "white-space-collapse",
             "text-wrap", "text-wrap-mode", "text-wrap-style", "text-align-all", "text-align-last", "baseline-shift",
             "alignment-baseline", "baseline-source",
             // another name of one property
             "break-before", "break-after", "break-inside", "font-width", "word-wrap", "overflow-wrap",
         })
        names.push_back(name);
    return names;
}

// Two names of which the program keeps the order, since a page could read
// them as setting the same thing.
struct Pair {
    std::string first, second;
};

std::vector<Pair> OverlappingPairs() {
    const std::vector<std::string> names = PropertyNames();
    std::vector<Pair> pairs;
    for (const std::string& a : names)
        for (const std::string& b : names)
            if (a != b && Overlap(SetProperties(a), SetProperties(b))) pairs.push_back({a, b});
    return pairs;
}

}  // namespace

// The separate reading knows at least every two properties whose order the
// writer keeps: the two in one order and in the other are told apart. Only
// "all" with what it leaves alone (direction, unicode-bidi, custom
// properties) is kept in order by the writer all the same.
TEST(CssReferenceTest, KnowsEveryOverlapTheWriterKnows) {
    const auto leftAloneByAll = [](const std::string& a, const std::string& b) {
        return a == "all" && (b == "direction" || b == "unicode-bidi" || b.starts_with("--"));
    };
    const std::vector<Pair> pairs = OverlappingPairs();
    ASSERT_GT(pairs.size(), 400u);
    for (const Pair& p : pairs) {
        if (leftAloneByAll(p.first, p.second) || leftAloneByAll(p.second, p.first)) continue;
        const std::string input = ".x{" + p.first + ":1;" + p.second + ":2}";
        const std::string swapped = ".x{" + p.second + ":2;" + p.first + ":1}";
        EXPECT_NE(cssref::MeaningDifference(input, swapped), "") << input;
    }
}

namespace {

class CssOverlapTest : public CssTest {};

}  // namespace

// Read and written, every two declarations that set the same thing, known
// to the program's table or not, keep what a page applies, in either order:
// width and inline-size, white-space and text-wrap-mode, width and all,
// margin and -webkit-margin-start.
TEST_F(CssOverlapTest, DeclarationsThatSetTheSameThingKeepWhatAPageApplies) {
    for (const Pair& pair : OverlappingPairs()) {
        const std::string input = ".x { " + pair.first + ": 1; " + pair.second + ": 2 }";
        StyleSheet sheet;
        WriteBytes(dir / "pair.css", input);
        // An unknown property's box, answered.
        p.ExpectBox(MsgResult::OK);
        sheet.HandleCss(dir / "pair.css");
        p.ClearQueues();
        ASSERT_FALSE(sheet.ReadFailed()) << input;
        EXPECT_EQ(cssref::MeaningDifference(input, Written(sheet)), "") << input;
    }
}
