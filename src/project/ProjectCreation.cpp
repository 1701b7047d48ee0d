/*
 * Builds a new web page project by adding a page, opening a style for it and then attaching PGN
 * sources, output names and folders. NewWebPage starts the work, WebPages::MakeNewPage runs the
 * steps, and ReadLayoutList opens the style with its stylesheets. The steps pass their state
 * through lActivePage, lal, lActivePgn and bAbort, so the style must be open before anything that
 * depends on the page kind. A stop at any step leaves the page already added in its collection;
 * removing it is left to the caller.
 */
#include "project/ProjectCreation.h"

#include "core/DialogChannels.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/LibraryStyleSheets.h"
#include "project/PgnFiles.h"
#include "project/ProjectDialogs.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "styles/StyleFiles.h"

namespace {

// A sheet that could not be read whole would write less than its file holds,
// so no project can be made with it: creation stops, and says why.
bool ReadWhole(const CssSheet& sheet, const std::string& path, const Layout& style) {
    if (!sheet.ReadFailed()) return true;
    platform().MsgBox("The stylesheet " + path + " of the style " + style.Key() +
                          " could not be read completely. No project is made with this style.",
                      MsgButtons::OK, MsgIcon::Exclamation, "Style Not Opened");
    // ReadLayoutList just returns when LoadSecondSheet fails, so this flag is what tells
    // MakeNewPage to stop.
    bAbort = true;
    return false;
}

// Lets the user pick a library stylesheet for sheet when its source file is
// missing, then reads the source into the sheet; false when creation must stop.
template <class Sheet>
bool LoadSecondSheet(Layout& style, Sheet* sheet, const std::string& (Layout::*source)() const,
                     void (*makeList)(), const char* mode) {
    // A sheet that already holds rules is kept, with no question and no second read.
    if (sheet->Count() > 0) return true;
    if (!FileCheck((style.*source)())) {
        makeList();
        SetDialogChannels({.mode = mode});
        projectDialogs().ShowStyleList();
        ClearDialogChannels();
        // Both lists are dropped, since this function doesn't know which of the two makeList was
        // for.
        colCrossCss.reset();
        colIframeCss.reset();
        if (bAbort) return false;
    }
    // The dialog may have filled the sheet or changed the style's source path, so the count is
    // tested again and source is called afresh instead of reusing the earlier path.
    if (sheet->Count() == 0) sheet->HandleCss((style.*source)());
    return !bAbort && ReadWhole(*sheet, (style.*source)(), style);
}

}  // namespace

void NewWebPage() {
    try {
        // A flag left by an earlier cancel would stop the new project at its first test.
        bAbort = false;
        if (!cWebPages) cWebPages = std::make_shared<WebPages>();
        cWebPages->MakeNewPage();
        if (bAbort) return;
        // Opening the style marked it changed; a new project starts unchanged.
        cLayouts->Item(lal).ClearSavedMarks();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure NewWebPage.");
        bAbort = true;
    }
}

void WebPages::MakeNewPage() {
    try {
        if (!cLayouts) cLayouts = std::make_shared<Layouts>();
        const std::string key = NextKey();
        Add(key, key);
        // The index is 1-based and the new page is the last: with two projects open it becomes 3.
        // The steps below find the page through it.
        lActivePage = Count();

        ReadLayoutList();
        if (bAbort) return;

        WebPage& page = Item(lActivePage);
        Layout& style = cLayouts->Item(lal);
        page.SetLayout(&style);
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        // Page kinds are compared exactly here.
        const std::string kind = style.Ini2().HtmlType();
        if (kind != "magviewer") {
            if (kind != "magazine") projectDialogs().ShowPgnFiles();
            else projectDialogs().HandlePgn();
            if (bAbort) return;
            // Names are imported only into the source at lActivePgn, and only when the style has
            // player lines.
            if (style.Ini3().Player() && !style.Ini3().Player()->empty())
                page.PgnFiles()->Item(lActivePgn).Players().ImportNames();
            if (kind == "magazine") page.Magazine().MakeNewMag();
        }
        page.SetHtmlFileNames(std::make_shared<NameList>());
        if (bAbort) return;

        if (style.Ini2().HtmlType() != "magviewer") {
            for (Pgn& pgn : *page.PgnFiles()) pgn.SetHtmlNames(std::make_shared<NameList>());
        } else if (style.Ini3().ViewerName().empty()) {
            // A viewer without a page name takes the style's key: the key "Blue" gives "Blue.htm".
            style.Ini3().SetViewerName(style.Key() + ".htm");
        }
        BuildHtmlNameCollection();
        if (bAbort) return;

        if (style.Ini2().HtmlType() != "magviewer") {
            page.SetPathHtml(style.PathHtml());
            page.SetPathWebCss(style.PathWebCss());
        } else {
            // The game viewer writes into its magazine's folders.
            ::Layout* magazine = lActivePage > 1 ? Item(lActivePage - 1).Layout() : nullptr;
            // A viewer at position 4 takes its folders from page 3; at position 1 there is nothing
            // before it, and creation ends through the catch below.
            if (!magazine) throw KdError("The game viewer has no magazine before it.");
            page.SetPathHtml(magazine->PathHtml());
            page.SetPathWebCss(magazine->PathWebCss());
            style.Ini2().SetJsFile("on");
        }
        if (bAbort) return;

        // A batch page gets one of two marks. ProjectPathsLogic::Load reads them when it chooses
        // the script entry.
        if (style.Ini2().HtmlType() == "batch") {
            if (style.Ini2().CrossLink() == "on") page.SetCrossLinkTable(true);
            else page.SetCrossTableNoLinks(true);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure NewWebPage.");
        bAbort = true;
    }
}

void ReadLayoutList() {
    try {
        SetDialogChannels({.mode = bCreatingViewer ? "Select Style For Gameviewer" : ""});
        // Comparing counts shows whether the dialog really opened a style: with 2 before, creation
        // goes on only if the count has changed and lal points at the last style, such as 3 of 3.
        const int before = cLayouts ? cLayouts->Count() : 0;
        projectDialogs().ShowStyleList();
        // A list with nothing to offer closes without a style: creation must
        // not go on with the style of another project.
        if (bAbort || !cLayouts || cLayouts->Count() == before || lal != cLayouts->Count()) {
            bAbort = true;
            return;
        }

        Layout& style = cLayouts->Item(lal);
        if (!style.StyleSheet()) {
            style.SetStyleSheet(std::make_unique<StyleSheet>());
            // The order matters: ReadWhole shows its box only for a sheet that BuildLayout has
            // finished without an abort.
            if (!style.BuildLayout() || bAbort || !ReadWhole(*style.StyleSheet(), style.CssToRead(), style)) {
                bAbort = true;
                return;
            }
        }
        const std::string kind = style.Ini2().HtmlType();
        if (SameText(kind, "batch")) {
            if (!style.CrossStyle()) style.SetCrossStyle(std::make_unique<CrossStyle>());
            if (!LoadSecondSheet(style, style.CrossStyle(), &Layout::PathCrossSource, &MakeCssCollection,
                                 "Select Crosstable Stylesheet"))
                return;
        }
        // An empty source path means that the style has no I-frame sheet, so nothing is loaded or
        // asked for.
        if ((SameText(kind, "iframe") || SameText(kind, "muliframe") || SameText(kind, "magviewer")) &&
            !style.PathIframeCssSource().empty()) {
            if (!style.Iframe()) style.SetIframe(std::make_unique<Iframe>());
            if (!LoadSecondSheet(style, style.Iframe(), &Layout::PathIframeCssSource, &MakeIFCssCollection,
                                 "Select Stylesheet For Iframe"))
                return;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "An error occurred in procedure ReadLayoutList");
        bAbort = true;
    }
}
