/*
 * Checks how the text of a settings file becomes the values of a layout's Ini1, Ini2 and Ini3, and
 * how those are written back. ReadIniValues goes through the lines in order, cleans each value
 * according to its kind and applies the rules of its key, some of which depend on lines read
 * earlier. SetDefaultValues then fills what is still empty, and WriteNewIni leaves the result in
 * NewIni. BuildLayout joins reading, defaults and the loading of the stylesheet, and the last
 * tests run it with a good, an absent and an unreadable file.
 */
#include "StyleTestFixture.h"

namespace {

// A settings file's text with a harmless first line, from lines joined by CR LF.
std::string IniText(std::initializer_list<std::string> lines, const std::string& eol = "\r\n") {
    std::string text = "% test.ini" + eol + "[vantrel]" + eol + eol;
    for (const std::string& line : lines) text += line + eol;
    return text;
}

class SettingsReaderTest : public StyleTest {
protected:
    // Uses the current layout if one is open and otherwise opens club. A second call in the same
    // test would therefore read on top of the values from the first.
    Layout& Read(std::initializer_list<std::string> lines, const std::string& eol = "\r\n") {
        Layout& layout = cLayouts->Count() ? cLayouts->Item(lal) : Open("club");
        layout.ReadIniValues(IniText(lines, eol));
        return layout;
    }
};

TEST_F(SettingsReaderTest, WrittenFileReadsBackAndWritesTheSameText) {
    TempDir web;
    std::filesystem::create_directories(web / "css");
    Layout& layout = Open("full");
    // The folders and the name must be known before reading, because the stylesheet URL is
    // computed from them and not taken from the file.
    layout.SetPathHtml(web.Path());
    layout.SetPathWebCss(web / "css");
    layout.SetStyleSheetName("club.css");

    const std::string file = ReadBytes(FixturesDir() + "/styles/full.ini");
    layout.ReadIniValues(file);
    EXPECT_EQ("Help?", layout.Ini3().HelpToolTip());
    EXPECT_EQ("<b>Mail</b>", layout.Ini3().MailToText());
    EXPECT_EQ("../img/pieces/", layout.Ini3().ImgUrl());
    ASSERT_NE(nullptr, layout.Ini3().Player());
    EXPECT_EQ((PlayerList{"Lindqvist, Martin J.:GM:2610:SWE", "Berg, Anna:WIM:2290:NOR:2350"}),
              *layout.Ini3().Player());
    EXPECT_EQ(29, layout.Ini1().BoardSize());

    layout.WriteNewIni();
    // A number loses a leading minus sign when it is read, and an empty
    // writemaglinks reads as "on".
    std::string expected = file;
    expected.replace(expected.find("diagramno = -5"), 14, "diagramno = 5");
    // The search includes the line end, so it finds the key only with an empty value. The 16
    // characters replaced stop before that line end, which stays.
    expected.replace(expected.find("writemaglinks = \r\n"), 16, "writemaglinks = on");
    EXPECT_EQ(expected, layout.NewIni());
}

TEST_F(SettingsReaderTest, LfOnlyFileReadsLikeCrLf) {
    Layout& crlf = Read({"titletext = \"Open 2026\"", "pcsize = 24", "htmltype = iframe"});
    // WriteNewIni has to run before NewIni is read, and the comma keeps that order.
    const std::string withCrLf = (crlf.WriteNewIni(), crlf.NewIni());
    Layout& lf = Open("lfonly");
    lf.ReadIniValues(IniText({"titletext = \"Open 2026\"", "pcsize = 24", "htmltype = iframe"}, "\n"));
    // The two texts are compared whole, so the second layout takes the key of the first before it
    // writes.
    lf.SetKey("club");
    lf.WriteNewIni();
    EXPECT_EQ(withCrLf, lf.NewIni());
    EXPECT_EQ("iframe", lf.Ini2().HtmlType());
}

TEST_F(SettingsReaderTest, ValuesAreCleanedAsTheirFormSays) {
    // Edge cleaning is selective: the colour loses its semicolon but keeps the number sign, and
    // ../img/ keeps its dots and slash. Of nested quotes only the outer pair is removed.
    Layout& l = Read({
        "TITLETEXT = \"Round 1 (blitz)\"",        // a quoted value keeps everything inside
        "helptooltip = \" spaced \"  ",            // ... its blanks too
        "consteptip = Next?",                      // an unquoted value loses edge punctuation
        "hilightcolor = #ffcc00;",
        "imgurl = ../img/",
        "padding = -12",
        "ns4redirect = \"say \"hi\"\"",
        "mailtotext = b>Mail</b",                  // an element that lost its brackets
        "mailtoaddress = \"<b>plain>\"",
        "flags = \" \"",                          // a keyword is written without quotes,
        "htmltype = \"iframe \"",                 // ... so quotes do not keep its edges
    });
    EXPECT_EQ("Round 1 (blitz)", l.Ini3().TitleText());
    EXPECT_EQ(" spaced ", l.Ini3().HelpToolTip());
    EXPECT_EQ("Next", l.Ini3().ConStepTip());
    EXPECT_EQ("#ffcc00", l.Ini3().HilightColor());
    EXPECT_EQ("../img/", l.Ini3().ImgUrl());
    EXPECT_EQ(12, l.Ini1().Padding());
    EXPECT_EQ("say \"hi\"", l.Ini3().ns4redirect());
    EXPECT_EQ("<b>Mail</b>", l.Ini3().MailToText());
    EXPECT_EQ("<b>plain>", l.Ini3().MailToAddress());
    EXPECT_EQ("", l.Ini2().Flags());
    EXPECT_EQ("iframe", l.Ini2().HtmlType());
}

TEST_F(SettingsReaderTest, LinesThatAreNoSettingsArePassedOver) {
    Layout& l = Open("club");
    // The first line loses its first character before it is judged, so titletext is not recognised
    // here. That is why IniText starts with a line that sets nothing.
    l.ReadIniValues("titletext = \"first line\"\r\n"   // judged from its second character
                    " footerfile = \"indented\"\r\n"
                    "\theaderfile = \"tab\"\r\n"
                    ";diagnotext = \"comment\"\r\n"
                    "[indexcss = \"section\"]\r\n"
                    "helpurl \"no equals\"\r\n"
                    "unknownkey = \"x\"\r\n"
                    "fenimg = \"a\"\r\n"
                    "fenimg = \"b\"\r\n"
                    "player = \"same\"\r\n"
                    "player = \"same\"\r\n"
                    "viewername = \"last line\"");
    for (const std::string& v : {l.Ini3().TitleText(), l.Ini3().FooterFile(), l.Ini3().HeaderFile(),
                                 l.Ini3().Diagnotext(), l.Ini3().IndexCss(), l.Ini3().HelpUrl()})
        EXPECT_EQ("", v);
    // A repeated key overwrites the earlier value, but each player line adds an entry, even a
    // duplicate.
    EXPECT_EQ("b", l.Ini3().FenImg());
    EXPECT_EQ((PlayerList{"same", "same"}), *l.Ini3().Player());
    // The last line counts although it has no line end.
    EXPECT_EQ("last line", l.Ini3().ViewerName());
}

TEST_F(SettingsReaderTest, NumberRulesCorrectValuesOnTheWayIn) {
    // Each case names a line, the getter to ask and the value expected. An iframe width is held
    // between 200 and 1000, and an empty one becomes 300. Columns that are empty or 0 become 3,
    // and 12 is cut to 8. Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const std::vector<std::pair<std::string, std::pair<int (Ini1::*)() const, int>>> cases = {
        {"iframewidth = ", {&Ini1::IframeWidth, 300}},
        {"iframewidth = 150", {&Ini1::IframeWidth, 200}},
        {"iframewidth = 5000", {&Ini1::IframeWidth, 1000}},
        {"iframewidth = 640", {&Ini1::IframeWidth, 640}},
        {"overviewcols = ", {&Ini1::OverViewCols, 3}},
        {"overviewcols = 0", {&Ini1::OverViewCols, 3}},
        {"overviewcols = 12", {&Ini1::OverViewCols, 8}},
        {"overviewcols = 5", {&Ini1::OverViewCols, 5}},
        {"diagramno = 20000", {&Ini1::DiagramNo, 10000}},
        {"autotime = 2.5", {&Ini1::AutoTime, 2}},
        {"autotime = 3.5", {&Ini1::AutoTime, 4}},
        {"autotime = 1e3", {&Ini1::AutoTime, 1000}},
        {"autotime = x12", {&Ini1::AutoTime, 0}},
        {"pcsize = 24", {&Ini1::BoardSize, 24}},
    };
    for (const auto& [line, check] : cases) {
        // Settings stay in a layout between reads, so each case gets a new one.
        ResetSharedState();
        SetUp();
        Layout& l = Read({line});
        EXPECT_EQ(check.second, (l.Ini1().*check.first)()) << line;
    }
}

TEST_F(SettingsReaderTest, NumberTooLargeLeavesTheSettingAsItWas) {
    Layout& l = Open("club");
    l.Ini1().SetAutoTime(1400);
    // The number is beyond the range of a 32-bit int, so the line is dropped and 1400 stays,
    // rather than a cut-off value or 0.
    l.ReadIniValues(IniText({"autotime = 99999999999"}));
    EXPECT_EQ(1400, l.Ini1().AutoTime());
}

TEST_F(SettingsReaderTest, KeywordAndTextRulesFillEmptyValues) {
    Layout& l = Read({"movingpcs = ", "writemaglinks = ", "crosscharacters = \"\"", "multilang = "});
    EXPECT_EQ("on", l.Ini2().MovingPcs());
    EXPECT_EQ("on", l.Ini2().WriteMagLinks());
    EXPECT_EQ("10\u00BDx", l.Ini3().CrossCharacters());
    // Not every keyword has a fill value; this one stays empty.
    EXPECT_EQ("", l.Ini2().MultiLang());
}

TEST_F(SettingsReaderTest, Ns4CompFollowsAPageKindReadBeforeIt) {
    // The value is corrected only while its own line is read. Here the page kind comes later, so
    // on survives; with the kind known first it becomes off.
    Layout& writerOrder = Read({"ns4comp = on", "htmltype = magazine"});
    EXPECT_EQ("on", writerOrder.Ini2().Ns4Comp());
    Layout& kindFirst = Open("other");
    kindFirst.ReadIniValues(IniText({"htmltype = MagViewer", "ns4comp = on"}));
    EXPECT_EQ("off", kindFirst.Ini2().Ns4Comp());
}

TEST_F(SettingsReaderTest, LiveCoverageQuestionSettlesRefreshTimeOrScriptFile) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        ResetSharedState();
        SetUp();
        // The question comes when a refresh time other than zero meets a script file already
        // switched on. Yes sets the time to 0 and keeps ON as it was spelled; No keeps 30 and
        // switches the script file off.
        p.ExpectBox(answer, "Set refreshtime to zero?");
        Layout& l = Read({"jsfile = ON", "refreshtime = 30"});
        EXPECT_EQ(answer == MsgResult::Yes ? 0 : 30, l.Ini1().RefreshTime());
        EXPECT_EQ(answer == MsgResult::Yes ? "ON" : "off", l.Ini2().JsFile());
    }
    EXPECT_EQ(MsgIcon::None, p.boxes.back().icon);
    EXPECT_EQ(0u, p.boxes.back().text.find("Kordane is reading the ini file."));

    ResetSharedState();
    SetUp();
    Read({"refreshtime = 30", "jsfile = on"});   // the writer's order asks nothing
}

TEST_F(SettingsReaderTest, StylesheetLineTakesTheUrlFromTheLayoutsFolders) {
    TempDir web;
    std::filesystem::create_directories(web / "css");
    Layout& l = Open("club");
    l.SetPathHtml(web.Path());
    l.SetPathWebCss(web / "css");
    // A value to be kept: reading a file without a stylesheet line must not touch the URL. When
    // the line is there, its own value is ignored and only its presence counts.
    l.Ini3().SetsStyleSheet("kept.css");
    l.ReadIniValues(IniText({"titletext = \"x\""}));
    EXPECT_EQ("kept.css", l.Ini3().sStyleSheet());
    l.ReadIniValues(IniText({"stylesheet = \"elsewhere/other.css\""}));
    EXPECT_EQ("css/club.css", l.Ini3().sStyleSheet());
    EXPECT_EQ(web / "css/club.css", l.Ini3().StyleSheetPermanent());
}

TEST_F(SettingsReaderTest, DefaultsFillOnlyEmptySettings) {
    Layout& l = Read({"pcsize = 24", "htmltype = batch", "pcletters = \"TSLDKB\""});
    l.SetDefaultValues();
    // The diagram size was not in the file, so it takes the board size of 24.
    EXPECT_EQ(24, l.Ini1().MagDiagramSize());
    EXPECT_EQ("batch", l.Ini2().HtmlType());
    EXPECT_EQ("TSLDKB", l.Ini3().PcLetters());
    EXPECT_EQ("on", l.Ini2().MoveLinks());
    EXPECT_EQ("full", l.Ini2().NamePattern());
    EXPECT_EQ("none", l.Ini2().GameLinkInfo());
    EXPECT_EQ("p3con0.gif", l.Ini3().ControlPanelName());
    EXPECT_EQ("", l.Ini2().Flags());
    EXPECT_EQ(0, l.Ini1().Padding());

    Layout& sized = Open("sized");
    sized.ReadIniValues(IniText({"pcsize = 24", "magdiagramsize = 20"}));
    sized.SetDefaultValues();
    EXPECT_EQ(20, sized.Ini1().MagDiagramSize());
    // The board size is still 24 from the read before. The default also acts as an upper limit: 20
    // was left alone, but 36 comes down to 24.
    sized.ReadIniValues(IniText({"magdiagramsize = 36"}));
    sized.SetDefaultValues();
    EXPECT_EQ(24, sized.Ini1().MagDiagramSize());
}

TEST_F(SettingsReaderTest, BuildLayoutReadsDefaultsClearsMarksAndLoadsTheStylesheet) {
    Layout& l = Open("club");
    WriteBytes(Resource("club.ini"), IniText({"htmltype = frames", "pcsize = 29"}));
    WriteBytes(app / "club.css", "BODY { color: red }\r\n");
    l.SetCssToRead(app / "club.css");
    ASSERT_TRUE(l.BuildLayout());
    EXPECT_EQ("frames", l.Ini2().HtmlType());
    // This key was not in the file, so its value shows that the defaults ran after the reading.
    EXPECT_EQ("full", l.Ini2().DbNamePattern());
    // Reading and filling go through setters that mark, so the marks on the three objects must
    // have been cleared afterwards. The layout itself stays marked.
    EXPECT_FALSE(l.Ini1().Changed() || l.Ini2().Changed() || l.Ini3().Changed());
    EXPECT_TRUE(l.Changed());
    // The file has a single rule, so the other entries come from the loading itself.
    EXPECT_EQ(45, l.StyleSheet()->Count());
}

TEST_F(SettingsReaderTest, BuildLayoutWithoutFileKeepsSettingsAndStillLoadsTheStylesheet) {
    Layout& l = Open("club");
    WriteBytes(app / "club.css", "BODY { color: red }\r\n");
    l.SetCssToRead(app / "club.css");
    ASSERT_TRUE(l.BuildLayout());
    EXPECT_EQ("normal", l.Ini2().HtmlType());
    // SetDefaultValues would have put on here, so the empty value shows that defaults are skipped
    // when there is no settings file.
    EXPECT_EQ("", l.Ini2().MoveLinks());
    EXPECT_EQ(45, l.StyleSheet()->Count());
}

TEST_F(SettingsReaderTest, UnreadableSettingsFileStopsTheOpening) {
    Layout& l = Open("club");
    WriteBytes(Resource("club.ini"), IniText({"htmltype = frames"}));
    l.SetCssToRead(app / "club.css");
    p.ExpectBox(MsgResult::OK, "Error");
    {
        // The file exists but cannot be opened, which is not treated like an absent one:
        // BuildLayout reports it, sets bAbort and returns false.
        NoFreeFileHandles full;
        EXPECT_FALSE(l.BuildLayout());
    }
    EXPECT_TRUE(bAbort);
    EXPECT_EQ("normal", l.Ini2().HtmlType());
    EXPECT_EQ("", l.Ini2().MoveLinks());   // no defaults either
    EXPECT_EQ(0, l.StyleSheet()->Count());
}

}  // namespace
