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

// However many rules and declarations a file has, its reading ends in one
// box that names each unknown property once and each colour that is none.
TEST_F(CssDeclarationTest, UnknownDeclarationsAreAllKeptAndTheReadingEndsInOneBox) {
    Read(sheet,
         "P { border-top: 1px solid; border-left-color: Red; border-top: 2px; Opacity: 0.5;"
         " background-color: transparent; zoom: 1; color: bluish }\n"
         "Q { BORDER-TOP: 0; color: bluish; -webkit-x: 1 }",
         1);
    const CssBlock& rule = sheet.Item("P");
    EXPECT_EQ(rule.Unknown1(), "border-top :1px solid");
    EXPECT_EQ(rule.Unknown2(), "border-left-color :Red");
    EXPECT_EQ(rule.Unknown3(), "border-top :2px");
    EXPECT_EQ(rule.UnknownOverflow(), (std::vector<std::string>{"Opacity :0.5", "zoom :1"}));
    EXPECT_EQ(rule.BackgroundColor(), "transparent");
    EXPECT_EQ(rule.Color(), "bluish");
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].title, "Unknown CSS Property");
    EXPECT_EQ(p.boxes[0].text,
              "Vantrel doesn't recognize the CSS properties border-top, border-left-color, Opacity, zoom, "
              "-webkit-x.\r\nbluish is not a proper color. It is kept as written and shown as black.");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(p.boxes[0].buttons, MsgButtons::OK);

    EXPECT_NE(Written(sheet).find("\tborder-top :1px solid;\r\n\tborder-left-color :Red;\r\n"
                                  "\tborder-top :2px;\r\n\tOpacity :0.5;\r\n\tzoom :1;\r\n"),
              std::string::npos);

    Iframe colourOnly;
    p.boxes.clear();
    Read(colourOnly, "P { color: bluish }", 1, "colour.css");
    EXPECT_EQ(p.boxes[0].title, "Error in input color string");
}

// The dialogs edit the declaration that counts. Its fallbacks stay before it;
// a plain value set where an "!important" one was puts the plain ones that
// followed it before it, so that what was set counts; clearing a property
// drops all its declarations.
TEST_F(CssDeclarationTest, EditingAPropertyKeepsItsOtherDeclarationsAroundTheValueThatCounts) {
    Read(sheet,
         "P { position: -webkit-sticky; position: sticky; color: red !important; color: blue;"
         " font-family: serif; font-family: Georgia !important; font-family: Arial }");
    CssBlock& rule = sheet.Item("P");
    EXPECT_EQ(rule.Color(), "red !important");
    rule.SetProperty(CssProperty::Position, "fixed");
    rule.SetColor("green");
    rule.SetFontFamilyImportant(false);
    EXPECT_NE(Written(sheet).find("\tcolor : blue;\r\n\tcolor : green;\r\n"
                                  "\tfont-family : serif;\r\n\tfont-family : Arial;\r\n\tfont-family : Georgia;\r\n"),
              std::string::npos);
    EXPECT_NE(Written(sheet).find("\tposition : -webkit-sticky;\r\n\tposition : fixed;\r\n"), std::string::npos);

    rule.SetProperty(CssProperty::Position, "");
    rule.SetColor("");
    rule.SetFontFamily(FontList{});
    EXPECT_EQ(Written(sheet), "BODY {\r\n\t}\r\n\r\nP {\r\n\t}");
}

TEST_F(CssDeclarationTest, RuleThatIsNotThereIsReportedAndReadingGoesOn) {
    p.ExpectBox(MsgResult::OK, "Error");
    sheet.SetLoadedProperties(3, "color", "red");
    EXPECT_NE(p.boxes[0].text.find("\r\nUnexpected error in procedure SetLoadedProperties."),
              std::string::npos);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
}

// A selector that a file holds twice shares one rule and its unknown list; an
// unknown declaration that was written back is read again as the same one.
TEST_F(CssDeclarationTest, UnknownDeclarationsSurviveAWriteAndAReadOfAnyKindOfSheet) {
    const std::string css = "P { zoom: 1; margin: 0 } Q { } p { filter: none; zoom: 2; quotes: none; -x: 1 }";
    Iframe first;
    Read(first, css, 1);
    const CssBlock& rule = first.Item("P");
    EXPECT_EQ(rule.Unknown1(), "zoom :1");
    EXPECT_EQ(rule.Unknown3(), "zoom :2");
    EXPECT_EQ(rule.Property(CssProperty::Quotes), "none");

    CrossStyle cross;
    StyleSheet page;
    Read(cross, Written(first), 1, "again.css");
    Read(page, Written(first), 1, "again.css");
    for (const CssSheet* sheet : {static_cast<const CssSheet*>(&cross), static_cast<const CssSheet*>(&page)}) {
        const CssBlock& again = sheet->Item("P");
        EXPECT_EQ(again.Unknown1(), rule.Unknown1());
        EXPECT_EQ(again.Unknown2(), rule.Unknown2());
        EXPECT_EQ(again.Unknown3(), rule.Unknown3());
        EXPECT_EQ(again.UnknownOverflow(), (std::vector<std::string>{"-x :1"}));
        EXPECT_EQ(again.Property(CssProperty::Margin), "0");
    }
}

}  // namespace
