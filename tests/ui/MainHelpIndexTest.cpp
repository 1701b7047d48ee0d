/*
 * Checks how HelpIndex turns a semicolon-separated list into topics, a tree and search results.
 * Read counts the lines, fills one topic row per line and reports faults in message boxes;
 * BuildTree and Search then work on those rows, so Read has to come first. The boxes go to the
 * ScriptedPlatform of the test, which must exist before Read is called and be told which boxes to
 * expect. The last test runs the same path over the real index files and looks up the pages and
 * anchors on disk.
 */
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "main/HelpIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

HelpIndex ProgramIndex() { return HelpIndex("/app/help", "/", false); }

std::vector<std::string> Titles(const std::vector<HelpTopic>& topics) {
    std::vector<std::string> titles;
    for (const auto& t : topics) titles.push_back(t.title);
    return titles;
}

}  // namespace

TEST(MainHelpIndex, CountsLinesUpToTheLastOneWithASemicolon) {
    struct Case {
        const char* text;
        int lines;
    };
    // The result is the number of the last line that holds a semicolon: x and y count because they
    // stand before it, the blank line and "end" do not because they follow. A text without a line
    // break counts 0 even if it has semicolons.
    const Case cases[] = {{"", 0},
                          {"1;a;a.htm;;", 0},
                          {"1;a;a.htm;;\r\n", 1},
                          {"1;a;a.htm;;\r\n2;b;b.htm;;", 2},
                          {"1;a;a.htm;;\r\n2;b;b.htm;;\r\n\r\nend\r\n", 2},
                          {"x\ny\n1;a;a.htm;;\n", 3}};
    for (const Case& c : cases) EXPECT_EQ(HelpIndex::Countlines(c.text), c.lines) << c.text;
}

TEST(MainHelpIndex, LinesBecomeTopicsWithTheirPageAddresses) {
    struct Case {
        HelpIndex index;
        const char* line;
        int level;
        const char* title;
        const char* page;
    };
    // The fields are rank, title, page and subfolder; what follows the fourth semicolon is
    // ignored. Ranks are rounded, 2.6 to 3, and one that is not a number reads as 0. A subfolder
    // goes between base and page, so css turns cssfonts.htm into css/cssfonts.htm.
    Case cases[] = {
        {ProgramIndex(), "2;Fonts;cssfonts.htm;;", 2, "Fonts", "/app/help/cssfonts.htm"},
        {ProgramIndex(), "2;Fonts;cssfonts.htm;css;ignored", 2, "Fonts", "/app/help/css/cssfonts.htm"},
        {ProgramIndex(), "1;Intro;kdintro.htm#start;;", 1, "Intro", "/app/help/kdintro.htm#start"},
        {ProgramIndex(), "2.6;Deep;d.htm;;", 3, "Deep", "/app/help/d.htm"},
        {ProgramIndex(), "x;Odd;o.htm;;", 0, "Odd", "/app/help/o.htm"},
        {HelpIndex("https://vantrel.example/manual/", "/", true), "3;player;player.htm;ini;", 3, "player",
         "https://vantrel.example/manual/ini/player.htm"},
        {HelpIndex("/doc/manual/", "/", true), "3;player;player.htm;ini;", 3, "player", "/doc/manual/ini/player.htm"},
    };
    for (Case& c : cases) {
        ScriptedPlatform p;
        // The case goes in as the second line because an index of a single line is refused as
        // corrupt.
        c.index.Read(std::string("1;Top;top.htm;;\r\n") + c.line + "\r\n");
        ASSERT_EQ(c.index.Topics().size(), 2u) << c.line;
        const HelpTopic& t = c.index.Topics()[1];
        EXPECT_EQ(t.level, c.level) << c.line;
        EXPECT_EQ(t.title, c.title) << c.line;
        EXPECT_EQ(t.page, c.page) << c.line;
    }
}

TEST(MainHelpIndex, OnlyACarriageReturnIsCutFromALineEnd) {
    ScriptedPlatform p;
    HelpIndex index = ProgramIndex();
    // Cutting one character from a line regardless of what it is would take the last semicolon
    // here, and the line would be reported as short of a delimiter.
    index.Read("1;Top;top.htm;;\n2;Fonts;cssfonts.htm;;\n");
    ASSERT_EQ(index.Topics().size(), 2u);
    EXPECT_EQ(index.Topics()[1].page, "/app/help/cssfonts.htm");
    EXPECT_TRUE(p.boxes.empty());
}

TEST(MainHelpIndex, FaultyLinesAreReportedAndDefaulted) {
    ScriptedPlatform p;
    p.ExpectBox(MsgResult::OK, "Error In Help Index");
    p.ExpectBox(MsgResult::OK, "Error");
    HelpIndex index = ProgramIndex();
    index.Read("1;Top;top.htm;;\r\n"
               "2;Second;s.htm;;\r\n"
               "3;Third;t.htm;;\r\n"
               "ab\r\n"
               ";No rank;n.htm;;\r\n"
               "2;Three only;x.htm;\r\n"
               "2;Last;l.htm;;\r\n");
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, "Missing rank number in help index line number 5");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(p.boxes[1].text, "Missing delimiter \";\" in help index.");
    EXPECT_EQ(p.boxes[1].icon, MsgIcon::Critical);

    const auto& topics = index.Topics();
    ASSERT_EQ(topics.size(), 7u);
    EXPECT_EQ(topics[3].title, "");   // the short line is skipped
    EXPECT_EQ(topics[4].level, 1);
    EXPECT_EQ(topics[4].title, "No rank");
    EXPECT_EQ(topics[5].level, 0);    // the line short of a delimiter stays empty
    EXPECT_EQ(topics[5].title, "");

    // A parent is a row number, or -1 for none. Blank rows get nodes too, which keeps node and row
    // numbers equal. Row 6 has level 2 and goes under row 4, the latest first-level topic, not
    // under row 0.
    std::vector<HelpNode> nodes = index.BuildTree();
    ASSERT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes[4].parent, -1);   // "No rank" is a first-level topic
    EXPECT_EQ(nodes[5].parent, 2);    // the empty row hangs under the last third-level topic
    EXPECT_EQ(nodes[6].parent, 4);
}

TEST(MainHelpIndex, IndexOfOneLineIsCorrupt) {
    ScriptedPlatform p;
    p.ExpectBox(MsgResult::OK, "Error");
    HelpIndex index = ProgramIndex();
    index.Read("1;Top;top.htm;;\r\n");
    EXPECT_EQ(p.boxes.at(0).text, "Help index file is corrupt.");
    EXPECT_TRUE(index.Topics().empty());
}

TEST(MainHelpIndex, LineWithoutSemicolonEndsTheReadingKeepingEarlierRows) {
    ScriptedPlatform p;
    p.ExpectBox(MsgResult::OK, "Error");
    HelpIndex index = ProgramIndex();
    index.Read("1;Top;top.htm;;\r\nno semicolon here\r\n2;Later;l.htm;;\r\n");
    EXPECT_EQ(p.boxes.at(0).text, "Invalid procedure call or argument\r\nError building help");
    EXPECT_EQ(index.Topics().at(0).title, "Top");
    // Row 2 exists although reading stopped at the line before it: the rows are laid out from the
    // line count before they are filled.
    EXPECT_EQ(index.Topics().at(2).title, "");
}

TEST(MainHelpIndex, TreeStopsAtADoubledTitleOrAMissingParent) {
    struct Case {
        const char* text;
        size_t nodes;
    };
    // The second B stops the first tree after A and B, so D is not reached. In the other text C
    // has level 3 with no level 2 above it, which leaves A alone.
    const Case cases[] = {{"1;A;a.htm;;\r\n2;B;b.htm;;\r\n2;B;c.htm;;\r\n2;D;d.htm;;\r\n", 2},
                          {"1;A;a.htm;;\r\n3;C;c.htm;;\r\n2;D;d.htm;;\r\n", 1}};
    for (const Case& c : cases) {
        ScriptedPlatform p;
        p.ExpectBox(MsgResult::OK, "Error");
        HelpIndex index = ProgramIndex();
        index.Read(c.text);
        EXPECT_EQ(index.BuildTree().size(), c.nodes) << c.text;
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_NE(p.boxes[0].text.find("\r\nError building help index tree. Procedure BuildKDTree."),
                  std::string::npos);
    }
}

TEST(MainHelpIndex, SearchIgnoresCaseAndKeepsRowOrder) {
    ScriptedPlatform p;
    HelpIndex index = ProgramIndex();
    index.Read("1;Stylesheets;s.htm;;\r\n2;Fonts;f.htm;;\r\n2;Text;t.htm;;\r\n3;Font order;o.htm;;\r\n");
    EXPECT_EQ(Titles(index.Search("FONT")), (std::vector<std::string>{"Fonts", "Font order"}));
    EXPECT_TRUE(index.Search("nothing").empty());
}

// The shipped indexes read without a complaint, and every page of the
// program's help that they or the windows name is there with its anchor.
TEST(MainHelpIndex, ShippedIndexesAndPagesAreComplete) {
    namespace fs = std::filesystem;
    TestAppFolder app;
    ScriptedPlatform p;
    p.appPath = app.Path();
    HelpIndex program(app / "help", "/", false);
    program.Read(ReadBytes(app / "help/kdhelp.lst"));
    // BuildTree returns fewer nodes after a fault, so equal sizes mean that the whole index found
    // its place. For the manual, the check for more than 50 topics also keeps two empty results
    // from passing as equal.
    EXPECT_EQ(program.BuildTree().size(), program.Topics().size());
    HelpIndex manual("https://vantrel.example/manual/", "/", true);
    manual.Read(ReadBytes(app / "help/vthelp.lst"));
    EXPECT_EQ(manual.BuildTree().size(), manual.Topics().size());
    EXPECT_GT(manual.Topics().size(), 50u);
    EXPECT_TRUE(p.boxes.empty());

    std::set<std::string> pages = {"kdintro.htm",         "project.htm#add",       "project.htm#fontfamily",
                                   "stylesheets.htm#page", "stylesheets.htm#cross", "cssfonts.htm",
                                   "csstext.htm",         "cssmargin.htm",         "cssborder.htm",
                                   "cssbackground.htm",   "styles.htm#import",     "pagestyles.htm",
                                   "pgnfiles.htm#selecting", "projectinfo.htm",    "editor.htm",
                                   "pgneditor.htm",       "crosstable.htm",        "livepage.htm"};
    // Cuts off the program folder and the six characters of "/help/", so that these names have the
    // form of the list above and repeated ones merge in the set.
    for (const HelpTopic& t : program.Topics()) pages.insert(t.page.substr(app.Path().size() + 6));
    for (const std::string& page : pages) {
        std::string file = page.substr(0, page.find('#'));
        ASSERT_TRUE(fs::exists(app / ("help/" + file))) << page;
        if (page.find('#') != std::string::npos) {
            std::string anchor = page.substr(page.find('#') + 1);
            EXPECT_NE(ReadBytes(app / ("help/" + file)).find("id=\"" + anchor + "\""), std::string::npos) << page;
        }
    }
}
