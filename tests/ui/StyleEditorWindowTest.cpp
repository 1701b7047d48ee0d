/*
 * Drives the stylesheet window inside a real MDI area and checks that its selector trees, font
 * list and buttons agree with the project's rules and with the CSS text window. A test first adds
 * a project, then opens its window, then selects tree nodes, clicks buttons or sends keys. The
 * results are read from the sheet itself, from shared globals such as lAS, lal and lActivePage,
 * and from the text in the floating window. Because the globals, the service hooks and the
 * floating window outlive a single test, set-up and tear-down reset the hooks and delete the
 * floating window.
 */
#include "StyleEditorFixture.h"
#include "common/PgnTextServices.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <QPointer>
#include <QThread>

namespace {

class PgnTextWindowTest : public StyleEditorTest {
protected:
    void SetUp() override {
        StyleEditorTest::SetUp();
        // A CSS text window left loaded would carry its text into this test. With none loaded the
        // pointer is null and the delete does nothing.
        delete CssFloatLoaded();
        p.appPath = "/app";
        main.setCentralWidget(area);
        // The fresh object has to come before the two hooks, because assigning it later would wipe
        // them.
        pgnTextServices() = PgnTextServices();
        pgnTextServices().updateMenu = [] {};
        pgnTextServices().showHelpSubject = [this](const std::string& path) { help.push_back(path); };
    }
    void TearDown() override {
        bAppClosing = true;   // windows left open close without questions
        main.close();
        delete CssFloatLoaded();
        // The help hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        pgnTextServices() = PgnTextServices();
        StyleEditorTest::TearDown();
    }

    // Opens the active project's window as the main window does.
    frmPgnText* OpenWindow() {
        // The caption comes from the active project, so a test calls this right after AddProject,
        // before another project becomes active. Open() wraps the window in a sub-window of the
        // area, which the tests reach through parentWidget().
        auto* window = new frmPgnText();
        window->Open(area);
        window->SetCaption(Active().CaptionName());
        // The list holds a plain pointer, so a test that destroys the window has to clear the list
        // itself.
        p.windows.push_back(window);
        return window;
    }

    // Walks all levels from the top down and returns the first item whose first column equals the
    // text exactly, letter case included, or null when there is none.
    static QTreeWidgetItem* ItemWithText(QTreeWidget* tree, const QString& text) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }
    // Counts the root and all nested items, also those under collapsed nodes, where
    // topLevelItemCount() gives the roots alone.
    static int ItemCount(QTreeWidget* tree) {
        int n = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) ++n;
        return n;
    }
    // sendEvent() delivers at once and needs no keyboard focus, so the window's handler has
    // finished when this returns.
    static void Release(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // With no CSS text window loaded this gives an empty string, so a check on the text fails
    // instead of following a null pointer.
    static std::string BarText() { return CssFloatLoaded() ? CssFloatLoaded()->CssText() : std::string(); }

    QMainWindow main;
    // Created without a parent; setCentralWidget() in SetUp hands it to main, which deletes it.
    QMdiArea* area = new QMdiArea;
    std::vector<std::string> help;
};

// The tests look for this heading plus a selector with rfind(..., 0). Searching backwards from
// position 0 can match only at the very start, so the comparison is a prefix test and leaves the
// declarations that follow open.
const std::string kHeading = "Properties of the selected CSS item:\r\n\r\n";

}  // namespace

TEST_F(PgnTextWindowTest, OpeningShowsThePageTreeAndTheBodyRule) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    layout.Ini1().SetGameInfoMode(1);
    frmPgnText* w = OpenWindow();
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(w->tvwSelectors->topLevelItemCount(), 1);
    // BODY itself and the extra H1 rule are two of these 34 nodes.
    EXPECT_EQ(ItemCount(w->tvwSelectors), 34);
    QTreeWidgetItem* body = w->tvwSelectors->topLevelItem(0);
    EXPECT_EQ(body->text(0), "BODY");
    EXPECT_TRUE(body->isExpanded());
    EXPECT_EQ(w->tvwSelectors->currentItem(), body);
    EXPECT_EQ(body->child(body->childCount() - 1)->text(0), "H1");
    // isHidden() reports a control hidden on its own account. isVisible() would be false for shown
    // controls too, since main is not on show in this test.
    EXPECT_TRUE(w->cmdRemoveSelector->isHidden());
    EXPECT_TRUE(w->tvwCross->isHidden());
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_EQ(BarText().rfind(kHeading + "BODY", 0), 0u);
    EXPECT_EQ(sPreviewUrl, "/app/help/kdintro.htm");
    EXPECT_EQ(lBodyIndex, PositionOf(*layout.StyleSheet(), "BODY"));
    EXPECT_FALSE(layout.StyleSheet()->NewCss().empty());
    // The project's caption is written "style (WebPage 1)", so finding it in capitals shows that
    // the look-up ignores letter case.
    EXPECT_EQ(FindWindow<StyleSheetWindow>("STYLE (WEBPAGE 1)", true), w);
}

TEST_F(PgnTextWindowTest, ClickingNodesSelectsRulesAndRemoveDropsExtraOnes) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    frmPgnText* w = OpenWindow();
    // Some nodes carry a description instead of a selector; this one stands for the rule .pt.
    w->tvwSelectors->setCurrentItem(ItemWithText(w->tvwSelectors, "Move text below board"));
    EXPECT_EQ(lAS, PositionOf(*layout.StyleSheet(), ".pt"));
    EXPECT_EQ(BarText().rfind(kHeading + ".pt", 0), 0u);
    EXPECT_TRUE(w->cmdRemoveSelector->isHidden());

    w->tvwSelectors->setCurrentItem(ItemWithText(w->tvwSelectors, "H1"));
    // click() also works on a hidden button, so the button's visibility has to be checked
    // separately first.
    ASSERT_FALSE(w->cmdRemoveSelector->isHidden());
    w->cmdRemoveSelector->click();
    // PositionOf() gives 0 for a selector that the sheet does not hold.
    EXPECT_EQ(PositionOf(*layout.StyleSheet(), "H1"), 0);
    EXPECT_EQ(ItemWithText(w->tvwSelectors, "H1"), nullptr);
    EXPECT_EQ(w->tvwSelectors->currentItem()->text(0), "BODY");
    EXPECT_TRUE(w->cmdRemoveSelector->isHidden());
    EXPECT_TRUE(layout.StyleSheet()->Changed());
}

TEST_F(PgnTextWindowTest, AddPutsTheNewSelectorIntoTheTree) {
    AddProject("style", "normal");
    frmPgnText* w = OpenWindow();
    // The answer must be queued before the click, because the prompt for the selector is answered
    // while click() runs.
    p.QueueInput("P.note");
    w->cmdNewSelector->click();
    QTreeWidgetItem* added = ItemWithText(w->tvwSelectors, "P.note");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent()->text(0), "BODY");
    w->tvwSelectors->setCurrentItem(added);
    EXPECT_EQ(BarText().rfind(kHeading + "P.note", 0), 0u);
    EXPECT_FALSE(w->cmdRemoveSelector->isHidden());
}

TEST_F(PgnTextWindowTest, SecondTreeComesAndGoesThroughTheInterface) {
    Layout& layout = AddProject("style", "batch");
    AddCrossStyle(layout);
    frmPgnText* w = OpenWindow();
    // The second tree is built and hidden through the StyleSheetWindow interface found by caption,
    // and the checks on w show that both pointers mean the same window.
    StyleSheetWindow* window = FindWindow<StyleSheetWindow>(layout.CaptionName(), true);
    ASSERT_EQ(window, w);
    window->InitCrossTree();
    EXPECT_FALSE(w->tvwCross->isHidden());
    EXPECT_FALSE(w->cmdNewCross->isHidden());
    EXPECT_TRUE(w->cmdRemoveCross->isHidden());
    EXPECT_EQ(ItemCount(w->tvwCross), 12);
    EXPECT_EQ(w->Label2->text().toStdString(),
              "Selectors in crosstable stylesheet, cross1.css. Selected items are formatted from the Css "
              "Format menu.");
    w->tvwCross->setCurrentItem(ItemWithText(w->tvwCross, "Player elo"));
    EXPECT_EQ(Page().ActiveSheet(), "cross");
    EXPECT_EQ(BarText().rfind(kHeading + ".pelo", 0), 0u);

    window->HideCrossTree();
    EXPECT_TRUE(w->tvwCross->isHidden());
    EXPECT_TRUE(w->Label2->isHidden());
    EXPECT_TRUE(w->cmdNewCross->isHidden());
    // Selecting in the second tree had made "cross" the active sheet. Hiding the tree must give
    // the role back to "page", or the active sheet would be one with no tree on show.
    EXPECT_EQ(Page().ActiveSheet(), "page");
}

TEST_F(PgnTextWindowTest, FontButtonsAndKeysWorkOnTheList) {
    Layout& layout = AddProject("style", "normal");
    layout.StyleSheet()->Item(".pt").SetFontFamily(FontList{"A", "B", "C"});
    // Clears the marks left by setting the fonts, so that layout.Changed() below speaks for the
    // window's own edits.
    ClearMarks();
    frmPgnText* w = OpenWindow();
    w->tvwSelectors->setCurrentItem(ItemWithText(w->tvwSelectors, "Move text below board"));
    ASSERT_EQ(w->lboFontFamily->count(), 3);
    // Row 1 is B. The first order button moves it up, turning A, B, C into B, A, C, and the
    // selection follows it to row 0. The Delete key below therefore removes B and leaves A, C.
    w->lboFontFamily->setCurrentRow(1);
    w->cmdFontOrder[0]->click();
    EXPECT_EQ(w->lboFontFamily->item(0)->text(), "B");
    EXPECT_EQ(w->lboFontFamily->currentRow(), 0);
    EXPECT_EQ(*layout.StyleSheet()->Item(".pt").FontFamily(), (FontList{"B", "A", "C"}));
    EXPECT_NE(BarText().find("B"), std::string::npos);

    Release(w->lboFontFamily, Qt::Key_Delete);
    EXPECT_EQ(*layout.StyleSheet()->Item(".pt").FontFamily(), (FontList{"A", "C"}));
    EXPECT_EQ(w->lboFontFamily->count(), 2);
    EXPECT_TRUE(layout.Changed());

    // Each release adds one entry to help, so the expected list also fixes the order of the three.
    Release(w->lboFontFamily, Qt::Key_F1);
    Release(w->tvwSelectors, Qt::Key_F1);
    Release(w->cmdNewSelector, Qt::Key_F1);
    EXPECT_EQ(help, (std::vector<std::string>{"/app/help/project.htm#fontfamily",
                                              "/app/help/stylesheets.htm#page", "/app/help/project.htm#add"}));
}

TEST_F(PgnTextWindowTest, DialogsRefreshTheFontListAndCssTextByName) {
    Layout& layout = AddProject("style", "normal");
    frmPgnText* w = OpenWindow();
    // The rule is changed directly on the sheet through this reference, past the window's own
    // controls. The two interface calls below then have to bring the font list and the CSS text up
    // to date for BODY, the rule selected at opening.
    CssBlock& body = layout.StyleSheet()->Item("BODY");
    body.SetColor("#123456");
    body.SetFontFamily(FontList{"Verdana", "Arial"});
    StyleSheetWindow* window = FindWindow<StyleSheetWindow>(layout.CaptionName(), true);
    ASSERT_NE(window, nullptr);
    window->DisplaySelectorFonts();
    window->UpdateCssToolBar();
    ASSERT_EQ(w->lboFontFamily->count(), 2);
    EXPECT_EQ(w->lboFontFamily->item(0)->text(), "Verdana");
    EXPECT_NE(BarText().find("#123456"), std::string::npos);
    EXPECT_FALSE(CssFloat().isVisible());
}

TEST_F(PgnTextWindowTest, ActivatingAWindowMakesItsProjectActive) {
    main.show();
    AddProject("first", "normal");
    frmPgnText* first = OpenWindow();
    AddProject("second", "normal");
    frmPgnText* second = OpenWindow();
    // Set to the first project's number so that the 2 expected below has to come from the window's
    // activation and not from AddProject.
    lal = lActivePage = 1;
    QApplication::processEvents();
    // The new window is active once its caption is set.
    EXPECT_EQ(lal, 2);
    EXPECT_EQ(lActivePage, 2);

    // The cast must find the sub-window around the form; a null here would deactivate all
    // sub-windows instead of switching.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(lal, 1);
    EXPECT_EQ(lActivePage, 1);
    EXPECT_EQ(first->Label1->text().toStdString(),
              "Selectors in game page stylesheet, first.css. Selected items are formatted from the Css "
              "Format menu.");
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(lal, 2);
    EXPECT_EQ(lActivePage, 2);
    EXPECT_TRUE(p.boxes.empty());
}

// Handing the activation from one stylesheet window to another leaves the
// CSS text window up: a hide and a show within milliseconds could leave it
// unmapped by the window manager. Moving to the main window alone hides it.
TEST_F(PgnTextWindowTest, HandingTheActivationOnKeepsTheCssTextWindowUp) {
    // Counts hides as they happen, since a hide followed at once by a show would not be seen by
    // asking isVisible() afterwards. Returning false lets the events pass on to the window.
    struct HideCount : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) ++hides;
            return false;
        }
    } count;
    // Thirty rounds with 10 ms between them give timers and late window system events about 300 ms
    // to arrive, where a single processEvents() handles just what is already waiting.
    auto settle = [] {
        for (int i = 0; i < 30; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
    };
    main.show();
    bCssBarVisible = true;
    AddProject("first", "normal");
    frmPgnText* first = OpenWindow();
    AddProject("second", "normal");
    frmPgnText* second = OpenWindow();
    settle();
    ASSERT_TRUE(CssFloat().isVisible());
    // Installed only after the windows have settled, so hides during opening are not counted.
    CssFloat().installEventFilter(&count);
    // The second window was opened last and is active, so first, second, first makes three real
    // changes of activation.
    for (frmPgnText* w : {first, second, first}) {
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        settle();
    }
    EXPECT_EQ(count.hides, 0);
    EXPECT_TRUE(CssFloat().isVisible());

    // Null leaves no sub-window active, which is the one case here that must hide the CSS text
    // window.
    area->setActiveSubWindow(nullptr);
    settle();
    EXPECT_EQ(count.hides, 1);
    EXPECT_FALSE(CssFloat().isVisible());
    EXPECT_TRUE(bCssBarVisible) << "hidden while no stylesheet window is active, still switched on";
}

TEST_F(PgnTextWindowTest, ClosingAsksAndEndsTheProjectOrStaysOnCancel) {
    AddProject("style", "normal");
    frmPgnText* w = OpenWindow();
    // A QPointer turns null when its object is destroyed, so it can be asked afterwards whether
    // the sub-window is gone.
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    Page().SetChanged(true);
    p.ExpectBox(MsgResult::Cancel, "Process And Save style (WebPage 1)?");
    sub->close();
    EXPECT_EQ(cWebPages->Count(), 1);
    ASSERT_FALSE(sub.isNull());

    p.ExpectBox(MsgResult::No, "Process And Save style (WebPage 1)?");
    bCssBarVisible = true;
    w->CloseWindow();
    // The closed window is about to be deleted, so its pointer must leave the list first.
    p.windows.clear();
    // deleteLater() requests are not carried out by a plain processEvents() here, so they are sent
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(cWebPages->Count(), 0);
    EXPECT_EQ(cLayouts->Count(), 0);
    EXPECT_TRUE(bCssBarVisible) << "hidden, still switched on for the next project";
    EXPECT_FALSE(CssFloat().isVisible());
}

namespace {

// Two projects whose second tree shows the crosstable stylesheet (true) or
// the I-frame stylesheet (false).
class SecondTreeSwitchTest : public PgnTextWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    // The extra rules go into the second sheet before its tree is built, so that they get nodes.
    // Both kinds of sheet appear in the same widget, tvwCross, which lets one test body serve both
    // parameters.
    frmPgnText* OpenWithSecondSheet(const std::string& key, const std::vector<std::string>& extraRules) {
        const bool cross = GetParam();
        Layout& layout = AddProject(key, cross ? "batch" : "iframe");
        cross ? AddCrossStyle(layout, extraRules) : AddIframe(layout, extraRules);
        frmPgnText* w = OpenWindow();
        cross ? w->InitCrossTree() : w->InitIframeTree();
        return w;
    }
    void Activate(frmPgnText* w) {
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        QApplication::processEvents();
    }
};

}  // namespace

// Each project's window keeps its own selection in its second tree: going
// from one project to the other, the CSS text window shows the rule the
// shown window has selected there, whatever the other window selected in its
// own, and no error comes.
TEST_P(SecondTreeSwitchTest, SwitchingProjectsShowsTheShownWindowsSecondSheetRule) {
    main.show();
    frmPgnText* few = OpenWithSecondSheet("few", {});
    // With three rules more than the other project, a position remembered from this sheet may lie
    // past the end of the other one.
    frmPgnText* many = OpenWithSecondSheet("many", {".mine1", ".mine2", ".mine3"});
    QApplication::processEvents();

    Activate(few);
    QTreeWidgetItem* fewNode = few->tvwCross->topLevelItem(0);
    ASSERT_TRUE(fewNode);
    few->tvwCross->setCurrentItem(fewNode);
    const std::string fewText = BarText();
    ASSERT_EQ(fewText.rfind(kHeading + fewNode->text(0).toStdString(), 0), 0u) << fewText;

    Activate(many);
    many->tvwCross->setCurrentItem(ItemWithText(many->tvwCross, ".mine3"));
    ASSERT_EQ(BarText().rfind(kHeading + ".mine3", 0), 0u) << BarText();

    Activate(few);
    // Compares the whole text, not just its start, so the declarations must come back unchanged as
    // well.
    EXPECT_EQ(fewText, BarText());
    Activate(many);
    EXPECT_EQ(BarText().rfind(kHeading + ".mine3", 0), 0u) << BarText();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(p.boxes.empty()) << p.boxes.front().title << ": " << p.boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SecondTreeSwitchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Crosstable" : "Iframe"; });
