#include "CssReference.h"
#include "CssTestSupport.h"
#include "css/PropertyOverlap.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Property names around those of the program's table: the table's own,
// those the separate reading knows as shorthands, what they set and other
// names of one property, and the logical ones, old prefixed names and "all".
std::vector<std::string> PropertyNames() {
    std::set<std::string> names;
    for (const CssPropertyInfo& info : CssTextProperties()) names.insert(info.cssName);
    for (const std::string& name : cssref::KnownNames()) names.insert(name);
    for (const char* name : {
             "all", "--main",
             // logical properties, and the prefixed names of old
             "inline-size", "block-size", "min-inline-size", "max-block-size", "margin-inline", "margin-block-start",
             "padding-inline-end", "padding-block", "inset-inline", "inset-block-start", "border-inline-start",
             "border-block-end-color", "border-inline-width", "border-block-style", "border-start-end-radius",
             "overflow-inline", "overflow-block", "scroll-margin-inline", "-webkit-margin-start",
             "-webkit-padding-before", "-webkit-border-after-width", "-moz-border-radius",
         })
        names.insert(name);
    return {names.begin(), names.end()};
}

// Two names of which the program must keep the order, since a page could
// read them as setting the same thing.
struct Pair {
    std::string first, second;
};

// The pairs that setTheSame tells apart.
template <class SetTheSame>
std::vector<Pair> PairsOf(SetTheSame setTheSame) {
    const std::vector<std::string> names = PropertyNames();
    std::vector<Pair> pairs;
    for (const std::string& a : names)
        for (const std::string& b : names)
            if (a != b && setTheSame(a, b)) pairs.push_back({a, b});
    return pairs;
}

// As the program's table has it.
std::vector<Pair> PairsTheWriterKnows() {
    return PairsOf(
            [](const std::string& a, const std::string& b) { return Overlap(SetProperties(a), SetProperties(b)); });
}

// As the separate reading has it, written from CSS apart from the program.
std::vector<Pair> PairsTheReferenceKnows() { return PairsOf(cssref::SetTheSame); }

}  // namespace

// The separate reading knows at least every two properties whose order the
// writer keeps: the two in one order and in the other are told apart. Only
// "all" with what it leaves alone (direction, unicode-bidi, custom
// properties) is kept in order by the writer all the same.
TEST(CssReferenceTest, KnowsEveryOverlapTheWriterKnows) {
    const auto leftAloneByAll = [](const std::string& a, const std::string& b) {
        return a == "all" && (b == "direction" || b == "unicode-bidi" || b.starts_with("--"));
    };
    const std::vector<Pair> pairs = PairsTheWriterKnows();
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

// Read and written, every two declarations that set the same thing as the
// separate reading knows it keep what a page applies, in either order, so
// that a pair missing from the program's table fails here: padding and
// padding-left, width and inline-size, white-space and text-wrap-mode,
// width and all, margin and -webkit-margin-start.
TEST_F(CssOverlapTest, DeclarationsThatSetTheSameThingKeepWhatAPageApplies) {
    const std::vector<Pair> pairs = PairsTheReferenceKnows();
    ASSERT_GT(pairs.size(), 400u);
    for (const Pair& pair : pairs) {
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
