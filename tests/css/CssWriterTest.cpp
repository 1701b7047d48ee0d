#include "CssReference.h"
#include "CssTestSupport.h"

#include <sstream>

namespace {

class CssWriterTest : public CssTest {
protected:
    std::string Block(int index = 1) {
        std::string text;
        sheet.WriteCssBlock(index, text);
        return text;
    }
    StyleSheet sheet;
};

TEST_F(CssWriterTest, RuleIsWrittenAsSelectorLineDeclarationsAndClosingWithoutLineEnd) {
    CssBlock& body = sheet.Add("BODY", "BODY");
    body.SetColor("#000000");
    body.SetProperty(CssProperty::FontWeight, "bold");
    body.SetProperty(CssProperty::TextAlign, "center");
    body.SetFontFamily(FontList{"Courier New", "Sans-Serif"});
    EXPECT_EQ(Block(),
              "BODY {\r\n"
              "\tcolor : #000000;\r\n"
              "\tfont-family : \"Courier New\", Sans-Serif;\r\n"
              "\tfont-weight : bold;\r\n"
              "\ttext-align : center;\r\n"
              "\t}");

    sheet.Add(".pm", ".pm");
    EXPECT_EQ(Block(2), ".pm {\r\n\t}");
    std::string twice = "head";
    sheet.WriteCssBlock(2, twice);
    sheet.WriteCssBlock(2, twice);
    EXPECT_EQ(twice, "head.pm {\r\n\t}.pm {\r\n\t}");
}

TEST_F(CssWriterTest, SheetSeparatesRulesByOneEmptyLineAndEndsWithoutLineEnd) {
    EXPECT_EQ(Written(sheet), "");
    sheet.Add("BODY", "BODY");
    EXPECT_EQ(Written(sheet), "BODY {\r\n\t}");
    sheet.Add(".pt", ".pt").SetProperty(CssProperty::Margin, " ");
    EXPECT_EQ(Written(sheet), "BODY {\r\n\t}\r\n\r\n.pt {\r\n\tmargin :  ;\r\n\t}");
}

TEST_F(CssWriterTest, FontNamesAreQuotedOnlyWhenTheyHoldABlankAndNoQuote) {
    struct Case {
        FontList fonts;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {{"Verdana"}, "Verdana"},
             {{"Times New Roman", "serif"}, "\"Times New Roman\", serif"},
             {{"\"Lucida Console\""}, "\"Lucida Console\""},
             {{"Bitstream 'Vera' Sans"}, "Bitstream 'Vera' Sans"},
             {{"a\"b"}, "a\"b"},
             {{"-apple-system", "Arial"}, "-apple-system, Arial"}}) {
        CssBlock& rule = sheet.Add("P", "P");
        rule.SetFontFamily(c.fonts);
        EXPECT_EQ(Block(), "P {\r\n\tfont-family : " + c.line + ";\r\n\t}");
        sheet.Remove(1);
    }
}

TEST_F(CssWriterTest, AbsentOrEmptyFontListWritesNoLineAndTheShorthandComesFirst) {
    CssBlock& rule = sheet.Add("P", "P");
    rule.SetProperty(CssProperty::Font, "bold 12pt serif");
    EXPECT_EQ(Block(), "P {\r\n\tfont : bold 12pt serif;\r\n\t}");
    rule.SetFontFamily(FontList{});
    EXPECT_EQ(Block(), "P {\r\n\tfont : bold 12pt serif;\r\n\t}");
    rule.FontFamily()->push_back("Arial");
    EXPECT_EQ(Block(), "P {\r\n\tfont : bold 12pt serif;\r\n\tfont-family : Arial;\r\n\t}");
}

// A dialog that sets a property again as it was moves nothing; a new value
// goes after the shorthand that set it before, so the edit counts.
TEST_F(CssWriterTest, EditedValueOfAnOverlappedPropertyComesAfterTheShorthand) {
    Read(sheet, ".x { margin-left: 5px; margin: 0; color: red }", 0);
    const auto rule = [&] {
        std::string text;
        sheet.WriteCssBlock(sheet.IndexOf(".x"), text);
        return text;
    };
    CssBlock& x = sheet.Item(".x");
    const std::string asRead = ".x {\r\n\tcolor : red;\r\n\tmargin-left : 5px;\r\n\tmargin : 0;\r\n\t}";
    EXPECT_EQ(rule(), asRead);
    for (CssProperty p : {CssProperty::MarginLeft, CssProperty::Margin, CssProperty::Color})
        x.SetProperty(p, x.Property(p));
    EXPECT_EQ(rule(), asRead);
    x.SetProperty(CssProperty::MarginLeft, "7px");
    EXPECT_EQ(rule(), ".x {\r\n\tcolor : red;\r\n\tmargin : 0;\r\n\tmargin-left : 7px;\r\n\t}");
}

// Every property, the font list and the three unknown slots set: the lines
// come in the order of the rule's member names, so left, page and right
// stand among the names in s and the unknown slots after unicode-bidi.
TEST_F(CssWriterTest, EveryEntryIsWrittenInMemberNameOrderWithNamesTheReaderKnows) {
    const std::vector<std::string> expected = {
        "azimuth", "background", "background-attachment", "background-color",
        "background-image", "background-position", "background-repeat", "border",
        "border-bottom-width", "border-collapse", "border-color", "border-left-width",
        "border-right-width", "border-spacing", "border-style", "border-top-width",
        "border-width", "bottom", "caption-side", "clear", "clip", "color", "content",
        "counter-increment", "counter-reset", "cue", "cue-after", "cue-before", "cursor",
        "direction", "display", "elevation", "empty-cells", "float", "font", "font-family",
        "font-size", "font-size-adjust", "font-stretch", "font-style", "font-variant",
        "font-weight", "height", "letter-spacing", "line-height", "list-style",
        "list-style-image", "list-style-position", "list-style-type", "margin",
        "margin-bottom", "margin-left", "margin-right", "margin-top", "marker-offset", "marks",
        "max-height", "max-width", "min-height", "min-width", "orphans", "outline",
        "outline-color", "outline-style", "outline-width", "overflow", "padding",
        "padding-bottom", "padding-left", "padding-right", "padding-top", "page-break-after",
        "page-break-before", "page-break-inside", "pause", "pause-after", "pause-before",
        "pitch", "pitch-range", "play-during", "position", "quotes", "richness", "size", "left",
        "page", "speak", "speak-header", "speak-numeral", "speak-punctuation", "speech-rate",
        "right", "stress", "table-layout", "text-align", "text-decoration", "text-indent",
        "text-shadow", "text-transform", "top", "unicode-bidi", "x-one", "x-two", "x-three",
        "vertical-align", "visibility", "voice-family", "volume", "white-space", "widows",
        "width", "word-spacing", "z-index"};

    CssBlock& rule = sheet.Add("P", "P");
    for (const CssPropertyInfo& info : CssTextProperties()) {
        const bool colour = info.property == CssProperty::Color ||
                            info.property == CssProperty::BackgroundColor;
        rule.SetProperty(info.property, colour ? "red" : "v");
    }
    rule.SetFontFamily(FontList{"v"});
    rule.SetUnknown3("x-three :v");
    rule.SetUnknown1("x-one :v");
    rule.SetUnknown2("x-two :v");

    std::istringstream lines(Block());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "P {\r");
    std::vector<std::string> names;
    while (std::getline(lines, line) && line != "\t}") {
        const bool unknown = line.rfind("\tx-", 0) == 0;
        const std::string separator = unknown ? " :" : " : ";
        const size_t at = line.find(separator);
        ASSERT_NE(at, std::string::npos) << line;
        names.push_back(line.substr(1, at - 1));
        const bool colour = names.back() == "color" || names.back() == "background-color";
        EXPECT_EQ(line.substr(at + separator.size()), colour ? "red;\r" : "v;\r");
        if (!unknown && names.back() != kFontFamilyName) {
            EXPECT_TRUE(FindCssProperty(names.back())) << names.back();
        }
    }
    EXPECT_EQ(names, expected);
}

// A page reads all that follows a "(" or "[" left open into that group, to
// the end of the sheet. What leaves one open is written after all it could
// take in: a rule at the end of the sheet, also one that the default rules
// or a repeated selector put first, several in the order read; a nested
// block last in its rule; an at-rule at the end with the at-rules after it.
// So a page applies all it applied in the sheet as read, nothing else
// changes its meaning, and read again the sheet writes the same text.
TEST_F(CssWriterTest, WhatLeavesAGroupOpenIsWrittenAfterAllItCouldTakeIn) {
    for (const std::string css : {
             "a { color: red } body { background-color: rgb(250, 250, 250; }",
             "a { color: red } body { grid-template-columns: [full-start; }",
             "h1 { color: navy } p { margin: 0 } h1 { font-size: calc(1em + 2px; }",
             "h1 { color: navy } p { margin: 0 } @media print { b { top: 0 } } h1 { font-size: calc(1em; }",
             "a { color: red; & b { x: ( ; color: green } color: blue }",
             "a { color: red; @media print { top: calc(1px; } color: blue; margin: 0 }",
             "a { width: calc(1px; color: rgb(1; }",
             "p { top: f(; } body { color: rgb(1; }",
             "body { background: rgb(1; } @media print { b { color: rgb(2; } } p { margin: 0 }",
             "a { top: 0 } @media print { b { color: rgb(2; } } @media screen { b { top: 0 } } body { top: f(; }",
             "body { margin: 0 } a { color: rgb(1; }",
         }) {
        SCOPED_TRACE(css);
        StyleSheet first;
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(first, css);
        p.ClearQueues();
        EXPECT_FALSE(first.ReadFailed());
        const std::string written = Written(first);
        EXPECT_EQ(cssref::LostToOpenGroup(css, written), "") << written;
        EXPECT_EQ(cssref::MeaningDifference(css, written), "") << written;

        StyleSheet second;
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(second, written, 0, "again.css");
        p.ClearQueues();
        EXPECT_EQ(SheetSnapshot(second, true), SheetSnapshot(first, true));
        EXPECT_EQ(Written(second), written);
    }
}

}  // namespace
