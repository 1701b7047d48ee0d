#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"
#include "styleeditor/frmCssFloat.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <string>
#include <vector>

namespace {

// Opens View from the menu bar with Alt+V, as the user does, and reads the
// item's mark in the open menu.
bool MarkShown(EndToEndProgram& program, const char* item) {
    auto* view = program.Window().findChild<QMenu*>("mnuView");
    program.Press(QKeySequence("Alt+V"));
    if (!PumpUntil([view] { return view->isVisible(); }, 30)) {
        ADD_FAILURE() << "Alt+V did not open the View menu";
        return false;
    }
    const bool checked = program.Command(item).isChecked();
    view->hide();
    PumpUntil([view] { return !view->isVisible(); }, 30);
    return checked;
}

bool CssTextShown() { return CssFloatLoaded() && CssFloatLoaded()->isVisible(); }

QMdiSubWindow* ProjectWindow(EndToEndProgram& program, const std::string& caption) {
    for (QMdiSubWindow* sub : program.Window().MdiArea()->subWindowList())
        if (sub->windowTitle().toStdString() == caption) return sub;
    ADD_FAILURE() << "no window " << caption;
    return nullptr;
}

// The user's view of the CSS text window right now: the window on screen
// and the mark of View > Css Text Window agree, and both are as expected.
void ExpectCssText(EndToEndProgram& program, bool shown, const char* road) {
    SCOPED_TRACE(road);
    PumpUntil([shown] { return CssTextShown() == shown; }, 30);
    EXPECT_EQ(shown, CssTextShown());
    EXPECT_EQ(shown, MarkShown(program, "mnuViewCssTextWindow"));
}

class ViewMenuMarks : public EndToEndRoad {
protected:
    // A new page of the "normal" style, or of another style list choice
    // (a style is open only once).
    void NewPage(EndToEndProgram& program, const std::vector<std::string>& styleList = {"normal"}) {
        NewPageOfWholeFile(program, styleList);
        Pump(100);
    }
};

}  // namespace

// On a first start the CSS text window is switched on; from then on the mark
// of View > Css Text Window says whether the window is on, whichever way it
// was switched and whichever project window is active.
TEST_F(ViewMenuMarks, CssTextWindowMarkFollowsTheWindow) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPage(program);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    ExpectCssText(program, true, "new webpage after the first start");

    CssFloatLoaded()->close();
    ExpectCssText(program, false, "closed by its close button");
    program.Command("mnuViewCssTextWindow").trigger();
    ExpectCssText(program, true, "switched on from the menu");
    program.Command("mnuViewCssTextWindow").trigger();
    ExpectCssText(program, false, "switched off from the menu");

    NewPage(program, {"crosstable", "classic.css"});
    ASSERT_EQ(2, cWebPages->Count());
    ExpectCssText(program, false, "a second project while switched off");
    program.Command("mnuViewCssTextWindow").trigger();
    program.Window().MdiArea()->setActiveSubWindow(ProjectWindow(program, "normal (WebPage 1)"));
    Pump(100);
    ExpectCssText(program, true, "switched on, then the first project's window made active");

    // Closing both projects hides the window; the next project brings it back
    // because it is still switched on.
    for (const char* caption : {"crosstable (WebPage 2)", "normal (WebPage 1)"}) {
        program.Window().MdiArea()->setActiveSubWindow(ProjectWindow(program, caption));
        Pump(100);
        platform_->ExpectBox(std::string("Process And Save ") + caption + "?", MsgResult::No);
        platform_->ExpectBox("Save Style?", MsgResult::No);
        program.Command("mnuFileClose").trigger();
        Pump(100);
    }
    ASSERT_EQ(0, cWebPages->Count());
    EXPECT_FALSE(CssTextShown());
    EXPECT_TRUE(MarkShown(program, "mnuViewCssTextWindow")) << "switched on, for the next project";
    NewPage(program);
    ExpectCssText(program, true, "a new project after the last one closed");

    platform_->ExpectBox("Process and save club.htm?", MsgResult::No);
    platform_->ExpectBox("Save normal style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
}

// The toolbar hidden from the main window's context menu unmarks View > Toolbar,
// and View > Toolbar then shows it again.
TEST_F(ViewMenuMarks, ToolbarMarkFollowsTheToolbar) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    QToolBar* toolbar = program.Window().ToolBar();
    ASSERT_TRUE(MarkShown(program, "mnuViewToolbar"));
    toolbar->toggleViewAction()->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    EXPECT_FALSE(MarkShown(program, "mnuViewToolbar"));
    program.Command("mnuViewToolbar").trigger();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(MarkShown(program, "mnuViewToolbar"));
}

// A magazine pair: while the template editor is in front the CSS text window
// waits hidden, switched on; the magazine's own window brings it back.
TEST_F(ViewMenuMarks, MagazinePairKeepsTheCssTextWindowOn) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article, "<html><head><title>Club news</title></head><body>\r\n<p>News.</p>\r\n</body></html>\r\n");
    NewMagazinePair(program, article);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 2) << "the pair was not made";
    // The window steps down a moment after its stylesheet window hands on the
    // activation.
    EXPECT_TRUE(PumpUntil([] { return !CssTextShown(); }, 30)) << "the template editor is in front";
    EXPECT_TRUE(MarkShown(program, "mnuViewCssTextWindow"));
    program.Window().MdiArea()->setActiveSubWindow(ProjectWindow(program, "magazine (WebPage 1)"));
    ExpectCssText(program, true, "the magazine's window made active");
    program.Window().MdiArea()->setActiveSubWindow(ProjectWindow(program, "viewer (WebPage 2)"));
    ExpectCssText(program, true, "the viewer's window made active");

    for (const char* question : {"Process and save club.htm?", "Save magazine style?", "Save viewer style?"})
        platform_->ExpectBox(question, MsgResult::No);
    EXPECT_TRUE(EndProgram());
}
