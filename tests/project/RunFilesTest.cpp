/*
 * Follows the files around a converter run: which ones are collected, copied to the HTML folder,
 * cleaned out of the PGN folder or left alone, and what leaving the program does with changed
 * projects. Most tests drive a whole preview and then compare folder contents. The magazine tests
 * instead call FindFilesBefore, write files by hand in place of a run, and call FindFilesAfter, so
 * that they control each file's time. Projects and styles are reached by position, counted from 1,
 * so the order in which a test creates them matters.
 */
#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "project/ConverterRun.h"
#include "project/PgnFiles.h"
#include "project/PreviewSave.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "styles/Styles.h"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class RunFilesTest : public ProjectTest {};

// A PGN folder that is the HTML folder: nothing is copied and nothing deleted.
TEST_F(RunFilesTest, PgnInTheHtmlFolderIsLeftAlone) {
    AddStyle("club", {"htmltype = frames"});
    pgnDir = html;
    WritePgn("games.pgn", 2);
    Create("club", {"games.pgn"});
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    // The PGN file stays in the folder beside the three frames pages and the stylesheet.
    EXPECT_EQ(HtmlFiles(), (Strings{"club.css", "games.htm", "games.pgn", "gamesb.htm", "gamesg.htm"}));
    EXPECT_EQ(sPreviewUrl, Html("games.htm"));
}

// The converter may tell or compare the PGN file's time: a run that works on
// a copy of the file (one lying in the HTML folder) gives it the file's own
// time, so its pages are those the file itself would give.
TEST_F(RunFilesTest, TheConverterSeesThePgnFilesOwnTimeWhereverTheFileLies) {
    using namespace std::chrono;
    // A fixed time long past: a copy that merely got the time of its making would print another
    // date and fail the check below.
    const auto fileTime = file_clock::from_sys(sys_days{2001y / 5 / 6} + 7h + 8min + 9s);
    const struct Case {
        const char* what;
        bool magazine;
        bool inHtml;   // the PGN file lies in the HTML folder
        std::string pgn;
    } cases[] = {
        // A magazine pair makes itself the first project: it goes first.
        {"magazine, in the HTML folder", true, true, "mag.pgn"},
        {"normal, in the PGN folder", false, false, "beside.pgn"},
        {"normal, in the HTML folder", false, true, "inhtml.pgn"},
    };
    // Written once before the loop, so it holds for all three cases.
    WriteBytes(conv + "/standin.ctl", "show pgn time\n");
    const std::string pgnFolder = pgnDir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pgnDir = c.inHtml ? html : pgnFolder;
        // Cuts off the four characters of ".pgn": "mag.pgn" gives "mag", which names both the
        // style and the page mag.htm looked for below.
        const std::string style = c.pgn.substr(0, c.pgn.size() - 4);
        AddStyle(style, {c.magazine ? "htmltype = magazine" : "htmltype = normal"});
        WritePgn(c.pgn, 2);
        // Has to follow WritePgn, since writing the file gives it a new time.
        fs::last_write_time(Pgn(c.pgn), fileTime);
        if (c.magazine) {
            AddStyle(style + "viewer", {"htmltype = magviewer"});
            CreateMagazinePair(style, style + "viewer", c.pgn);
            ProcessInSequence("magazine");
        } else {
            Create(style, {c.pgn});
            ShowInBrowser();
        }
        EXPECT_FALSE(bAbort);
        const std::string page = ReadBytes(Html(style + ".htm"));
        EXPECT_NE(page.find("<p>Games of 2001-05-06 07:08:09</p>"), std::string::npos) << page;
        EXPECT_TRUE(fs::last_write_time(Pgn(c.pgn)) == fileTime) << "the user's file keeps its time";
    }
    pgnDir = pgnFolder;
}

TEST_F(RunFilesTest, CleanUpRemovesThePagesOfEverySource) {
    AddStyle("club", {"htmltype = normal", "jsfile = on"});
    WritePgn("a.pgn", 1);
    WritePgn("b.pgn", 1);
    Create("club", {"a.pgn", "b.pgn"});
    // Leftovers of both sources. The run below converts only b.pgn, yet the pages of a.pgn must go
    // too; notes.htm matches no source and stays.
    for (const char* left : {"a.htm", "a.js", "b.htm", "notes.htm"}) WriteBytes(Pgn(left), "x");
    lActivePgn = 2;
    ShowInBrowser();
    EXPECT_FALSE(bAbort);
    for (const char* gone : {"a.htm", "a.js", "b.htm", "b.js"}) EXPECT_FALSE(fs::exists(Pgn(gone))) << gone;
    EXPECT_TRUE(fs::exists(Pgn("notes.htm")));
    // Nothing of a.pgn gets here: the planted a.htm and a.js are deleted, not published.
    EXPECT_EQ(HtmlFiles(), (Strings{"b.htm", "b.js", "club.css"}));
}

// A magazine run collects what it wrote, never the user's own files.
TEST_F(RunFilesTest, MagazineCollectsOnlyTheConvertersNewPagesAndScripts) {
    AddStyle("mag", {"htmltype = magazine", "jsfile = on"});
    AddStyle("viewer", {"htmltype = magviewer"});
    WritePgn("games.pgn", 2);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    WriteBytes(Pgn("old.htm"), "an older page");
    auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Ages what is already in the folder by an hour, so that files written later count as newer.
    for (const char* name : {"old.htm", "games.pgn", "template.htm"}) fs::last_write_time(Pgn(name), past);
    // Must come after the ageing and before the new files are written, because the files found
    // afterwards are judged against this state.
    FindFilesBefore();
    // Files the user touches during the run are newer, yet they are his.
    auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
    for (const char* name : {"games.pgn", "template.htm"}) fs::last_write_time(Pgn(name), later);
    WriteBytes(Pgn("notes.txt"), "mine");
    fs::last_write_time(Pgn("notes.txt"), later);
    WriteBytes(Pgn("games.htm"), "new page");
    WriteBytes(Pgn("games.js"), "new script");
    fs::last_write_time(Pgn("games.htm"), later);
    fs::last_write_time(Pgn("games.js"), later);
    FindFilesAfter();
    // Four files carry the later time or more, but only the page and the script that weren't there
    // before are collected; notes.txt is new too, yet is neither.
    EXPECT_EQ(PageAt(1).FilesToCopyAndKill(), (Strings{Pgn("games.htm"), Pgn("games.js")}));
    // Deletes the collected games.htm from the PGN folder, while old.htm survives although it is a
    // page as well.
    CleanSourceFolder();
    for (const char* kept : {"games.pgn", "template.htm", "notes.txt", "old.htm"}) EXPECT_TRUE(fs::exists(Pgn(kept))) << kept;
    EXPECT_FALSE(fs::exists(Pgn("games.htm")));
}

TEST_F(RunFilesTest, NewFileOfTheSameSecondIsNotCollected) {
    AddStyle("mag", {"htmltype = magazine"});
    AddStyle("viewer", {"htmltype = magviewer"});
    WritePgn("games.pgn", 2);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    // Cut down to the whole second, so that adding 900 ms below can't reach the next one. With
    // files at 12:00:05.0, the new page gets 12:00:05.9: later, but within the same second, and so
    // not collected.
    auto second = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now());
    for (const char* name : {"games.pgn", "template.htm"}) fs::last_write_time(Pgn(name), second);
    FindFilesBefore();
    WriteBytes(Pgn("games.htm"), "page");
    fs::last_write_time(Pgn("games.htm"), second + std::chrono::milliseconds(900));
    FindFilesAfter();
    EXPECT_TRUE(PageAt(1).FilesToCopyAndKill().empty());
}

TEST_F(RunFilesTest, ExitOffersEachChangedProjectAndItsStyle) {
    AddStyle("club", {"htmltype = normal"});
    AddStyle("chess", {"htmltype = normal"});
    AddStyle("cross", {"htmltype = batch", "crosslink = on"});
    WriteBytes(app / "CrossCss/cross.css", "TABLE {}\r\n");
    WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    WritePgn("a.pgn", 1);
    WritePgn("b.pgn", 1);
    Create("club", {"a.pgn"});
    Create("chess", {"b.pgn"});
    Create("cross", {"a.pgn"}, {ChooseCrossSheet("cross.css")});
    for (int i = 1; i <= 3; ++i) {
        StyleAt(i).SetCaptionName(StyleAt(i).Key() + " (" + PageAt(i).Key() + ")");
        PageAt(i).SetChanged(true);
    }
    // Leaves projects 2 and 3 changed. The active project is the unchanged first one, so the run
    // checked below shows that the exit picks the project itself.
    PageAt(1).SetChanged(false);
    lActivePage = lal = 1;
    cStyles->Add("old", "old");   // a catalogue style left with its backup
    WriteBytes(app / "Resource/old.bni", "backup");

    // The answers are set up in the order the questions come: first the page, then its style. Yes
    // leads to the single run, while No declines saving the style.
    p.ExpectBox(MsgResult::Yes, "Process and save b.htm?");
    p.ExpectBox(MsgResult::No, "Save chess style?");
    SaveOnExit();
    EXPECT_EQ(p.boxes.at(0).text, "Do you want to process and save b.htm?");
    EXPECT_EQ(p.boxes.at(1).text, "Do you want to save changes to the style chess?");
    // Stops the test unless there was exactly one run, as runs[0] is read next.
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].args.at(0), Pgn("b.pgn")) << "the second project is processed, not the active one";
    EXPECT_TRUE(fs::exists(Html("b.htm")));
    // The backup of a style that no project here uses is removed on exit as well.
    EXPECT_FALSE(fs::exists(app / "Resource/old.bni"));
}

TEST_F(RunFilesTest, ExitWithoutProjectsDoesNothing) {
    WriteBytes(app / "Resource/keep.bni", "backup");
    SaveOnExit();
    // With no project open, the exit leaves even a backup file where it is and asks nothing.
    EXPECT_TRUE(fs::exists(app / "Resource/keep.bni"));
    EXPECT_TRUE(p.boxes.empty());
}

}  // namespace
