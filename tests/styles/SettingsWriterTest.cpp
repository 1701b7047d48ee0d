/*
 * Pins the exact text that WriteNewIni builds from a layout's settings and that NewIni returns.
 * Each test opens a layout by key, sets values through Ini1, Ini2 and Ini3, calls WriteNewIni and
 * then compares the text, either with a fixture byte for byte or line by line. That text is a head
 * of three lines, then a group of numbers, a group of unquoted words and a group of quoted
 * strings, with one separating line between groups. Line positions and counts are part of the
 * checks, so a setting added to the writer shifts them.
 */
#include "StyleTestFixture.h"

namespace {

class SettingsWriterTest : public StyleTest {
protected:
    // Fills every written setting through its own property, with the values
    // of tests/fixtures/styles/full.ini.
    void FillEverything(Layout& l) {
        // IframeWidth must not be 0 here, because 0 leaves its line out. The 16 setters less
        // BoardSize give 15 number lines, one more than the 14 counted for a bare layout.
        // RefreshTime and DiagramNo bring in a plain zero and a negative number.
        Ini1& n = l.Ini1();
        n.SetAutoTime(1400);
        n.SetDisplayMode(1);
        n.SetGameInfoMode(1);
        n.SetPadding(20);
        n.SetPcSize(29);
        n.SetBoardSize(35);   // has no line
        n.SetTableWidth(100);
        n.SetIframeWidth(300);
        n.SetMaxSwissPlayers(40);
        n.SetOverViewCols(3);
        n.SetPgnLink(2);
        n.SetRefreshTime(0);
        n.SetDiagramNo(-5);
        n.SetMagDiagramSize(24);
        n.SetViewerHeight(600);
        n.SetViewerWidth(800);

        Ini2& k = l.Ini2();
        k.SetWriteMagLinks("");
        k.SetScrollIntoView("on");
        k.SetActiveMag("on");
        k.SetWriteMagGames("on");
        k.SetTooltipIndex("off");
        k.SetIndexNamePattern("last");
        k.SetGameLinkInfo("result,round");
        k.SetIntroCom("on");
        k.SetCrossNamePattern("initlast");
        k.SetToolTipOpening("on");
        k.SetToolTipCross("off");
        k.SetCrossTags("title,elo,country");
        k.SetCrossLink("on");
        k.SetBoardValign("center");
        k.SetSymTips("on");
        k.SetNs4Comp("off");
        k.SetFlags("on");
        k.SetToolTipBoard("on");
        k.SetLineBreaks("off");
        k.SetMultiLang("off");
        k.SetMovingPcs("off");
        k.SetTitleType("text");
        k.SetJsFile("on");
        k.SetUseKeyStrokes("on");
        k.SetSymbolMethod("gif");
        k.SetSsi("off");
        k.SetScriptLoc("body");
        k.SetPgnHeader("on");
        k.SetNamePattern("firstlast");
        k.SetMoveLinks("on");
        k.SetHtmlType("frames");
        k.SetFigurines("on");
        k.SetDbTags("result,eco");
        k.SetDbNamePattern("short");

        Ini3& t = l.Ini3();
        // The values with "never" in them belong to settings that get no line: 47 string setters
        // less these five give the 42 quoted lines counted in the tests below. If one were
        // written, its value would show up in the comparison with the fixture.
        t.SetFenImg("../img/fenimg.gif");
        t.SetDiagnotext("Diagram");
        t.SetViewerName("viewer.htm");
        t.SetMoveRecorderColor("red");
        t.SetMailToText("<b>Mail</b>");
        t.SetMailToImg("mail.gif");
        t.SetMailToAddress("editor@example.org");
        t.SetMagazineCss("");
        t.SetIndexCss("index.css");
        t.SetHelpUrl("help.htm");
        t.SetHelpToolTip("Help?");
        t.SetHelpImg("help.gif");
        t.SetCrossEvent("Club Championship");
        t.Setns4redirect("old.htm");
        t.SetIframeCss("css/frame.css");
        t.SetEcoFileName("/data/eco/eco.eco");
        t.SetPgnLinkPath("/never/written");
        t.SetPgnUrl("games/club.pgn");
        // The half sign is not ASCII, so the byte comparison also fixes how such a character is
        // encoded in the file.
        t.SetCrossCharacters("10\u00BDx");
        t.SetCrossTableCssPath("/never/written.css");
        t.SetCrossTableCss("");
        t.SetFooterFile("foot.txt");
        t.SetHeaderFile("head.txt");
        t.SetBorderColor("#000000");
        t.SetFlagPath("/never/flags");
        t.SetFlagUrl("../flags/");
        t.SetVariationColor("blue");
        t.SetHilightColor("#FFCC00");
        t.SetTitleText("Club Championship 2026");
        t.SetConStepTip("Step into variations");
        t.SetStyleSheetPermanent("/never/club.css");
        t.SetStyleSheetTemp("never.css");
        t.SetSymUrl("../sym/");
        t.SetsStyleSheet("css/club.css");
        t.SetPcLetters("PNBRQK");
        t.SetImgUrl("../img/pieces/");
        t.SetControlPanelName("p3con0.gif");
        t.SetConStartTip("Game start");
        t.SetConpanUrl("../img/");
        t.SetConForwardTip("1 forward");
        t.SetConFlipTip("Flip board");
        t.SetConEndTip("Game end");
        t.SetConBackTip("1 back");
        t.SetConAutoTip("Autoplay");
        t.SetCon5ForwardTip("5 forward");
        t.SetCon5BackTip("5 back");
        t.SetBoardImage("../img/board29.gif");
        t.SetPlayer(std::make_shared<PlayerList>(
            PlayerList{"Lindqvist, Martin J.:GM:2610:SWE", "Berg, Anna:WIM:2290:NOR:2350"}));
    }

    // Splits at CR LF and drops the line ends, so two in a row give an empty string. For
    // "a\r\nb\r\n" start goes 0, 3, 6 and ends at the text size; for "a\r\nb" it stays at 3 while
    // the size is 4, which fails the check, and "b" is not returned.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0, end;
        while ((end = text.find("\r\n", start)) != std::string::npos) {
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        EXPECT_EQ(text.size(), start) << "text must end with CR LF";
        return lines;
    }
};

TEST_F(SettingsWriterTest, StyleWithEverySettingGivesTheExpectedFileByteForByte) {
    Layout& layout = Open("full");
    FillEverything(layout);
    layout.WriteNewIni();
    EXPECT_EQ(ReadBytes(FixturesDir() + "/styles/full.ini"), layout.NewIni());

    // Taken as a copy, so that the second WriteNewIni cannot change it. The second run must
    // replace the text, not append to it.
    const std::string first = layout.NewIni();
    layout.WriteNewIni();
    EXPECT_EQ(first, layout.NewIni());
}

TEST_F(SettingsWriterTest, GroupsKeepTheirShapeForEmptyAndUnsetValues) {
    Layout& layout = Open("bare");
    layout.Ini2().SetHtmlType("");
    layout.WriteNewIni();
    const std::vector<std::string> lines = Lines(layout.NewIni());
    // IframeWidth 0 leaves 14 number lines; no player list, no player line.
    ASSERT_EQ(3u + 14 + 1 + 34 + 1 + 42, lines.size());
    // Indexes 0 to 2 are the head, 3 to 16 the numbers, 17 the separator, 18 to 51 the unquoted
    // words, 52 the next separator and 53 to 94 the quoted strings. An empty word keeps the space
    // after its equals sign, and an empty string keeps its quotes.
    EXPECT_EQ("% bare.ini", lines[0]);
    EXPECT_EQ("[vantrel]", lines[1]);
    EXPECT_EQ("tablewidth = 0", lines[8]);
    EXPECT_EQ("maxswissplayers = 0", lines[9]);
    EXPECT_EQ("", lines[17]);
    EXPECT_EQ("htmltype = ", lines[19]);
    EXPECT_EQ("bordercolor = \"\"", lines[81]);
    EXPECT_EQ("crossevent = \"\"", lines[82]);
    EXPECT_EQ("viewername = \"\"", lines.back());
}

TEST_F(SettingsWriterTest, LineBreaksInValuesNeverAddLines) {
    Layout& layout = Open("club");
    // CR and LF are each replaced by one space, so a pair gives two and a lone one gives one.
    // Otherwise the title below would add a second htmltype line.
    layout.Ini2().SetDbTags("result\r\neco");
    layout.Ini3().SetTitleText("Round 1\r\nhtmltype = magazine");
    layout.Ini3().SetHelpToolTip("say \"hi\"\n");
    layout.Ini3().SetPlayer(std::make_shared<PlayerList>(PlayerList{"Berg\r, Anna"}));
    layout.WriteNewIni();
    const std::string& text = layout.NewIni();
    EXPECT_NE(std::string::npos, text.find("dbtags = result  eco\r\n"));
    EXPECT_NE(std::string::npos, text.find("titletext = \"Round 1  htmltype = magazine\"\r\n"));
    // Quotes inside a value are written as they are, without an escape.
    EXPECT_NE(std::string::npos, text.find("helptooltip = \"say \"hi\" \"\r\n"));
    EXPECT_NE(std::string::npos, text.find("player = \"Berg , Anna\"\r\n"));
    // The searches above would still pass if an extra line slipped in; the count would not. The
    // last 1 is the line of the single player.
    EXPECT_EQ(3u + 14 + 1 + 34 + 1 + 42 + 1, Lines(text).size());
}

}  // namespace
