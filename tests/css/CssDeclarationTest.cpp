#include "CssTestSupport.h"

namespace {

class CssDeclarationTest : public CssTest {
protected:
    // A sheet with one rule "P" that declarations are applied to.
    CssBlock& Rule(CssSheet& sheet) {
        if (sheet.Count() == 0) sheet.Add("P", "P");
        return sheet.Item(1);
    }
    Iframe sheet;
};

TEST_F(CssDeclarationTest, KnownNamesMatchInAnyCaseAndValuesKeepTheirCase) {
    CssBlock& rule = Rule(sheet);
    sheet.SetLoadedProperties(1, "COLOR", "Red");
    sheet.SetLoadedProperties(1, "Font-Size", "10PT");
    sheet.SetLoadedProperties(1, "MARGIN-LEFT", "Auto");
    sheet.SetLoadedProperties(1, "min-height", "1em");
    EXPECT_EQ(rule.Color(), "Red");
    EXPECT_EQ(std::vector<int>({rule.ColorRr(), rule.ColorRg(), rule.ColorRb()}), std::vector<int>({255, 0, 0}));
    EXPECT_EQ(rule.Property(CssProperty::FontSize), "10PT");
    EXPECT_EQ(rule.Property(CssProperty::MarginLeft), "Auto");
    EXPECT_EQ(rule.Property(CssProperty::MinHeight), "1em");

    sheet.SetLoadedProperties(1, "font-size", "12pt");
    EXPECT_EQ(rule.Property(CssProperty::FontSize), "12pt");
}

TEST_F(CssDeclarationTest, FontFamilyChangesNothingHere) {
    CssBlock& rule = Rule(sheet);
    rule.SetFontFamily(FontList{"Arial"});
    sheet.SetLoadedProperties(1, "Font-Family", "Verdana, serif");
    EXPECT_EQ(*rule.FontFamily(), FontList{"Arial"});
    EXPECT_EQ(rule.Unknown1(), "");
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(CssDeclarationTest, ColourWordOutsideTheTableIsStoredAfterItsMessageEachTime) {
    CssBlock& rule = Rule(sheet);
    p.ExpectBox(MsgResult::OK, "Error in input color string");
    p.ExpectBox(MsgResult::OK, "Error in input color string");
    sheet.SetLoadedProperties(1, "background-color", "transparent");
    sheet.SetLoadedProperties(1, "background-color", "transparent");
    EXPECT_EQ(rule.BackgroundColor(), "transparent");
    EXPECT_EQ(rule.BgColorRr() + rule.BgColorRg() + rule.BgColorRb(), 0);
}

TEST_F(CssDeclarationTest, UnknownDeclarationsFillThreeSlotsAndAFourthIsDroppedWithItsOwnMessage) {
    CssBlock& rule = Rule(sheet);
    for (int i = 0; i < 4; ++i) p.ExpectBox(MsgResult::OK, "Unknown CSS Property");
    sheet.SetLoadedProperties(1, "border-top", "1px solid");
    sheet.SetLoadedProperties(1, "border-left-color", "Red");
    sheet.SetLoadedProperties(1, "border-top", "2px");
    sheet.SetLoadedProperties(1, "Opacity", "0.5");
    EXPECT_EQ(rule.Unknown1(), "border-top :1px solid");
    EXPECT_EQ(rule.Unknown2(), "border-left-color :Red");
    EXPECT_EQ(rule.Unknown3(), "border-top :2px");
    EXPECT_EQ(p.boxes[0].text, "Vantrel doesn't recognize the CSS property border-top");
    EXPECT_EQ(p.boxes[3].text,
              "Vantrel doesn't know the CSS property Opacity and it will be ignored. "
              "Till now 3 unknown properties have been stored.");
    for (const auto& box : p.boxes) {
        EXPECT_EQ(box.icon, MsgIcon::None);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
    }
}

TEST_F(CssDeclarationTest, RuleThatIsNotThereIsReportedAndReadingGoesOn) {
    p.ExpectBox(MsgResult::OK, "Error");
    sheet.SetLoadedProperties(3, "color", "red");
    EXPECT_NE(p.boxes[0].text.find("\r\nUnexpected error in procedure SetLoadedProperties."),
              std::string::npos);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
}

// A selector that a file holds twice shares one rule and its three slots; an
// unknown declaration that was written back is read again as the same one.
TEST_F(CssDeclarationTest, UnknownDeclarationsSurviveAWriteAndAReadOfAnyKindOfSheet) {
    const std::string css = "P { zoom: 1; margin: 0 } Q { } p { filter: none; zoom: 2; quotes: none; -x: 1 }";
    Iframe first;
    Read(first, css, 4);
    const CssBlock& rule = first.Item("P");
    EXPECT_EQ(rule.Unknown1(), "zoom :1");
    EXPECT_EQ(rule.Unknown3(), "zoom :2");
    EXPECT_EQ(rule.Property(CssProperty::Quotes), "none");

    CrossStyle cross;
    StyleSheet page;
    Read(cross, Written(first), 3, "again.css");
    Read(page, Written(first), 3, "again.css");
    for (const CssSheet* sheet : {static_cast<const CssSheet*>(&cross), static_cast<const CssSheet*>(&page)}) {
        const CssBlock& again = sheet->Item("P");
        EXPECT_EQ(again.Unknown1(), rule.Unknown1());
        EXPECT_EQ(again.Unknown2(), rule.Unknown2());
        EXPECT_EQ(again.Unknown3(), rule.Unknown3());
        EXPECT_EQ(again.Property(CssProperty::Margin), "0");
    }
}

}  // namespace
