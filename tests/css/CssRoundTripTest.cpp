#include "CssReference.h"
#include "CssTestSupport.h"
#include "core/Files.h"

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
    std::string input;
    ASSERT_TRUE(LoadTextFile(source, input));
    EXPECT_EQ(cssref::MeaningDifference(input, written), "");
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

namespace {

// Declarations a sheet holds: set properties, a font list, the other
// declarations of a property, unknown ones.
int DeclarationCount(const CssSheet& sheet) {
    int count = 0;
    for (const CssBlock& rule : sheet) {
        for (const CssPropertyInfo& info : CssTextProperties()) count += !rule.Property(info.property).empty();
        count += rule.FontFamily() && !rule.FontFamily()->empty();
        for (size_t index = 0; index <= CssBlock::kFontFamilyOthers; ++index)
            count += static_cast<int>(rule.OtherDeclarations(index).before.size() +
                                      rule.OtherDeclarations(index).after.size());
        for (int slot = 1; slot <= 3; ++slot) count += !rule.Unknown(slot).empty();
        count += static_cast<int>(rule.UnknownOverflow().size());
    }
    return count;
}

// A large site's stylesheet in the way such files are written: custom
// properties, vendor prefixes and hacks, media and supports blocks, font
// faces and key frames, comments that hold "/*" and braces, strings and
// data URLs with braces and semicolons, "!important" everywhere.
TEST_F(CssRoundTripTest, LargeSiteStylesheetKeepsEveryDeclarationAndAtRule) {
    const std::string source = FixturesDir() + "/css/large-site.css";
    std::string text;
    ASSERT_TRUE(LoadTextFile(source, text));
    StyleSheet& first = *Current().StyleSheet();
    const auto boxes = ReadAnswering(first, source);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Unknown CSS Property");
    EXPECT_FALSE(first.ReadFailed());

    EXPECT_EQ(DeclarationCount(first), 1271);
    ASSERT_EQ(first.AtRules().size(), 15u);
    for (const CssAtRule& at : first.AtRules()) EXPECT_NE(text.find(at.text), std::string::npos) << at.text;
    EXPECT_EQ(first.AtRules()[0].text, "@charset \"utf-8\";");
    EXPECT_EQ(first.AtRules()[0].after, "");
    EXPECT_EQ(first.AtRules().back().after, ".PM");

    const CssBlock& root = first.Item(":root");
    EXPECT_EQ(root.Unknown1(), "--brand :#2d5d7b");
    EXPECT_EQ(root.UnknownOverflow().back(), "--shadow :0 .5rem 1rem rgba(0,0,0,.15)");
    EXPECT_EQ(*first.Item(".pt").FontFamily(), (FontList{"Georgia", "Times New Roman", "serif"}));
    EXPECT_TRUE(first.Item(".pt").FontFamilyImportant());
    EXPECT_EQ(first.Item(".brace-close::after").Property(CssProperty::Content), "'}'");
    // A class in capitals is a rule of its own.
    EXPECT_EQ(first.Item(".PM").Property(CssProperty::Cursor), "pointer");
    EXPECT_EQ(first.Item(".pm").Property(CssProperty::Cursor), "");
    EXPECT_EQ(first.Item("DIV.pgm A:link").Color(), "#000");
    EXPECT_EQ(first.Item(".m-0").Property(CssProperty::Margin), "0 !important");
    EXPECT_FALSE(first.Contains(".col-sm-1"));
    EXPECT_FALSE(first.Contains(".grid"));

    ASSERT_TRUE(first.WriteNewCss());
    const std::string written = first.NewCss();
    EXPECT_EQ(cssref::MeaningDifference(text, written), "");
    WriteBytes(dir / "written.css", written);
    StyleSheet second;
    EXPECT_EQ(ReadAnswering(second, dir / "written.css").size(), 1u);
    EXPECT_EQ(DeclarationCount(second), 1271);
    EXPECT_EQ(SheetSnapshot(second), SheetSnapshot(first));
    ASSERT_TRUE(second.WriteNewCss());
    EXPECT_EQ(second.NewCss(), written);
}

}  // namespace
