/*
 * Checks how relative links are built between folders and files, how a page's name is derived from
 * a game file, and how switch words and CSS units are read. The link and page name tests work on a
 * scripted platform that records message boxes, and those that need real files write them into a
 * temporary folder. Failures are expected to show a box and return an empty text; MakeHtmlName
 * also raises the shared bAbort.
 */
#include "core/Urls.h"

#include "core/SharedState.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(MakeUrl, LinksFromABaseFolderToFilesAndFolders) {
    ScriptedPlatform p;
    TempDir t;
    std::string w = t / "web";
    for (const char* folder : {"web/html/img", "web/html/sub", "web/img", "web/html2"})
        fs::create_directories(t / folder);
    for (const char* file : {"web/html/img/b.gif", "web/html/b.gif", "web/img/b.gif", "web/b.gif",
                             "web/html2/b.gif", "web/html/page.htm"})
        WriteBytes(t / file, "");
    struct Case {
        std::string base, target, expected;
    } cases[] = {
        {w + "/html", w + "/html/img/b.gif", "img/b.gif"},
        {w + "/html", w + "/html/b.gif", "b.gif"},
        {w + "/html/page.htm", w + "/html/b.gif", "b.gif"},   // a file stands for its folder
        {w + "/html", w + "/html", ""},
        {w + "/html/sub", w + "/b.gif", "../../b.gif"},
        {w + "/html", w + "/img/b.gif", "../img/b.gif"},
        {w + "/html", w + "/img", "../img"},
        {w + "/html/sub", w, "../../"},
        {w + "/html", w + "/html/img/new.gif", "img/new.gif"},
        {w + "/html", w + "/img/new.gif", "../img/new.gif"},
        // Whole folder names are compared: html is not a part of html2.
        {w + "/html", w + "/html2/b.gif", "../html2/b.gif"},
        {w + "/html2", w + "/html/b.gif", "../html/b.gif"},
        {"/srv/site/html", "/home/me/pics/b.gif", "../../../home/me/pics/b.gif"},
        {"/srv/Web/html", "/srv/web", "../../web"},
        {"/", w + "/b.gif", ""},
        {w, "", ""},
    };
    // Each folder of the base below the common one costs one "../": from html/sub to web/b.gif
    // that is two, then the file's name. Case counts, so /srv/Web and /srv/web share only /srv,
    // which gives "../../web". Targets that were not created, such as new.gif, get the same kind
    // of link, while a base of "/" or an empty target gives an empty text.
    for (const Case& c : cases) EXPECT_EQ(MakeUrl(c.base, c.target), c.expected) << c.base << " -> " << c.target;
    EXPECT_TRUE(p.boxes.empty());
}

TEST(ReturnRelUrl, ClimbsToTheCommonFolder) {
    ScriptedPlatform p;
    struct Case {
        std::string from, to, expected;
    } cases[] = {
        {"/web/html/sub", "/web", "../../"},
        {"/web/html", "/web/img", "../img"},
        {"/a/b", "/c/d", "../../c/d"},
        {"/web", "/web/img/b.gif", "../web/img/b.gif"},
        {"/web/html", "/", "../../"},
    };
    // Unlike MakeUrl, this climbs out of the starting folder even when the target lies inside it:
    // from /web to /web/img/b.gif it goes up once and names web again. When the target is itself a
    // parent, the result is only the climb, with its closing slash.
    for (const Case& c : cases) EXPECT_EQ(ReturnRelUrl(c.from, c.to), c.expected) << c.from << " -> " << c.to;

    // The answer to the box is queued before the call that shows it.
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_EQ(ReturnRelUrl("/", "/web"), "");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
    EXPECT_NE(p.boxes.back().text.find("\r\nError in function ReturnRelUrl"), std::string::npos);
}

TEST(MakeHtmlName, NamesThePageOfAnExistingFile) {
    ScriptedPlatform p;
    // Lowers bAbort, so that the check after the successful names does not see a value left by an
    // earlier test.
    ResetSharedState();
    TempDir t;
    WriteBytes(t / "games.pgn", "");
    // The page is the file's name without its extension, if it has one.
    const std::pair<std::string, std::string> names[] = {
        {"games.pgn", "games.htm"}, {"vantrel", "vantrel.htm"}, {"club.2024.PGN", "club.2024.htm"},
        {"ab.p", "ab.htm"},         {"abcd", "abcd.htm"}};
    for (const auto& [file, page] : names) {
        WriteBytes(t / file, "");
        EXPECT_EQ(MakeHtmlName(t / file), page) << file;
    }
    // A pattern is looked up in the folder and the file found gives the name. Of the files written
    // so far only games.pgn ends in ".pgn" in lower case.
    EXPECT_EQ(MakeHtmlName(t / "*.pgn"), "games.htm");
    EXPECT_FALSE(bAbort);

    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_EQ(MakeHtmlName(t / "none.pgn"), "");
    EXPECT_TRUE(bAbort);
    EXPECT_NE(p.boxes.back().text.find("\r\nError in function MakeHtmlName."), std::string::npos);
    // bAbort is shared by the whole process and would otherwise stay raised for later tests.
    ResetSharedState();
}

TEST(Switches, OnOffAndCheckBoxValues) {
    struct {
        std::string text;
        int value;
    } texts[] = {{"on", 1}, {"ON", 1}, {"off", 0}, {"", 0}, {"no", 1}};
    // Only "off" and the empty text give 0 here; another word, even "no", gives 1. The way back is
    // stricter: 1 alone becomes "on", so 2 is "off".
    for (const auto& c : texts) EXPECT_EQ(OnOffToInt(c.text), c.value) << c.text;
    EXPECT_EQ(IntToOnOff(1), "on");
    EXPECT_EQ(IntToOnOff(0), "off");
    EXPECT_EQ(IntToOnOff(2), "off");
    EXPECT_EQ(BoolToOnOff(true), "on");
    EXPECT_EQ(BoolToOnOff(false), "off");
}

TEST(GetCssUnit, FindsTheUnitRightAfterTheNumber) {
    struct {
        std::string value, unit;
    } cases[] = {
        {"12pt", "pt"}, {"1.5em", "em"}, {"50%", "%"},    {"2in", "in"},   {"-3px", "px"},
        {".5cm", "cm"}, {"4mm", "mm"},   {"1pc", "pc"},   {"thin", ""},    {"inherit", ""},
        {"12", ""},     {"medium", ""},  {"12PT", ""},    {"", ""},        {"em 12pt", ""},
    };
    // The unit must follow a number that starts the value, in lower case: "thin" and "inherit"
    // contain "in" but no number, and "em 12pt" does not start with one.
    for (const auto& c : cases) EXPECT_EQ(GetCssUnit(c.value), c.unit) << c.value;
}
