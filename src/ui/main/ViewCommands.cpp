/*
 * Runs the View menu commands and the toolbar buttons. A toolbar key leads to a preview or, by
 * method name through Qt's meta-object system, to the active child window. For a magazine or its
 * viewer, the two preview commands first set the magazine's WriteMagGames and then call
 * ProcessInSequence; other page kinds go to ShowInBrowser. The menu handlers wrap the same preview
 * methods in their own error reports. bAbort is cleared after a preview so that a cancelled run
 * does not stop the next command.
 */
#include "main/ViewCommands.h"

#include "core/KdError.h"
#include "common/HeldProject.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "project/ProjectRoad.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "main/frmText.h"
#include "project/PreviewSave.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QApplication>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The procedure is looked up by name at run time, so the compiler does not notice a misspelt one;
// it shows up as an error when the button is pressed.
struct EditorButton {
    const char* key;
    const char* procedure;
    int argument;   // -1: none
};
// The buttons every editor answers to, by the template editor's procedure names.
const EditorButton kEditorButtons[] = {
    {"Save", "mnuFilesSave_Click", -1},        {"Bold", "mnuFormatBold_Click", -1},
    {"Italics", "mnuFormatItalics_Click", -1}, {"Underline", "mnuFormatUnderline_Click", -1},
    {"Center", "mnuFormatAlign_Click", 1},     {"Right", "mnuFormatAlign_Click", 2},
    {"Justify", "mnuFormatAlign_Click", 3},    {"Link", "mnuInsertLink_Click", -1},
    {"Image", "mnuInsertImage_Click", -1},     {"Paragraph", "mnuInsertParagraph_Click", -1},
    {"Anchor", "mnuInsertAnchor_Click", -1},   {"Break", "mnuInsertDiv_Click", 1},
    {"Line", "mnuInsertDiv_Click", 2},
};

// One key serves two kinds of editor: the template editor has a method for each action, the PGN
// editor a single method that takes a number.
struct EditButton {
    const char* key;
    const char* templateProcedure;
    int pgnEvent;   // argument of the PGN editor's mnuEditEvent_Click
};
const EditButton kEditButtons[] = {{"Copy", "mnuEditCopy_Click", 1},
                                   {"Cut", "mnuEditCut_Click", 0},
                                   {"Paste", "mnuEditPaste_Click", 2},
                                   {"Find", "mnuEditFind_Click", 3}};

// The collection may not exist yet, so the pointer is tested before the count.
bool AnyProject() { return cWebPages && cWebPages->Count() > 0; }

}  // namespace

ViewCommands::ViewCommands(frmMain& main) : main_(main) {
    main.OnCommand("mnuViewToolbar", [this] { mnuViewToolbar_Click(); });
    main.OnCommand("mnuViewStatusBar", [this] { mnuViewStatusBar_Click(); });
    main.OnCommand("mnuViewCssTextWindow", [this] { mnuViewCssTextWindow_Click(); });
    main.OnCommand("mnuViewWebpageProperties", [this] { mnuViewWebpageProperties_Click(); });
    main.OnCommand("mnuViewPreview", [this] { mnuViewPreview_Click(); });
    main.OnCommand("mnuViewMagView", [this] { mnuViewMagView_Click(); });
    main.OnCommand("mnuViewBrowser", [this] { mnuViewBrowser_Click(); });
    main.OnCommand("mnuViewPgnEditor", [this] { mnuViewPgnEditor_Click(); });
}

void ViewCommands::CallActiveChild(const char* procedure, int argument) {
    QWidget* child = main_.ActiveChild();
    if (!child) throw KdError("Object variable or With block variable not set");
    // The target must be known to Qt's meta-object system, as a slot or invokable method, and take
    // exactly one int, or nothing when argument is below 0. Otherwise invokeMethod returns false,
    // which becomes an error below.
    bool called = argument < 0 ? QMetaObject::invokeMethod(child, procedure)
                               : QMetaObject::invokeMethod(child, procedure, Q_ARG(int, argument));
    if (!called) throw KdError("Object doesn't support this property or method");
}

void ViewCommands::tbToolBar_ButtonClick(const std::string& key) {
    try {
        // With no project there is nothing to preview, so the button opens the Vantrel home page
        // instead.
        if (key == "View") {
            if (AnyProject())
                PreviewRoad();
            else
                mnuViewBrowser_Click();
        } else if (key == "NoMagGames") {
            PreviewWithoutGames();
        } else {
            // The flags for the active editor choose the call: "Cut" with the PGN editor active
            // runs mnuEditEvent_Click with 0. With neither flag set the key does nothing.
            for (const EditButton& b : kEditButtons) {
                if (key != b.key) continue;
                if (bHtmTextActive) CallActiveChild(b.templateProcedure);
                if (bPgnEditActive) CallActiveChild("mnuEditEvent_Click", b.pgnEvent);
            }
            // "Center" becomes mnuFormatAlign_Click with 1. The two tables share no key, so a
            // press acts through one of them at most, and an unknown key falls through both
            // without effect.
            for (const EditorButton& b : kEditorButtons)
                if (key == b.key) CallActiveChild(b.procedure, b.argument);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure tbToolBar_Button_Click, frmMain");
    }
    bAbort = false;
}

// The switches go by what they switch, not by their marks, and the marks
// then follow.
void ViewCommands::mnuViewToolbar_Click() {
    // isHidden is true only for a bar that was itself hidden, whereas isVisible would also be
    // false while the main window is not shown.
    main_.ToolBar()->setVisible(main_.ToolBar()->isHidden());
    main_.ShowViewMarks();
}

void ViewCommands::mnuViewStatusBar_Click() {
    main_.statusBar()->setVisible(main_.statusBar()->isHidden());
    main_.ShowViewMarks();
}

void ViewCommands::mnuViewCssTextWindow_Click() {
    bool show = !bCssBarVisible;
    // Both flags follow the command: one tells whether the window is shown now, the other whether
    // the user wants it.
    bCssBarVisible = show;
    bCssBarWanted = show;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Goes by class name over all top-level windows, so every open CSS text window is
        // switched, and none need be open.
        if (!w->inherits("frmCssFloat")) continue;
        if (show)
            w->show();
        else
            w->hide();
    }
    main_.ShowViewMarks();
    // Showing a window can take the focus, so the main window takes it back.
    main_.activateWindow();
}

void ViewCommands::mnuViewWebpageProperties_Click() {
    // Declared outside the try so that the catch can empty the property list; it is still null if
    // the failure came before a page was found.
    WebPage* page = nullptr;
    try {
        if (!AnyProject()) return;
        page = &ActivePage();
        if (page->PropWindowVisible()) return;
        Layout& layout = ActiveStyle();
        frmText window(&main_);
        window.setWindowTitle(QString::fromStdString("Properties for " + layout.CaptionName()));
        page->MakePropertyList();
        std::string text;
        // The break comes before each line, so the lines "a" and "b" give a text that starts with
        // an empty line.
        for (const std::string& line : page->PropertyList()) text += "\r\n" + line;
        window.SetText(text);
        const std::string& kind = layout.Ini2().HtmlType();
        if (kind == "magviewer" || kind == "magazine")
            platform().MsgBox(
                "To get the whole picture you must look at the magazine's and the viewer's "
                "webpage properties respectively. \r\n\r\nWhich html-files must "
                "be uploaded is also difficult for Kordane to determine, because it depends on the "
                "games being processed. We recommend that you keep track of the html-files yourself. "
                "The easy way to do that is to create your magazine in an empty folder.",
                MsgButtons::OK, MsgIcon::None, "Please Notice:");
        page->SetPropWindowVisible(true);
        window.exec();
        // The list is needed only to build the text and is emptied once the modal window has
        // closed.
        page->SetPropertyList({});
    } catch (const std::exception& e) {
        if (page) page->SetPropertyList({});
        ReportError(e.what(), "Error listing webpage properties.");
    }
}

void ViewCommands::mnuViewPreview_Click() {
    try {
        PreviewRoad();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuViewPreview_Click");
    }
}

void ViewCommands::mnuViewMagView_Click() {
    try {
        PreviewWithoutGames();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuMagView_Click");
    }
}

namespace {

// Turns the magazine's WriteMagGames from one value to the other (and leaves
// any other value, so an unchanged magazine stays unchanged); from the game
// viewer the magazine is the project before it.
void SetWriteMagGames(const std::string& kind, const char* from, const char* to) {
    bool viewer = kind == "magviewer";
    // ActiveStyle goes by the shared indices, so both step back one project to reach the magazine:
    // a viewer at lActivePage 4 makes it 3 for the change, then 4 again. The viewer must therefore
    // have its magazine directly before it.
    if (viewer) {
        --lal;
        --lActivePage;
    }
    try {
        Ini2& ini2 = ActiveStyle().Ini2();
        // Called with "off" and "on", this changes only a stored "off"; a magazine already at "on"
        // is not written to.
        if (ini2.WriteMagGames() == from) ini2.SetWriteMagGames(to);
    } catch (...) {
        // The indices are put back before the exception goes on, or later commands would act on
        // the magazine in place of the viewer.
        if (viewer) {
            ++lal;
            ++lActivePage;
        }
        throw;
    }
    if (viewer) {
        ++lal;
        ++lActivePage;
    }
}

}  // namespace

void ViewCommands::PreviewRoad() {
    HeldProject held(main_.MdiArea());
    if (LayoutOpen()) {
        // A copy of the kind, so it stays the same while the sequence below runs.
        std::string kind = ActiveStyle().Ini2().HtmlType();
        if (kind == "magazine" || kind == "magviewer") {
            SetWriteMagGames(kind, "off", "on");
            ProcessInSequence(kind);
            bAbort = false;
            return;
        }
    }
    // Reached for the other page kinds and also when no layout is open.
    ShowInBrowser();
    bAbort = false;
}

void ViewCommands::PreviewWithoutGames() {
    HeldProject held(main_.MdiArea());
    // Unlike PreviewRoad, this does nothing without an open layout.
    if (!LayoutOpen()) return;
    std::string kind = ActiveStyle().Ini2().HtmlType();
    if (kind != "magazine" && kind != "magviewer") {
        ShowInBrowser();
        bAbort = false;
        return;
    }
    // The reverse of the change in PreviewRoad. The value stays "off" afterwards, until a full
    // preview turns it on again.
    SetWriteMagGames(kind, "on", "off");
    ProcessInSequence(kind);
    bAbort = false;
}

void ViewCommands::PreviewAgain() {
    HeldProject held(main_.MdiArea());
    try {
        // WriteMagGames is left as it stands, so a magazine last shown without its games is shown
        // without them again. With no layout the kind is empty, which leads to ShowInBrowser.
        std::string kind = LayoutOpen() ? ActiveStyle().Ini2().HtmlType() : std::string();
        if (kind == "magazine" || kind == "magviewer")
            ProcessInSequence(kind);
        else
            ShowInBrowser();
    } catch (const std::exception&) {
        // The preview road reports its own failures.
    }
}

void ViewCommands::mnuViewBrowser_Click() {
    ShowHelpSubject(VantrelHomePage());
    main_.activateWindow();
}

void ViewCommands::mnuViewPgnEditor_Click() { ShowMainDialog("frmPgnEdit", &main_); }
