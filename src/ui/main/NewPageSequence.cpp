/*
 * Walks the user through making a web page project, and for a magazine a second project for its
 * game viewer, by calling the NewPageSteps interface in a fixed order. Run is the entry and turns
 * an exception into an error report. The steps answer through shared state: a cancel arrives as
 * bAbort, and ActiveKind is asked afresh after each stage because the active project changes on
 * the way.
 */
#include "main/NewPageSequence.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <exception>

// More than a question: when bAbort is set it also has the unfinished project removed, so the
// caller must return at once on true.
bool NewPageSequence::Aborted() {
    if (!bAbort) return false;
    s_.TerminateWebProject();
    return true;
}

void NewPageSequence::Run() {
    try {
        Steps();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error showing form for webpage project.");
    }
}

void NewPageSequence::Steps() {
    sDialogMode.clear();
    bCreatingPage = true;
    s_.NewWebPage();
    if (Aborted()) return;
    s_.ShowPathsDialog();
    if (Aborted()) return;
    s_.OpenStylesheetWindow();
    s_.ProcessEvents();

    if (s_.ActiveKind() == "magazine") {
        sDialogMode.clear();
        bCreatingViewer = true;
        s_.NewWebPage();
        if (Aborted()) return;
        s_.SwitchOnIframeCss();
        s_.ShowPathsDialog();
        if (Aborted()) return;
    }
    s_.ProcessEvents();

    // StepBackToMagazine changes the active project, so the next test finds the magazine and its
    // advice is shown as well.
    if (s_.ActiveKind() == "magviewer") {
        s_.OpenStylesheetWindow();
        s_.StepBackToMagazine();
        s_.OpenTemplateEditor();
    }
    if (s_.ActiveKind() == "magazine") {
        platform().MsgBox(
            "You can now edit the text of your html template file and insert Vantrel "
            "commands from the menu or from the popup menu that appears, if you click the right "
            "mouse button. Any changes will not be shown by the internal browser unless you save the html template."
            "\r\n\r\n"
            "Activate the Magazine window to control the magazine's layout (diagrams, crosstables, gamelinks etc.)"
            "\r\n\r\n"
            "Activate the Game Viewer window to control the layout of the game viewer "
            "(the window that pops up when you click a game link).",
            MsgButtons::OK, MsgIcon::None, "Kordane");
    }
    if (!sReplaceLater.empty()) {
        platform().MsgBox("Now is the time for you to save or rename " + sReplaceLater +
                              "\r\nOtherwise it will be overwritten by Kordane later.",
                          MsgButtons::OK, MsgIcon::Information, "Remember!");
        sReplaceLater.clear();
    }
    bCreatingPage = false;
    bCreatingViewer = false;
}
