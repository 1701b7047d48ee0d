#include "CssTestSupport.h"

#include <sstream>

namespace {

// Everything a rule holds, font names without the double quotes that the
// writer adds to names with a blank.
std::string Snapshot(const CssSheet& sheet) {
    std::ostringstream out;
    for (const CssBlock& rule : sheet) {
        out << "[" << rule.Key() << "]\n";
        for (const CssPropertyInfo& info : CssTextProperties())
            if (!rule.Property(info.property).empty())
                out << info.cssName << "=" << rule.Property(info.property) << "\n";
        if (rule.FontFamily())
            for (std::string font : *rule.FontFamily()) {
                std::erase(font, '"');
                out << "font=" << font << "\n";
            }
        for (int slot = 1; slot <= 3; ++slot)
            if (!rule.Unknown(slot).empty()) out << "unknown=" << rule.Unknown(slot) << "\n";
    }
    return out.str();
}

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

    int unknown = 0, colour = 0;
    for (const auto& box : boxes) {
        if (box.title == "Unknown CSS Property") ++unknown;
        else if (box.title == "Error in input color string") ++colour;
        else ADD_FAILURE() << box.title << ": " << box.text;
    }
    EXPECT_EQ(unknown, 19);
    EXPECT_EQ(colour, 1);   // color : inherit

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
    EXPECT_EQ(again.size(), boxes.size());
    EXPECT_FALSE(second.ReadFailed());
    EXPECT_EQ(Snapshot(second), Snapshot(first));
    ASSERT_TRUE(second.WriteNewCss());
    EXPECT_EQ(second.NewCss(), written);
}

}  // namespace
