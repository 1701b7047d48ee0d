/*
 * Keeps the shared positions lal and lActivePage, both counted from 1, in line with the open
 * styles and pages, and takes projects apart again. A stopped creation is rolled back by removing
 * its page and style, after which both positions move to the last item left. A magazine and its
 * game viewer stand next to each other, magazine first, and that order is how a window without its
 * partner is found. The flags bMagClosed and bViewerClosed decide which window has to follow.
 */
#include "project/ProjectWindows.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/ProjectDialogs.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"
#include "styles/StyleSaving.h"

namespace {

bool IsKind(int position, const char* kind) {
    return SameText(cLayouts->Item(position).Ini2().HtmlType(), kind);
}

void HideMagazineMenus() {
    projectDialogs().SetMenuVisible("mnuMagazine", false);
    projectDialogs().SetMenuVisible("mnuViewer", false);
}

// Removes the open style at position, which was never saved for its
// project: it leaves its files as they were when it was opened, and no backups.
void RemoveUnmadeStyle(int position) {
    // The backups are ended first because the file names come from the style, which is gone after
    // Remove.
    EndStyleBackups(cLayouts->Item(position).StyleFiles());
    cLayouts->Remove(position);
}

// Closes the first open window captioned caption (letter case ignored).
void CloseWindowOf(const std::string& caption) {
    if (AppWindow* window = FindWindow(caption, true)) window->CloseWindow();
}

}  // namespace

void SetActiveLayout(const std::string& caption) {
    try {
        if (!cLayouts) return;
        for (int i = 1; i <= cLayouts->Count(); ++i)
            if (CaptionMatches(cLayouts->Item(i).CaptionName(), caption, true)) {
                lal = i;
                return;
            }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure SetActiveLayout.");
    }
}

int SetActivebPage(const std::string& caption) {
    try {
        if (!cWebPages) return 0;
        for (int i = 1; i <= cWebPages->Count(); ++i) {
            // A page may have no style yet and is then passed over. lActivePage itself is not
            // changed here.
            const Layout* style = cWebPages->Item(i).Layout();
            if (style && CaptionMatches(style->CaptionName(), caption, true)) return i;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in function SetActivebPage.");
    }
    return 0;
}

void TerminateWebProject() {
    try {
        // Equal positions mean that the page being created already has its style, such as page 3
        // with style 3. With page 3 and style 2 the new style was never opened, and lal still
        // stands at an earlier project's style, which must stay unless it is the magazine of an
        // unfinished pair.
        if (lActivePage == lal) {
            // The new project's style had been opened.
            if (cLayouts && lal > 0) RemoveUnmadeStyle(lal);
            if (cWebPages) cWebPages->Remove(lActivePage);
            // A magazine is never left without its game viewer: the pair ends together.
            if (bCreatingViewer && cLayouts && cWebPages && lal > 1 && lal - 1 == cLayouts->Count() &&
                lActivePage - 1 == cWebPages->Count() && IsKind(lal - 1, "magazine")) {
                // With a viewer at 3 just removed, both counts are 2, which shows that the
                // magazine at 2 is now the last item. Its caption is copied before the style goes,
                // since the window is looked up by it afterwards.
                std::string magazineCaption = cLayouts->Item(lal - 1).CaptionName();
                RemoveUnmadeStyle(lal - 1);
                cWebPages->Remove(lActivePage - 1);
                CloseWindowOf(magazineCaption);
            }
        } else if (bCreatingViewer) {
            // The viewer's style was never opened: the magazine goes with it.
            std::string magazineCaption;
            if (cLayouts && lal > 0 && IsKind(lal, "magazine")) {
                magazineCaption = cLayouts->Item(lal).CaptionName();
                RemoveUnmadeStyle(lal);
            }
            if (cWebPages) {
                // The viewer's page goes first, then the magazine's one position lower, for
                // example 3 and then 2. Working from the end keeps the second position valid.
                cWebPages->Remove(lActivePage);
                --lActivePage;
                cWebPages->Remove(lActivePage);
                if (!magazineCaption.empty()) CloseWindowOf(magazineCaption);
            }
        } else if (cWebPages) {
            cWebPages->Remove(lActivePage);
        }

        platform().SetCommandEnabled("mnuFileNewWebPage", true);
        bool magazineOpen = false;
        if (cLayouts)
            for (int i = 1; i <= cLayouts->Count(); ++i) magazineOpen = magazineOpen || IsKind(i, "magazine");
        // The pair's menus stay only while at least two styles are open and one of them is a
        // magazine.
        if (!cLayouts || cLayouts->Count() < 2 || !magazineOpen) HideMagazineMenus();
        bAbort = false;
        // The old positions may lie past the end after the removals, so the last item becomes the
        // active one, or 0 when nothing is open.
        lActivePage = cWebPages ? cWebPages->Count() : 0;
        lal = cLayouts ? cLayouts->Count() : 0;
        projectDialogs().UpdateMenu();
        bCreatingViewer = false;
        bCreatingPage = false;
        RestorePointer();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error terminating webproject. Procedure TerminateWebProject.");
        bAbort = false;
        bCreatingPage = false;
    }
}

void UnloadMagPartner() {
    // Both halves are closed, so nothing is left to unload and the flags start afresh for the next
    // pair.
    if (bMagClosed && bViewerClosed) {
        bMagClosed = false;
        bViewerClosed = false;
        HideMagazineMenus();
        projectDialogs().UpdateMenu();
    } else if (bMagClosed) {
        UnloadViewer();
    } else if (bViewerClosed) {
        UnloadMag();
    }
}

void UnloadViewer() {
    try {
        std::string caption;
        if (cLayouts && cLayouts->Count() > 0) {
            // The viewer left without its magazine: first, or not behind a magazine.
            if (IsKind(1, "magviewer")) {
                caption = cLayouts->Item(1).CaptionName();
            } else {
                // Position 1 was tested above, so i - 1 is valid from 2 on. With magazine,
                // magviewer, batch, magviewer the fourth is taken, because a batch stands before
                // it.
                for (int i = 2; i <= cLayouts->Count() && caption.empty(); ++i)
                    if (IsKind(i, "magviewer") && !IsKind(i - 1, "magazine"))
                        caption = cLayouts->Item(i).CaptionName();
            }
        }
        if (!caption.empty()) CloseWindowOf(caption);
        // Cleared only after CloseWindow has returned, so the flags are not reset while the window
        // is still closing.
        bMagClosed = false;
        bViewerClosed = false;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure UnloadViewer");
    }
}

// Finds the magazine by what follows it: with magazine, magviewer, magazine the third is taken.
// The test for the last position comes before the look at i + 1, which would otherwise lie past
// the end.
void UnloadMag() {
    try {
        std::string caption;
        if (cLayouts && cLayouts->Count() == 1) {
            caption = cLayouts->Item(1).CaptionName();
        } else if (cLayouts) {
            // The magazine left without its viewer: last, or not followed by a viewer.
            for (int i = 1; i <= cLayouts->Count() && caption.empty(); ++i)
                if (IsKind(i, "magazine") && (i == cLayouts->Count() || !IsKind(i + 1, "magviewer")))
                    caption = cLayouts->Item(i).CaptionName();
        }
        if (!caption.empty()) CloseWindowOf(caption);
        bMagClosed = false;
        bViewerClosed = false;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure UnloadMag");
    }
}
