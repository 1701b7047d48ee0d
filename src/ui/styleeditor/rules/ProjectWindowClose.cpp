#include "styleeditor/rules/ProjectWindowClose.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/HeapPolicy.h"
#include "platform/Platform.h"
#include "project/Pgn.h"
#include "project/PgnFiles.h"
#include "project/ProjectWindows.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styleeditor/rules/SelectorTables.h"
#include "styleeditor/rules/SheetAccess.h"
#include "core/Text.h"

namespace {

std::string FirstHtmlPage(const WebPage& page) {
    const PgnFiles* sources = page.PgnFiles();
    if (!sources || sources->Count() == 0) return std::string();
    return sources->Item(1).HtmlFirstPage();
}

}  // namespace

bool ProjectWindowClose::Run(const std::string& caption) {
    platform().SetBusyCursor(true);
    bool closes = true;
    try {
        closes = Close(caption);
    } catch (const std::exception& e) {
        platform().SetBusyCursor(false);
        ReportError(e.what(), "Error in procedure Unload, frmPgnText.");
        return true;
    }
    platform().SetBusyCursor(false);
    return closes;
}

bool ProjectWindowClose::Close(const std::string& caption) {
    // During exit and while a project is being built or dropped, others do the work.
    if (bAppClosing || !cLayouts || cLayouts->Count() == 0 || bCreatingPage) return true;

    // A window that stays open leaves the active project as it found it.
    const int activePage = lActivePage, activeStyle = lal;
    const auto stayOpen = [&] {
        bMagClosed = false;
        bViewerClosed = false;
        lActivePage = activePage;
        lal = activeStyle;
        return false;
    };
    if (cLayouts->Count() > 1 && !SameText(cLayouts->Item(lal).CaptionName(), caption)) {
        lActivePage = SetActivebPage(caption);
        SetActiveLayout(caption);
    }

    Layout& layout = cLayouts->Item(lal);
    WebPage& page = cWebPages->Item(lActivePage);
    const std::string kind = layout.Ini2().HtmlType();
    // The template text is settled first, so that a save also reaches the
    // processing that the next question may start.
    std::string magazineKey;
    if (SameText(kind, "magazine")) magazineKey = page.Key();
    const bool afterMagazine =
        lActivePage > 1 && lal > 1 && SameText(cLayouts->Item(lal - 1).Ini2().HtmlType(), "magazine");
    if (SameText(kind, "magviewer") && afterMagazine) magazineKey = cWebPages->Item(lActivePage - 1).Key();
    if (!magazineKey.empty() && querySaveTemplate && !querySaveTemplate(magazineKey)) return false;

    if (SameText(kind, "magviewer")) bViewerClosed = true;
    if (SameText(kind, "magazine")) bMagClosed = true;

    if (!SameText(kind, "magviewer") && page.PgnEditorOpen() && unloadPgnEditor &&
        !unloadPgnEditor(page.Key()))
        return stayOpen();

    if (!page.Saved()) {
        const std::string text = "Do you want to process and save the webpage files before leaving?";
        MsgResult answer;
        if (bMagClosed && bViewerClosed) {
            std::string title = SameText(kind, "magazine")
                                    ? "Process And Save Webpage " + FirstHtmlPage(page) + "?"
                                    : "Process And Save the Game Viewer?";
            answer = platform().MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, title);
        } else {
            answer = platform().MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Question,
                                       "Process And Save " + caption + "?");
        }
        if (answer == MsgResult::Cancel) return stayOpen();
        // A save that did not reach its end (its box said why) keeps the
        // project open with all it holds, and asks nothing more about it;
        // its failure ends here, so the next command starts clean.
        if (answer == MsgResult::Yes) {
            page.SavePage();
            if (!page.Saved()) {
                bAbort = false;
                return stayOpen();
            }
        }
    }

    // The style's backups end with its project, the only one that uses it;
    // one that could not be put back stays, as the message said.
    if (!layout.Saved() && layout.Changed()) {
        MsgResult answer = platform().MsgBox("Do you want to save changes to " + layout.Key() + "?",
                                             MsgButtons::YesNo, MsgIcon::Question, "Save Style?");
        if (answer == MsgResult::Yes) {
            if (layout.SaveLayout()) layout.DropBackups();
        } else {
            layout.RestoreLayout();
        }
    } else {
        layout.RestoreIfUnsaved();
    }

    cWebPages->Remove(lActivePage);
    cLayouts->Remove(lal);
    GiveBackFreedMemory();

    lActivePage = cWebPages->Count();
    if (lActivePage > 0) {
        const Layout* left = cWebPages->Item(lActivePage).Layout();
        for (int i = 1; left && i <= cLayouts->Count(); ++i) {
            if (SameText(cLayouts->Item(i).Key(), left->Key())) {
                lal = i;
                break;
            }
        }
    } else {
        lal = cLayouts->Count();
        // The CSS text window goes with the last project but stays switched
        // on, so that it comes back with the next one.
        if (bCssBarLoaded && hideCssBar) hideCssBar();
        if (bHtmPreviewLoaded) {
            bHtmPreviewUnload = true;
            if (unloadPreview) unloadPreview();
        }
    }

    if (bMagClosed || bViewerClosed) {
        if (unloadMagPartner) unloadMagPartner();
    } else if (updateMenu) {
        updateMenu();
    }
    platform().ProcessEvents();
    return true;
}
