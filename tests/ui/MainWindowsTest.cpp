/*
 * Checks the steps of making a new page, then the main window with its help, properties and about
 * windows. The new-page tests run the sequence against a fake that logs its calls, so a whole run
 * is compared as one list. Sequence and fake also talk through globals such as bAbort and
 * sReplaceLater, which is why shared state is reset before a run. The window tests use a fixture
 * whose help viewer records page addresses instead of opening them. Message boxes are scripted:
 * ExpectBox queues an answer before the action that raises the box, and p.boxes holds what was
 * shown.
 */
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "main/NewPageSequence.h"
#include "main/WindowPlacement.h"
#include "main/frmAbout.h"
#include "main/frmHelp.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "main/frmText.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Records the road's steps; the page kinds and cancels come from the test.
struct FakeSteps : NewPageSteps {
    // Window and editor entries carry the number of the active project, so the log also shows
    // which project a step acted on.
    std::vector<std::string> log;
    std::vector<std::string> kinds;   // the kind of each project made, in order
    // Project numbers count from 1 and 0 means none yet; active follows made on a new page and
    // drops by one on the step back.
    int made = 0, active = 0;
    int cancelAtPathsDialog = 0;      // 1-based showing of the paths dialog that cancels
    int pathsShown = 0;
    std::string postpone;             // what the road postpones during the viewer's stylesheet

    void NewWebPage() override {
        log.push_back("new");
        active = ++made;
    }
    // Clears the abort and creation flags but leaves made and active as they were, so after a
    // rollback active still holds the number of the dropped project.
    void TerminateWebProject() override {
        log.push_back("terminate");
        bAbort = false;
        bCreatingPage = bCreatingViewer = false;
    }
    // A cancel is reported through bAbort alone. The count is raised before it is compared, so the
    // default 0 never matches, 1 cancels the first page and 2 cancels the viewer of a magazine
    // pair.
    void ShowPathsDialog() override {
        log.push_back("paths");
        if (++pathsShown == cancelAtPathsDialog) bAbort = true;
    }
    void OpenStylesheetWindow() override { log.push_back("window " + std::to_string(active)); }
    void ProcessEvents() override {}
    // The checked at() throws when no project has been made or the test listed too few kinds,
    // instead of reading past the list.
    std::string ActiveKind() override { return kinds.at(active - 1); }
    void SwitchOnIframeCss() override {
        log.push_back("iframe");
        sReplaceLater = postpone;
    }
    void StepBackToMagazine() override {
        log.push_back("back");
        --active;
    }
    void OpenTemplateEditor() override { log.push_back("editor " + std::to_string(active)); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(MainNewPage, NormalPageOpensItsWindowAndAsksNothing) {
    ResetSharedState();
    ScriptedPlatform p;
    FakeSteps steps;
    steps.kinds = {"normal"};
    NewPageSequence(steps).Run();
    EXPECT_EQ(steps.log, (Log{"new", "paths", "window 1"}));
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_FALSE(bCreatingPage);
}

TEST(MainNewPage, CancelInTheFirstPathsDialogEndsTheRoadAtOnce) {
    ResetSharedState();
    ScriptedPlatform p;
    FakeSteps steps;
    steps.kinds = {"magazine", "magviewer"};
    steps.cancelAtPathsDialog = 1;
    NewPageSequence(steps).Run();
    // The abort is noticed before the stylesheet window opens, so neither a window nor the viewer
    // half of the pair appears in the log.
    EXPECT_EQ(steps.log, (Log{"new", "paths", "terminate"}));
    EXPECT_TRUE(p.boxes.empty());
}

TEST(MainNewPage, MagazinePairIsMadeInOrderAndTheMagazineEndsActive) {
    ResetSharedState();
    ScriptedPlatform p;
    FakeSteps steps;
    steps.kinds = {"magazine", "magviewer"};
    steps.postpone = "viewer.css";
    p.ExpectBox(MsgResult::OK, "Kordane");
    p.ExpectBox(MsgResult::OK, "Remember!");
    NewPageSequence(steps).Run();
    // The second "new" makes project 2 active, hence "window 2"; "back" lowers the number to 1, so
    // the editor opens on the magazine and not on its viewer.
    EXPECT_EQ(steps.log, (Log{"new", "paths", "window 1", "new", "iframe", "paths", "window 2", "back", "editor 1"}));
    EXPECT_EQ(steps.active, 1);
    ASSERT_EQ(p.boxes.size(), 2u);
    // The text is compared over its first 40 characters, which is why the expected string stops in
    // mid-word.
    EXPECT_EQ(p.boxes[0].text.substr(0, 40), "You can now edit the text of your html t");
    EXPECT_EQ(p.boxes[1].text,
              "Now is the time for you to save or rename viewer.css\r\nOtherwise it will be overwritten by Kordane later.");
    // The postponed name is used up by the notice; left set, it would carry over to the next page
    // made.
    EXPECT_TRUE(sReplaceLater.empty());
    EXPECT_FALSE(bCreatingPage || bCreatingViewer);
}

TEST(MainNewPage, CancelInTheViewersPathsDialogRollsBackTheViewer) {
    ResetSharedState();
    ScriptedPlatform p;
    FakeSteps steps;
    steps.kinds = {"magazine", "magviewer"};
    steps.cancelAtPathsDialog = 2;
    NewPageSequence(steps).Run();
    // The magazine's own window was opened before the cancel and is not undone. After "terminate"
    // there is no step back and no editor, and the two closing notices are not shown either.
    EXPECT_EQ(steps.log, (Log{"new", "paths", "window 1", "new", "iframe", "paths", "terminate"}));
    EXPECT_TRUE(p.boxes.empty());
}

namespace {

class MainWindows : public ::testing::Test {
protected:
    // The reset comes before the manual path and separator are set, so it cannot undo them. The
    // members below, the main window included, are already constructed when this runs.
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        sPathVanManual = "https://vantrel.example/manual/";
        sManualSep = "/";
        // An empty hook, so that whatever calls it leaves the test process running.
        window.endProgram = [] {};
        SetHelpSubjectViewer([this](const std::string& page) { shown.push_back(page); });
    }
    void TearDown() override {
        // The viewer's lambda holds a pointer to this fixture, so it has to be taken out before
        // the fixture is destroyed.
        SetHelpSubjectViewer(nullptr);
        ResetSharedState();
    }
    // Takes a position from 0 and gives nullptr both past the end of the list and for a subwindow
    // of another kind, so callers assert on the result before using it.
    frmHelp* HelpWindow(int n) {
        auto subs = window.MdiArea()->subWindowList();
        return n < subs.size() ? qobject_cast<frmHelp*>(subs[n]->widget()) : nullptr;
    }
    // Declaration order matters: the folder and the platform are built before the main window and
    // destroyed after it.
    TestAppFolder app;
    ScriptedPlatform p;
    frmMain window;
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(MainWindows, ProgramHelpShowsTheIndexSearchesAndOpensPages) {
    window.Item("mnuHelpKordane")->trigger();
    window.Item("mnuHelpKordane")->trigger();   // one window of a kind
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 1);
    frmHelp* help = HelpWindow(0);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_TRUE(sDialogMode.empty());
    EXPECT_GT(help->tvwHelp1()->topLevelItemCount(), 3);

    QTreeWidgetItem* first = help->tvwHelp1()->topLevelItem(0);
    help->tvwHelp1()->setCurrentItem(first->child(0));
    help->cmdOK_Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], app / "help/kdintro.htm");

    help->SSTab1()->setCurrentIndex(1);
    EXPECT_FALSE(help->cmdSearch()->isEnabled());
    help->txtFind()->setText("FONT");
    EXPECT_TRUE(help->cmdSearch()->isEnabled());
    help->cmdSearch_Click();
    // The upper-case "FONT" finds "Font order" and "Fonts", so the search ignores case.
    ASSERT_EQ(help->lboFound()->count(), 2);
    EXPECT_EQ(help->lboFound()->item(0)->text(), "Font order");
    EXPECT_EQ(help->lboFound()->item(1)->text(), "Fonts");
    help->lboFound()->setCurrentRow(1);
    // With the search tab in front, the same handler opens the chosen found title rather than the
    // topic picked in the tree earlier.
    help->cmdOK_Click();
    EXPECT_EQ(shown.back(), app / "help/cssfonts.htm");
    EXPECT_TRUE(p.boxes.empty());
}

// A found title, once chosen, stays chosen: neither a Ctrl+click on it nor a
// click below the titles leaves the list showing none while Show opens it.
TEST_F(MainWindows, FoundTitleShownChosenIsTheOneShowOpens) {
    window.Item("mnuHelpKordane")->trigger();
    frmHelp* help = HelpWindow(0);
    ASSERT_NE(help, nullptr);
    help->SSTab1()->setCurrentIndex(1);
    help->txtFind()->setText("FONT");
    help->cmdSearch_Click();
    QListWidget* found = help->lboFound();
    ASSERT_EQ(found->count(), 2);
    // The item rectangles are in viewport coordinates, so the clicks are sent to the viewport and
    // not to the list itself.
    QWidget* titles = found->viewport();
    const QPoint fonts = found->visualItemRect(found->item(1)).center();
    // Halfway between the last title and the lower edge: with a bottom of 35 and a height of 235,
    // y is 135. The assertion that follows stops the test if a title lies there after all.
    const QPoint below(fonts.x(), (found->visualItemRect(found->item(1)).bottom() + titles->height()) / 2);
    ASSERT_FALSE(found->indexAt(below).isValid());
    QTest::mouseClick(titles, Qt::LeftButton, Qt::NoModifier, fonts);
    // Past the double-click time, so the next click is a click of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(titles, Qt::LeftButton, Qt::ControlModifier, fonts);
    QTest::mouseClick(titles, Qt::LeftButton, Qt::NoModifier, below);
    const QList<QListWidgetItem*> chosen = found->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->text(), "Fonts");
    help->cmdOK_Click();
    EXPECT_EQ(shown, std::vector<std::string>{app / "help/cssfonts.htm"});
}

TEST_F(MainWindows, ManualPathStaysLockedUntilTheLastHelpWindowCloses) {
    window.Item("mnuHelpVantrel")->trigger();
    EXPECT_FALSE(window.Item("mnuFileVantrelManual")->isEnabled());
    window.Item("mnuHelpKordane")->trigger();
    ASSERT_EQ(window.MdiArea()->subWindowList().size(), 2);
    frmHelp* manual = HelpWindow(0);
    ASSERT_TRUE(frmHelp::ConverterHelpOpen());

    manual->tvwHelp1()->setCurrentItem(manual->tvwHelp1()->topLevelItem(0));
    manual->cmdOK_Click();
    // The address is the manual path followed by the topic's page name.
    EXPECT_EQ(shown.back(), "https://vantrel.example/manual/pages.htm");
    window.MdiArea()->subWindowList()[0]->close();
    EXPECT_FALSE(frmHelp::ConverterHelpOpen());
    // The manual's window is gone, yet the command stays locked because the program help is still
    // open.
    EXPECT_FALSE(window.Item("mnuFileVantrelManual")->isEnabled());
    // The closed window has left the list, so position 0 is now the program help.
    window.MdiArea()->subWindowList()[0]->close();
    EXPECT_TRUE(window.Item("mnuFileVantrelManual")->isEnabled());
    EXPECT_FALSE(frmHelp::ProgramHelpOpen());
}

// With no manual path set, a manual page is not opened as an address made of
// nothing: the user is told and offered the Path To Vantrel Manual command.
TEST_F(MainWindows, ManualPageWithoutAManualPathOffersToSetIt) {
    sPathVanManual.clear();
    window.Item("mnuHelpVantrel")->trigger();
    frmHelp* manual = HelpWindow(0);
    ASSERT_NE(manual, nullptr);
    manual->tvwHelp1()->setCurrentItem(manual->tvwHelp1()->topLevelItem(0));
    p.ExpectBox(MsgResult::OK, "Missing Path");
    p.ExpectBox(MsgResult::Yes, "Via Internet?");
    manual->cmdOK_Click();
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, "The path to Vantrel's manual is not set.");
    // Answering Yes fills in the path, and the page that was asked for then opens without a second
    // click.
    EXPECT_EQ(sPathVanManual, "https://vantrel.example/manual/");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "https://vantrel.example/manual/pages.htm");
}

TEST_F(MainWindows, PropertiesWindowFitsTheScreenAndFreesItsProject) {
    cWebPages = std::make_shared<WebPages>();
    WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
    lActivePage = 1;
    page.SetPropWindowVisible(true);
    {
        // The window lives in this block, so it is both closed and destroyed before the last check
        // reads the page's flag.
        frmText text(&window);
        QRect screen = window.screen()->geometry();
        // The conversion to int cuts fractions: on a 1366 by 768 screen the window is 683 wide and
        // 537 high, from 537.6.
        EXPECT_EQ(text.width(), int(screen.width() * 0.5));
        EXPECT_EQ(text.height(), int(screen.height() * 0.7));
        text.SetText("\r\nfirst\r\nsecond");
        // Each carriage return and line feed pair becomes one line break, and the empty first line
        // is kept.
        EXPECT_EQ(text.txtText()->toPlainText(), "\nfirst\nsecond");
        EXPECT_TRUE(text.txtText()->isReadOnly());
        text.show();
        text.resize(300, 200);
        // Pending resize events are handled here; the positions read next depend on them.
        QApplication::processEvents();
        QRect box = text.txtText()->geometry();
        QRect close = text.cmdClose()->geometry();
        EXPECT_GT(close.top(), box.bottom());
        EXPECT_EQ(close.right(), box.right());
        EXPECT_TRUE(text.rect().contains(close));
        text.cmdClose()->click();
    }
    EXPECT_FALSE(page.PropWindowVisible());
}

TEST_F(MainWindows, AboutBoxClosesOnEscapeAndKeepsItsSize) {
    frmAbout about(&window);
    about.show();
    QSize size = about.size();
    about.resize(size.width() + 100, size.height() + 50);
    // The attempt to grow by 100 and 50 has no effect, so the size is fixed.
    EXPECT_EQ(about.size(), size);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&about, &escape);
    EXPECT_FALSE(about.isVisible());
    about.lblUrl_Click();
    EXPECT_EQ(shown.back(), "https://kordane.example.org/");
}

TEST_F(MainWindows, ExitAsksAboutChangedStylesAndRemovesSettingsBackups) {
    cLayouts = std::make_shared<Layouts>();
    cWebPages = std::make_shared<WebPages>();
    // The qualified call picks the Add of the collection base, which takes over a layout object
    // made by the caller.
    Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), "style1");
    layout.SetKey("style1");
    cStyles = std::make_shared<Styles>();
    cStyles->Add("style1", "style1");
    WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
    page.SetLayout(&layout);
    lal = lActivePage = 1;
    page.SetChanged(true);
    // Both files are planted so that there is a backup for the exit to remove.
    WriteBytes(app / "Resource/style1.bni", "%\r\n");
    WriteBytes(app / "Resource/style1.ini", "%\r\n");

    p.ExpectBox(MsgResult::No, "Save style1 style?");
    window.show();
    window.close();
    // Later boxes are allowed, as the style question is the one examined; the assertion also keeps
    // boxes[0] from being read on an empty list.
    ASSERT_GE(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Do you want to save changes to the style style1?");
    // The backup is removed even though the user answered No to saving.
    EXPECT_FALSE(std::filesystem::exists(app / "Resource/style1.bni"));
    EXPECT_TRUE(std::filesystem::exists(app / "Resource/kordane.cfg"));
}
