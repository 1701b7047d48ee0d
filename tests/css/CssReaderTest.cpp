#include "CssReference.h"
#include "CssTestSupport.h"

namespace {

class CssReaderTest : public CssTest {
protected:
    // The selectors of the rules after the sheet's default rules.
    static std::vector<std::string> OwnKeys(const CssSheet& sheet) {
        std::vector<std::string> keys;
        const int defaults = sheet.DefaultSelectors() ? static_cast<int>(sheet.DefaultSelectors()->size()) : 0;
        for (int i = defaults + 1; i <= sheet.Count(); ++i) keys.push_back(sheet.Item(i).Key());
        return keys;
    }
    void ExpectNothingRead(CssSheet& sheet) {
        EXPECT_EQ(sheet.Count(), 0);
        EXPECT_TRUE(sheet.bAbortCss());
        EXPECT_TRUE(sheet.ReadFailed());
    }
    StyleSheet& Page() { return *Current().StyleSheet(); }
};

TEST_F(CssReaderTest, FileThatCannotBeLoadedIsReportedAndLeavesTheSheetUnread) {
    struct Case {
        std::string path, text, title;
        MsgIcon icon;
    };
    for (const Case& c : std::vector<Case>{
             {"", "No stylesheet filename provided.", "No Filename", MsgIcon::None},
             {dir / "missing.css", "Can't find " + (dir / "missing.css"), "Invalid Path", MsgIcon::None}}) {
        SCOPED_TRACE(c.text);
        StyleSheet sheet;
        p.boxes.clear();
        p.ExpectBox(MsgResult::OK, c.title);
        sheet.HandleCss(c.path);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, c.text);
        EXPECT_EQ(p.boxes[0].icon, c.icon);
        ExpectNothingRead(sheet);
    }
}

TEST_F(CssReaderTest, TextWithoutRulesGivesExactlyTheEmptyDefaultRulesOfEachKind) {
    struct Case {
        std::string kind;
        int count;
    };
    for (const std::string text : {"", "/* nothing here yet */", " \r\n\t\r\n", "*/ stray"}) {
        for (const Case& c : std::vector<Case>{{"normal", 45}, {"magazine", 44}, {"cross", 12}, {"iframe", 1}}) {
            SCOPED_TRACE(text + " " + c.kind);
            std::unique_ptr<CssSheet> sheet;
            if (c.kind == "cross") sheet = std::make_unique<CrossStyle>();
            else if (c.kind == "iframe") sheet = std::make_unique<Iframe>();
            else {
                Current().Ini2().SetHtmlType(c.kind);
                sheet = std::make_unique<StyleSheet>();
            }
            Read(*sheet, text);
            EXPECT_FALSE(sheet->ReadFailed());
            ASSERT_EQ(sheet->Count(), c.count);
            std::string empty;
            for (const std::string& key : *sheet->DefaultSelectors())
                empty += (empty.empty() ? "" : "\r\n\r\n") + key + " {\r\n\t}";
            // A comment before the first rule stays, at the top.
            const std::string kept = text.starts_with("/*") ? text + "\r\n\r\n" : "";
            EXPECT_EQ(Written(*sheet), kept + empty);
        }
    }
}

TEST_F(CssReaderTest, SelectorsInOtherCaseShareOneRuleAfterTheDefaultsAndEverythingIsMarked) {
    ClearMarks();
    Read(Page(),
         ".pm { color: navy }\n"
         "x { margin: 1px; font-family: Arial }\n"
         "div.pgm a:link { color: red }\n"
         "Y { }\n"
         "body { width: 5px }\n"
         "X { margin: 2px; font-family: Verdana, Arial }\n");
    EXPECT_EQ(Page().Count(), 47);
    EXPECT_EQ(OwnKeys(Page()), (std::vector<std::string>{"x", "Y"}));
    EXPECT_EQ(Page().Item(1).Key(), "BODY");
    EXPECT_EQ(Page().Item("BODY").Property(CssProperty::Width), "5px");
    EXPECT_EQ(Page().Item("DIV.pgm A:link").Key(), "DIV.pgm A:link");
    EXPECT_EQ(Page().Item("DIV.pgm A:link").ColorRr(), 255);
    // The later place's declarations count; the earlier ones stay before them.
    CssBlock& x = Page().Item("x");
    EXPECT_EQ(x.Property(CssProperty::Margin), "2px");
    EXPECT_EQ(x.OtherDeclarations(static_cast<size_t>(CssProperty::Margin)).before,
              std::vector<std::string>{"1px"});
    EXPECT_EQ(*x.FontFamily(), (FontList{"Verdana", "Arial"}));
    EXPECT_EQ(x.OtherDeclarations(CssBlock::kFontFamilyOthers).before, std::vector<std::string>{"Arial"});
    EXPECT_EQ(*Page().Item("Y").FontFamily(), FontList{});

    for (const CssBlock& rule : Page()) EXPECT_TRUE(rule.Changed()) << rule.Key();
    EXPECT_TRUE(Page().Changed());
    EXPECT_TRUE(Current().Changed());
    EXPECT_TRUE(CurrentPage().Changed());
    EXPECT_TRUE(Page().Definitions().empty());
    EXPECT_EQ(Page().Selectors().size(), 6u);
}

TEST_F(CssReaderTest, MagazineSheetListsAFileBodyAfterItsDefaults) {
    Current().Ini2().SetHtmlType("magazine");
    Read(Page(), "BODY { margin: 0 }");
    EXPECT_EQ(Page().Count(), 45);
    EXPECT_EQ(Page().Item(45).Property(CssProperty::Margin), "0");
}

TEST_F(CssReaderTest, SelectorTextIsKeptWholeBetweenItsTrimmedEnds) {
    Iframe sheet;
    Read(sheet,
         "H1, H2 { margin: 0 }\r\n"
         "  DIV.x\r\n  P{ }\r\n"
         "} Q { } trailing text without braces");
    EXPECT_EQ(OwnKeys(sheet), (std::vector<std::string>{"H1, H2", "DIV.x\r\n  P", "} Q"}));
    EXPECT_EQ(sheet.Item(2).Property(CssProperty::Margin), "0");
}

TEST_F(CssReaderTest, MalformedRulesAbandonTheWholeFile) {
    struct Case {
        std::string css, text, title;
    };
    for (const Case& c : std::vector<Case>{
             {"{ color: red } P { }", "There's a missing selector in the CSS file.", "Missing Selector"},
             {"P { }{ color: red }", "Syntax error in CSS file - missing selector. Reading aborted.",
              "Syntax error"},
             {"P { margin: 0 }\r\nQ { margin: 1px", "Syntax error in CSS file", "Syntax error"},
             {"P { } /* open P { }", "Syntax Error in CSS file. A comment is not closed with \"*/\"",
              "Syntax Error"},
             {"@media print { P { }", "Syntax error in CSS file", "Syntax error"}}) {
        SCOPED_TRACE(c.css);
        CrossStyle sheet;
        p.boxes.clear();
        Read(sheet, c.css, 1);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, c.text);
        EXPECT_EQ(p.boxes[0].title, c.title);
        EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
        ExpectNothingRead(sheet);
    }
    Iframe oneLetter;
    Read(oneLetter, "P{margin:0}");
    EXPECT_EQ(oneLetter.Item("P").Property(CssProperty::Margin), "0");
}

TEST_F(CssReaderTest, CommentsHideBracesAndDisappearFromSelectorsAndDefinitions) {
    Iframe sheet;
    Read(sheet,
         "/* heading { not a rule } */ BODY { margin: 0; /* } still inside */ width: 1px }\r\n"
         "/* a /* b */ .own/* c */{ /**/ height: 2px }\r\n"
         ".last { top: 0 /* the last comment */ } /* end */");
    EXPECT_FALSE(sheet.ReadFailed());
    EXPECT_TRUE(sheet.CommentsInCss());
    EXPECT_EQ(sheet.CommentStart().size(), 7u);
    EXPECT_EQ(sheet.CommentStart()[2], 83);
    EXPECT_EQ(sheet.CommentEnd()[2], 93);
    EXPECT_EQ(OwnKeys(sheet), (std::vector<std::string>{".own", ".last"}));
    EXPECT_EQ(sheet.Item("BODY").Property(CssProperty::Margin), "0");
    EXPECT_EQ(sheet.Item("BODY").Property(CssProperty::Width), "1px");
    EXPECT_EQ(sheet.Item(".own").Property(CssProperty::Height), "2px");
    EXPECT_EQ(sheet.Item(".last").Property(CssProperty::Top), "0");
}

// Which comments the writer puts back at the top, where, and that each is
// written once: an at-rule keeps those of its own text, a "/*!" inside a
// string is none, and an @charset stays the first thing. Read again, the
// written sheet writes the same text.
TEST_F(CssReaderTest, KeptCommentsHeadTheWrittenSheetOnceAndACharsetStaysFirst) {
    struct Case {
        std::string css;
        std::vector<std::string> kept;
        std::string head;
    };
    for (const Case& c : std::vector<Case>{
             {"@charset \"utf-8\";\n/* (c) Club */\nBODY{top:0}", {"/* (c) Club */"},
              "@charset \"utf-8\";\r\n\r\n/* (c) Club */\r\n\r\nBODY {"},
             {"@import url(a.css) /* print */ print;\n/*! L */ BODY{}", {"/*! L */"},
              "/*! L */\r\n\r\n@import url(a.css) /* print */ print;\r\n\r\nBODY {"},
             {"BODY /* page */ { top: 0 /* no */ } /* gone */ .x /*! in selector */ {} "
              ".q::before { content: \"/*! no comment */\" } /*! last */",
              {"/* page */", "/*! in selector */", "/*! last */"},
              "/* page */\r\n\r\n/*! in selector */\r\n\r\n/*! last */\r\n\r\nBODY {"},
         }) {
        SCOPED_TRACE(c.css);
        Iframe first;
        Read(first, c.css);
        EXPECT_EQ(first.KeptComments(), c.kept);
        const std::string written = Written(first);
        EXPECT_TRUE(written.starts_with(c.head)) << written;
        for (const std::string& comment : c.kept)
            EXPECT_EQ(written.find(comment), written.rfind(comment)) << comment;
        Iframe second;
        Read(second, written, 0, "again.css");
        EXPECT_EQ(Written(second), written);
    }
}

TEST_F(CssReaderTest, WithCommentsAnUnclosedRuleKeepsTheRulesBeforeItButTheSheetIsNotWrittenBack) {
    Iframe sheet;
    Read(sheet, "/* c */ P { margin: 0 } Q { margin: 1px", 1);
    EXPECT_EQ(p.boxes[0].text, "Syntax error in CSS file");
    EXPECT_EQ(OwnKeys(sheet), std::vector<std::string>{"P"});
    EXPECT_FALSE(sheet.bAbortCss());
    EXPECT_TRUE(sheet.ReadFailed());

    sheet.SetNewCss("text of an earlier write");
    p.ExpectBox(MsgResult::OK, "Stylesheet Not Written");
    bAbort = false;
    EXPECT_FALSE(sheet.WriteNewCss());
    EXPECT_EQ(sheet.NewCss(), "");
    EXPECT_TRUE(bAbort);
    EXPECT_NE(p.boxes.back().text.find(dir / "sheet.css"), std::string::npos);
}

TEST_F(CssReaderTest, WithCommentsAnEmptySelectorStopsTheRulesAfterItAndTheSheetIsNotWrittenBack) {
    Iframe sheet;
    Read(sheet, "/* c */ P { margin: 0 }{ top: 0 } Q { }", 1);
    EXPECT_EQ(p.boxes[0].title, "Error");
    EXPECT_NE(p.boxes[0].text.find("\r\nError adding Css selectors that are not Vantrel default "
                                   "selectors. Procedure AddMissingSelectors"),
              std::string::npos);
    EXPECT_EQ(OwnKeys(sheet), std::vector<std::string>{"P"});
    EXPECT_TRUE(sheet.ReadFailed());
}

TEST_F(CssReaderTest, DeclarationsAreCutAtSemicolonOrBraceAndKeepTheirText) {
    Iframe sheet;
    Read(sheet,
         "P {\r\n"
         "\tmargin-top: 1px margin-left: 2px;\r\n"
         "\tmargin : ;\r\n"
         "\tpadding:;\r\n"
         "\tbackground-image :  url(http://example.org/a.png) !important ;\r\n"
         "\tFONT-FAMILY: \"Courier New\", 'Arial' ,, serif, ;\r\n"
         "\ttext-align: Center\r\n"
         "}\r\n"
         "Q { font size: 3pt; cue: url(a.wav); }",
         1);
    const CssBlock& rule = sheet.Item("P");
    EXPECT_EQ(rule.Property(CssProperty::MarginTop), "1px margin-left: 2px");
    EXPECT_EQ(rule.Property(CssProperty::MarginLeft), "");
    EXPECT_EQ(rule.Property(CssProperty::Margin), "");
    EXPECT_EQ(rule.Property(CssProperty::Padding), "");
    EXPECT_EQ(rule.Property(CssProperty::BackgroundImage), "url(http://example.org/a.png) !important");
    EXPECT_EQ(*rule.FontFamily(), (FontList{"\"Courier New\"", "Arial", "serif"}));
    EXPECT_EQ(rule.Property(CssProperty::TextAlign), "Center");
    EXPECT_EQ(rule.Unknown1(), "");

    const CssBlock& q = sheet.Item("Q");
    EXPECT_EQ(q.Unknown1(), "font size :3pt");
    EXPECT_EQ(p.boxes[0].text, "Vantrel doesn't recognize the CSS property font size");
    EXPECT_EQ(q.Property(CssProperty::Cue), "url(a.wav)");
}

// A name as long as a file may hold is quoted in part, alone or in the list.
TEST_F(CssReaderTest, LongUnknownNamesAreQuotedInPart) {
    const std::string a(5000, 'a'), b(300, 'b');
    const struct {
        std::string css, box;
    } cases[] = {
        {"P { " + a + ": 1px }", "Vantrel doesn't recognize the CSS property " + a.substr(0, 200) + "..."},
        {"P { " + a + ": 1px; " + b + ": 2px }",
         "Vantrel doesn't recognize the CSS properties " + a.substr(0, 200) + "..., " + b.substr(0, 200) + "...."},
    };
    for (const auto& c : cases) {
        Iframe sheet;
        p.boxes.clear();
        Read(sheet, c.css, 1);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, c.box);
    }
}

TEST_F(CssReaderTest, NamesOutsideTheTableKeepEveryCharacterAndFontKeywordsKeepTheirHyphen) {
    Iframe sheet;
    Read(sheet, "P { -moz-opacity: 0.5; _height: 1px; *zoom: 1; font-family: -apple-system, 'Segoe UI' }", 1);
    const CssBlock& rule = sheet.Item("P");
    EXPECT_EQ(rule.Unknown1(), "-moz-opacity :0.5");
    EXPECT_EQ(rule.Unknown2(), "_height :1px");
    EXPECT_EQ(rule.Unknown3(), "*zoom :1");
    EXPECT_EQ(rule.Property(CssProperty::Height), "");
    EXPECT_EQ(*rule.FontFamily(), (FontList{"-apple-system", "Segoe UI"}));
    EXPECT_EQ(p.boxes[0].text, "Vantrel doesn't recognize the CSS properties -moz-opacity, _height, *zoom.");
    EXPECT_NE(Written(sheet).find("\t-moz-opacity :0.5;\r\n\t_height :1px;\r\n\t*zoom :1;\r\n"),
              std::string::npos);
}

}  // namespace

namespace {

// A ";" inside parentheses, brackets, a string or an unquoted url(...) stays
// in its declaration, which is written back whole; a "(" left open holds no
// ";" and is written last in its rule, with what followed it in its order, so
// that a page reading the written sheet loses nothing and takes in what it
// took in; the rule goes after the rules after it.
// Read again, the written sheet writes the same text.
TEST_F(CssReaderTest, SemicolonInsideParenthesesBracketsAndStringsStaysInItsDeclaration) {
    struct Case {
        std::string css, written;
        int boxes;
    };
    for (const Case& c : std::vector<Case>{
             {".x { color: red; background: rgba(0,0,0;0.5); border: 1px solid blue }",
              ".x {\r\n\tbackground : rgba(0,0,0;0.5);\r\n\tborder : 1px solid blue;\r\n\tcolor : red;\r\n\t}", 0},
             {".x { color: hsl(120; 40%, 90%); font-size: 10pt }",
              ".x {\r\n\tcolor : hsl(120; 40%, 90%);\r\n\tfont-size : 10pt;\r\n\t}", 0},
             {".x { -x-lines: [a; b] 1fr; top: 0 }", ".x {\r\n\ttop : 0;\r\n\t-x-lines :[a; b] 1fr;\r\n\t}", 1},
             // A ")" closes only a "(", so the "]" does not end the group.
             {".x { background: f(a]; b); top: 0 }", ".x {\r\n\tbackground : f(a]; b);\r\n\ttop : 0;\r\n\t}", 0},
             {".x { content: \"a;b}\"; top: 0 }", ".x {\r\n\tcontent : \"a;b}\";\r\n\ttop : 0;\r\n\t}", 0},
             {".i { background-image: url(data:image/png;base64,iVBOR=); width: 1px }",
              ".i {\r\n\tbackground-image : url(data:image/png;base64,iVBOR=);\r\n\twidth : 1px;\r\n\t}", 0},
             {".x { margin: 1px); top: 0 }", ".x {\r\n\tmargin : 1px);\r\n\ttop : 0;\r\n\t}", 0},
             {".x { color: red; background: rgba(0,0,0; border: 1px } .y { top: 0 }",
              ".y {\r\n\ttop : 0;\r\n\t}\r\n\r\n"
              ".x {\r\n\tcolor : red;\r\n\tbackground: rgba(0,0,0;\r\n\tborder: 1px;\r\n\t}", 0},
             {".x { width: calc(1px + (2px; top: 0 } .y { top: 1px }",
              ".y {\r\n\ttop : 1px;\r\n\t}\r\n\r\n.x {\r\n\twidth: calc(1px + (2px;\r\n\ttop: 0;\r\n\t}", 0},
             // A rule written again after a group left open is kept apart as
             // it stands: read into one rule, the ")" would close the "(".
             {".x { margin: f( } .x { margin-left: 1px) }",
              ".x {\r\n\tmargin : f(;\r\n\t}\r\n\r\n.x { margin-left: 1px) }", 0},
             // A font list without names read last counts after what came before it.
             {"P { font-family: Arial; font: 12px y; font-family: f( }",
              "P {\r\n\tfont-family : Arial;\r\n\tfont : 12px y;\r\n\tfont-family: f(;\r\n\t}", 0},
             {"P { font-family: var(--a]; color: red } P { font-family: x) }",
              "P {\r\n\tfont-family: var(--a];\r\n\tcolor: red;\r\n\t}\r\n\r\nP { font-family: x) }",
              0},
         }) {
        SCOPED_TRACE(c.css);
        Iframe first;
        p.boxes.clear();
        Read(first, c.css, c.boxes);
        EXPECT_FALSE(first.ReadFailed());
        EXPECT_EQ(p.boxes.size(), static_cast<size_t>(c.boxes));
        const std::string written = Written(first);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        EXPECT_EQ(cssref::MeaningDifference(c.css, written), "");
        Iframe second;
        Read(second, written, c.boxes, "again.css");
        EXPECT_EQ(Written(second), written);
    }
}

}  // namespace

namespace {

// A nested rule or at-rule in a rule's body ends at its block's "}": the
// declaration after it is one of the rule's own, also without a ";" before
// it. The block is kept as it stands, as an unknown property, and written
// where it keeps its place against the rule's declarations, so that where
// it applies, what came after it still overrides it. A custom property's
// value may hold a block and runs to its ";". Read again, the written sheet
// writes the same text.
TEST_F(CssReaderTest, NestedBlockEndsAtItsBraceAndKeepsItsPlaceAmongTheDeclarations) {
    struct Case {
        std::string css, written;
        int boxes;
    };
    for (const Case& c : std::vector<Case>{
             {"a { @media print { color: green } color: blue; color: red }",
              "a {\r\n\t@media print { color: green };\r\n\tcolor : blue;\r\n\tcolor : red;\r\n\t}", 1},
             {"a { color: red; & b { color: green } top: 0 }",
              "a {\r\n\tcolor : red;\r\n\t& b { color: green };\r\n\ttop : 0;\r\n\t}", 1},
             {"a { &:hover { top: 1px } top: 0; }", "a {\r\n\t&:hover { top: 1px };\r\n\ttop : 0;\r\n\t}", 1},
             {"a { &:hover { top: 1px } top: 0 }", "a {\r\n\t&:hover { top: 1px };\r\n\ttop : 0;\r\n\t}", 1},
             {"a { color: red; &:hover { color: blue } }",
              "a {\r\n\tcolor : red;\r\n\t&:hover { color: blue };\r\n\t}", 1},
             // Braces in strings, comments and unquoted url(...) open no block.
             {"a { content: \"& b { x }\"; /* @media { */ background: url(x{y}.png); top: 0 }",
              "a {\r\n\tbackground : url(x{y}.png);\r\n\tcontent : \"& b { x }\";\r\n\ttop : 0;\r\n\t}", 0},
             {"a { & b { content: \"}\"; /* } */ top: 1px } top: 0 }",
              "a {\r\n\t& b { content: \"}\";  top: 1px };\r\n\ttop : 0;\r\n\t}", 1},
             {"a { & b { top: 0 } margin: 0; @media print { top: 1px } top: 2px }",
              "a {\r\n\t& b { top: 0 };\r\n\tmargin : 0;\r\n\t@media print { top: 1px };\r\n\ttop : 2px;\r\n\t}", 1},
             // A block inside the nested block ends at its own "}", not the nested block's.
             {"a { @media print { b { color: green } } color: red }",
              "a {\r\n\t@media print { b { color: green } };\r\n\tcolor : red;\r\n\t}", 1},
             {"a { @media print { color: green } @media screen { color: blue } color: red }",
              "a {\r\n\t@media print { color: green };\r\n\t@media screen { color: blue };\r\n\tcolor : red;\r\n\t}",
              1},
             // Where the block applies, the later declaration still counts.
             {"a { color: red; @media print { color: green } color: blue }",
              "a {\r\n\t@media print { color: green };\r\n\tcolor : red;\r\n\tcolor : blue;\r\n\t}", 1},
             {"a { margin: 1px; @media print { margin-left: 2px } margin-left: 3px }",
              "a {\r\n\tmargin : 1px;\r\n\t@media print { margin-left: 2px };\r\n\tmargin-left : 3px;\r\n\t}", 1},
             {"a { font-family: Arial; @media print { font-family: x } font-family: f( }",
              "a {\r\n\tfont-family : Arial;\r\n\t@media print { font-family: x };\r\n\tfont-family: f(;\r\n\t}", 1},
             {"a { font-family: A !important; @media print { font-family: x !important } font-family: f( }",
              "a {\r\n\tfont-family : A !important;\r\n\t@media print { font-family: x !important };"
              "\r\n\tfont-family: f(;\r\n\t}",
              1},
             // A group opened inside a block ends with it; a page would take
             // what follows the block into the group, so that stays after it.
             {"a { & b { top: f( } color: red; top: x) }", "\t& b { top: f( };\r\n\tcolor: red;\r\n\ttop: x);\r\n", 1},
             {"a { --x: { top: 0 } b; color: red }", "a {\r\n\t--x: { top: 0 } b;\r\n\tcolor : red;\r\n\t}", 1},
         }) {
        SCOPED_TRACE(c.css);
        Iframe first;
        p.boxes.clear();
        Read(first, c.css, c.boxes);
        EXPECT_FALSE(first.ReadFailed());
        EXPECT_EQ(p.boxes.size(), static_cast<size_t>(c.boxes));
        const std::string written = Written(first);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        EXPECT_EQ(cssref::MeaningDifference(c.css, written), "");
        Iframe second;
        Read(second, written, c.boxes, "again.css");
        EXPECT_EQ(SheetSnapshot(second), SheetSnapshot(first));
        EXPECT_EQ(Written(second), written);
    }
}

}  // namespace

namespace {

// "<!--" and "-->" between statements, left from sheets once hidden from old
// browsers in an HTML comment, are passed over as a page passes over them:
// the rules after them are those of their selectors (the default BODY among
// them), an at-rule after them stays one, and an edit of such a rule is what
// a page applies. Inside a rule they are text. Read again, the written sheet
// writes the same text.
TEST_F(CssReaderTest, HtmlCommentMarksBetweenStatementsArePassedOver) {
    struct Case {
        std::string css;
        std::vector<std::string> ownKeys;
        size_t atRules;
    };
    for (const Case& c : std::vector<Case>{
             {"<!--\nBODY { color: red }\n.x { top: 1px }\n-->\n", {".x"}, 0},
             {"<!-- BODY { color: red } --> .x { top: 1px }", {".x"}, 0},
             {"/* head */\r<!--\r@media print { .x { top: 0 } }\rBODY { color: red }\r-->\r", {}, 1},
             {"BODY { color: red }\n-->\n<!-- /* c */ -->.x { top: 1px; content: \"<!--\" }", {".x"}, 0},
         }) {
        SCOPED_TRACE(c.css);
        Iframe first;
        p.boxes.clear();
        Read(first, c.css);
        EXPECT_FALSE(first.ReadFailed());
        EXPECT_EQ(OwnKeys(first), c.ownKeys);
        EXPECT_EQ(first.AtRules().size(), c.atRules);
        EXPECT_EQ(first.Item("BODY").Color(), "red");
        const std::string written = Written(first);
        EXPECT_EQ(written.find("-->"), std::string::npos) << written;
        EXPECT_EQ(cssref::MeaningDifference(c.css, written), "");
        Iframe second;
        Read(second, written, 0, "again.css");
        EXPECT_EQ(Written(second), written);
        first.Item("BODY").SetColor("blue");
        const std::string edited = Written(first);
        EXPECT_EQ(edited.find("red"), std::string::npos) << edited;
    }
}

}  // namespace
