#include "CssTestSupport.h"

namespace {

class CssRoundTripTest : public CssTest {
protected:
    // Reads path into sheet, answering every box; returns the boxes shown.
    std::vector<ScriptedPlatform::Box> ReadAnswering(CssSheet& sheet, const std::string& path) {
        p.boxes.clear();
        for (int i = 0; i < 100; ++i) p.ExpectBox(MsgResult::OK);
        sheet.HandleCss(path);
        p.ClearQueues();
        return p.boxes;
    }
};

// A club's stylesheet as its webmaster keeps it: comments everywhere,
// grouped selectors, selectors repeated in other case, declarations without
// a final ";", values with "!important", and properties this model does not
// hold (vendor prefixes, per-side borders, IE hacks).
TEST_F(CssRoundTripTest, RealWorldStylesheetReadsWritesAndReadsAgainToTheSameRules) {
    const std::string source = FixturesDir() + "/css/club-site.css";
    StyleSheet& first = *Current().StyleSheet();
    const auto boxes = ReadAnswering(first, source);
    EXPECT_FALSE(first.ReadFailed());

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Unknown CSS Property");

    const CssBlock& body = first.Item(1);
    EXPECT_EQ(body.Key(), "BODY");
    EXPECT_EQ(body.Property(CssProperty::BackgroundRepeat), "repeat-x");
    EXPECT_EQ(body.Property(CssProperty::BackgroundPosition), "top left");
    EXPECT_EQ(body.Property(CssProperty::Color), "#2B2B2B");
    EXPECT_EQ(*body.FontFamily(), (FontList{"Georgia", "\"Times New Roman\"", "Times", "serif"}));
    EXPECT_EQ(body.Unknown1(), "-webkit-text-size-adjust :100%");
    EXPECT_EQ(body.Unknown3(), "scrollbar-arrow-color :#3C2A1E");
    EXPECT_EQ(first.Item("#content").Unknown2(), "_height :400px");
    EXPECT_EQ(first.Item("#sidebar").Unknown3(), "-moz-opacity :0.95");
    EXPECT_EQ(first.Item(".highlight").Property(CssProperty::Padding), "0 3px");
    EXPECT_EQ(*first.Item("h1, h2, h3").FontFamily(),
              (FontList{"Trebuchet MS", "\"Lucida Grande\"", "Verdana", "sans-serif"}));
    EXPECT_EQ(first.Item(".pm").Property(CssProperty::FontWeight), "bold");
    EXPECT_EQ(first.Item("DIV.pgm .pc A:hover").Property(CssProperty::BackgroundColor), "#5A4636");
    EXPECT_EQ(first.Item(".hidden").Property(CssProperty::Display), "none !important");
    EXPECT_EQ(first.Item(46).Key(), "html, body");
    EXPECT_EQ(first.Item(first.Count()).Key(), "#footer a:link, #footer a:visited");

    ASSERT_TRUE(first.WriteNewCss());
    const std::string written = first.NewCss();
    WriteBytes(dir / "written.css", written);

    StyleSheet second;
    const auto again = ReadAnswering(second, dir / "written.css");
    EXPECT_EQ(again.size(), 1u);
    EXPECT_FALSE(second.ReadFailed());
    EXPECT_EQ(SheetSnapshot(second), SheetSnapshot(first));
    ASSERT_TRUE(second.WriteNewCss());
    EXPECT_EQ(second.NewCss(), written);
}

}  // namespace
