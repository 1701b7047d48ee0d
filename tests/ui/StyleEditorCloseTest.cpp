/*
 * Checks what closing a project window does to the shared project state: the page and layout
 * collections, the active indexes and the magazine pair flags. A test builds projects with
 * AddProject, queues the expected answers to message boxes in p, and runs the close by window
 * caption. The fixture's callbacks record which surrounding windows the close touches, so a test
 * can compare boxes, callbacks and remaining projects. Queued answers must be in place before Run,
 * because the questions come up inside it.
 */
#include "StyleEditorFixture.h"
#include "TestAppFolder.h"
#include "project/PgnFiles.h"
#include "project/PreviewSave.h"
#include "styleeditor/rules/ProjectWindowClose.h"

#include <set>

namespace {

// This class has no SetUp of its own, so a test that calls SetUp() again inside a loop still finds
// the old entries in calls and keepPgnEditor. Loops that count callbacks clear calls themselves.
class ProjectWindowCloseTest : public StyleEditorTest {
protected:
    // One entry per callback in the order of the calls; some tests compare the whole sequence, so
    // renaming an entry or adding one changes their result.
    std::vector<std::string> calls;
    std::set<std::string> keepPgnEditor;   // editors whose user cancels the close

    // Builds a fresh object at each call, with callbacks bound to this fixture. A callback a test
    // sets on its own copy is therefore not present in the nested close that unloadMagPartner
    // starts.
    ProjectWindowClose Closing() {
        ProjectWindowClose closing;
        // The request is recorded before it is answered, so a refused unload appears in calls too.
        // False means the editor stays open.
        closing.unloadPgnEditor = [this](const std::string& key) {
            calls.push_back("pgn editor " + key);
            return keepPgnEditor.count(key) == 0;
        };
        closing.hideCssBar = [this] { calls.push_back("hide css bar"); };
        closing.unloadPreview = [this] { calls.push_back("unload preview"); };
        closing.updateMenu = [this] { calls.push_back("update menu"); };
        // As the partner closing does: closes the window of the style left
        // over from the pair, whose close then ends the pair.
        closing.unloadMagPartner = [this] {
            calls.push_back("mag partner");
            // Ends the recursion: with both flags set, or no layout left, nothing more is closed.
            // The collections count from 1, so after the first window of a pair has gone, its
            // partner is Item(1).
            if (!(bMagClosed && bViewerClosed) && cLayouts->Count() > 0)
                Closing().Run(cLayouts->Item(1).CaptionName());
            bMagClosed = bViewerClosed = false;
        };
        return closing;
    }

    // Takes the position in cWebPages, counted from 1, and goes through the page's own layout, so
    // it does not depend on which project is active.
    static std::string Caption(int page) { return cWebPages->Item(page).Layout()->CaptionName(); }
};

}  // namespace

TEST_F(ProjectWindowCloseTest, SavedProjectClosesSilentlyAndLastOneTakesTheToolWindows) {
    AddProject("style", "normal");
    Page().SetPgnEditorOpen(true);
    bCssBarLoaded = bCssBarVisible = bHtmPreviewLoaded = true;
    // The caption differs in case from the form the other tests show, "mag (WebPage 1)": the
    // lookup ignores case.
    EXPECT_TRUE(Closing().Run("STYLE (webpage 1)"));
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(cWebPages->Count(), 0);
    EXPECT_EQ(cLayouts->Count(), 0);
    // Zero stands for no active project, as positions start at 1.
    EXPECT_EQ(lActivePage, 0);
    EXPECT_EQ(lal, 0);
    EXPECT_TRUE(bCssBarVisible) << "hidden, still switched on for the next project";
    EXPECT_TRUE(bHtmPreviewUnload);
    // The order matters here: the PGN editor goes first, since its user can still stop the close,
    // and the menu is updated last.
    EXPECT_EQ(calls, (std::vector<std::string>{"pgn editor WebPage 1", "hide css bar", "unload preview",
                                                "update menu"}));
    EXPECT_EQ(p.busyCount, 0);
}

TEST_F(ProjectWindowCloseTest, CancelKeepsTheWindowAndAsksNothingMore) {
    Layout& layout = AddProject("mag", "magazine");
    Page().SetChanged(true);
    // Page and style both have changes, yet only one answer is queued: Cancel at the page question
    // must end the close before the style question.
    layout.SetChanged(true);
    Page().SetChanged(true);
    p.ExpectBox(MsgResult::Cancel, "Process And Save mag (WebPage 1)?");
    EXPECT_FALSE(Closing().Run(layout.CaptionName()));
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Do you want to process and save the webpage files before leaving?");
    EXPECT_EQ(p.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(cWebPages->Count(), 1);
    EXPECT_EQ(cLayouts->Count(), 1);
    EXPECT_FALSE(bMagClosed);
    EXPECT_FALSE(bViewerClosed);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(p.busyCount, 0);
}

TEST_F(ProjectWindowCloseTest, StyleQuestionSavesOrRestoresTheSettings) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        // The framework runs SetUp once per test, so each further answer needs its own call to
        // start from fresh projects.
        SetUp();
        TestAppFolder app;
        p.appPath = app.Path();
        WriteBytes(app / "Resource/style.ini", "edited");
        // The .bni file is the copy that No puts back: style.ini goes from "edited" to "original".
        // Yes writes the layout's settings instead, so "flags" turns up in the file.
        WriteBytes(app / "Resource/style.bni", "original");
        Layout& layout = AddProject("style", "normal");
        layout.Ini2().SetFlags("on");   // a real change of the style
        Page().SetSaved(true);
        p.ExpectBox(answer, "Save Style?");
        EXPECT_TRUE(Closing().Run(layout.CaptionName()));
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].text, "Do you want to save changes to style?");
        const std::string ini = ReadBytes(app / "Resource/style.ini");
        if (answer == MsgResult::Yes)
            EXPECT_NE(ini.find("flags"), std::string::npos) << ini;
        else
            EXPECT_EQ(ini, "original");
        EXPECT_EQ(cLayouts->Count(), 0);
        p.boxes.clear();
    }
}

TEST_F(ProjectWindowCloseTest, ClosingAnotherProjectMakesItActiveAndLeavesTheLastActive) {
    AddProject("first", "normal");
    AddProject("second", "normal");
    AddProject("third", "normal");
    cWebPages->Item(1).SetChanged(true);
    const std::string caption = "FIRST (WEBPAGE 1)";
    // The box title repeats the caption as the caller wrote it, here in capitals.
    p.ExpectBox(MsgResult::No, "Process And Save " + caption + "?");
    EXPECT_TRUE(Closing().Run(caption));
    ASSERT_EQ(cWebPages->Count(), 2);
    // Keys stay with their projects while positions move up: "WebPage 2" is now item 1, and the
    // third project, once at 3, is at 2.
    EXPECT_EQ(cWebPages->Item(1).Key(), "WebPage 2");
    EXPECT_EQ(cLayouts->Item(1).Key(), "second");
    EXPECT_EQ(lActivePage, 2);
    EXPECT_EQ(cLayouts->Item(lal).Key(), "third");
    EXPECT_EQ(calls, std::vector<std::string>{"update menu"});
}

// The first of three projects, changed, is closed by its window or at exit
// while the third is the active one; Yes to processing it, and the save stops
// at its one box (here its folders are not usable). The project stays open,
// still changed, nothing more is asked about it (no style question), the
// exit stops, and the third project is the active one again.
TEST_F(ProjectWindowCloseTest, AProcessAndSaveThatStopsKeepsTheProjectOpen) {
    // The two ways to the same failed save; exit chooses SaveOnExit over Run, and each asks under
    // its own title.
    struct Road {
        const char* name;
        bool exit;
        const char* question;
    };
    for (const Road& road : {Road{"its window", false, "Process And Save first (WebPage 1)?"},
                             Road{"the exit", true, "Process and save games.htm?"}}) {
        SCOPED_TRACE(road.name);
        SetUp();
        AddProject("first", "normal");
        auto sources = std::make_unique<PgnFiles>();
        // The exit question names this first HTML page, not the window caption.
        sources->Add("games.pgn", "games.pgn").SetHtmlFirstPage("games.htm");
        Page().SetPgnFiles(std::move(sources));
        AddProject("second", "normal");
        AddProject("third", "normal");
        cWebPages->Item(1).SetChanged(true);
        cLayouts->Item(1).SetChanged(true);
        p.ExpectBox(MsgResult::Yes, road.question);
        p.ExpectBox(MsgResult::OK, "Missing Html Directory");
        if (road.exit) {
            bAppClosing = true;
            EXPECT_FALSE(SaveOnExit());
        } else {
            EXPECT_FALSE(Closing().Run(cLayouts->Item(1).CaptionName()));
        }
        // The process question and the directory message; a third box would be the style question.
        EXPECT_EQ(p.boxes.size(), 2u);
        EXPECT_EQ(cWebPages->Count(), 3);
        EXPECT_EQ(cLayouts->Count(), 3);
        EXPECT_TRUE(cWebPages->Item(1).Changed());
        EXPECT_EQ(lActivePage, 3);
        EXPECT_EQ(lal, 3);
        EXPECT_FALSE(bMagClosed || bViewerClosed);
        EXPECT_FALSE(bAbort) << "the failure outlived its road";
        EXPECT_TRUE(calls.empty());
        // While this flag is set a close asks nothing, so it must not carry over into later
        // closes.
        bAppClosing = false;
        p.boxes.clear();
    }
}

TEST_F(ProjectWindowCloseTest, ExitAndProjectCreationCloseWithoutQuestions) {
    struct Case {
        const char* name;
        bool* flag;
    };
    for (const Case& c : {Case{"exit", &bAppClosing}, Case{"creating", &bCreatingPage}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddProject("style", "magazine");
        Page().SetChanged(true);
        *c.flag = true;
        EXPECT_TRUE(Closing().Run(Active().CaptionName()));
        EXPECT_TRUE(p.boxes.empty());
        // Run allows the close but removes nothing: the page stays in the collection and no
        // callback runs.
        EXPECT_EQ(cWebPages->Count(), 1);
        EXPECT_FALSE(bMagClosed);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ProjectWindowCloseTest, MagazinePairClosesTogetherWithThePairQuestions) {
    struct Case {
        // Also the position in cWebPages, since the magazine is added first.
        int closedFirst;   // 1 the magazine, 2 its game viewer
        const char* firstTitle;
        const char* secondTitle;
    };
    const Case cases[] = {
        {1, "Process And Save mag (WebPage 1)?", "Process And Save the Game Viewer?"},
        {2, "Process And Save view (WebPage 2)?", "Process And Save Webpage games.htm?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedFirst);
        SetUp();
        calls.clear();
        AddProject("mag", "magazine");
        auto sources = std::make_unique<PgnFiles>();
        sources->Add("games.pgn", "games.pgn").SetHtmlFirstPage("games.htm");
        Page().SetPgnFiles(std::move(sources));
        Page().SetPgnEditorOpen(true);
        AddProject("view", "magviewer");
        Page().SetPgnEditorOpen(true);
        cWebPages->Item(1).SetChanged(true);
        cWebPages->Item(2).SetChanged(true);
        p.ExpectBox(MsgResult::No, c.firstTitle);
        p.ExpectBox(MsgResult::No, c.secondTitle);
        // A single Run closes both windows: unloadMagPartner runs the close of the one left over,
        // which asks the second question.
        EXPECT_TRUE(Closing().Run(Caption(c.closedFirst)));
        ASSERT_EQ(p.boxes.size(), 2u);
        EXPECT_EQ(p.boxes[0].buttons, MsgButtons::YesNoCancel);
        // No Cancel here: the first window has already closed, so the pair can no longer be kept.
        EXPECT_EQ(p.boxes[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(cWebPages->Count(), 0);
        EXPECT_EQ(cLayouts->Count(), 0);
        EXPECT_FALSE(bMagClosed);
        EXPECT_FALSE(bViewerClosed);
        // The viewer has no PGN editor of its own to close.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "pgn editor WebPage 1"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "pgn editor WebPage 2"), 0);
        p.boxes.clear();
    }
}

TEST_F(ProjectWindowCloseTest, EitherWindowOfAMagazinePairSettlesTheTemplateFirstAndItsCancelKeepsBoth) {
    for (int closed : {1, 2}) {
        SCOPED_TRACE(closed);
        SetUp();
        calls.clear();
        AddProject("mag", "magazine");
        AddProject("view", "magviewer");
        std::vector<std::string> asked;
        bool answer = false;
        ProjectWindowClose closing = Closing();
        // Captures answer by reference, so the same object refuses in the first Run and agrees in
        // the second.
        closing.querySaveTemplate = [&](const std::string& key) {
            asked.push_back(key);
            return answer;
        };
        lal = lActivePage = closed;
        EXPECT_FALSE(closing.Run(Caption(closed)));
        // The template question carries the magazine's key even when the viewer, WebPage 2, is the
        // window being closed.
        EXPECT_EQ(asked, std::vector<std::string>{"WebPage 1"});
        EXPECT_EQ(cWebPages->Count(), 2);
        EXPECT_FALSE(bMagClosed || bViewerClosed);

        answer = true;
        EXPECT_TRUE(closing.Run(Caption(closed)));
        EXPECT_EQ(asked.front(), "WebPage 1");
        EXPECT_EQ(cWebPages->Count(), 0);
    }
}

TEST_F(ProjectWindowCloseTest, AnEditorKeptOpenByItsUserKeepsTheProjectOpen) {
    Layout& layout = AddProject("mag", "magazine");
    Page().SetPgnEditorOpen(true);
    Page().SetChanged(true);
    keepPgnEditor.insert("WebPage 1");
    EXPECT_FALSE(Closing().Run(layout.CaptionName()));
    // The page is changed, yet no box appears: the editor's refusal comes before the save
    // question.
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(cWebPages->Count(), 1);
    EXPECT_FALSE(bMagClosed);
}
