/*
 * Carries out one run of the style list dialog in the mode read from sDialogMode at construction.
 * Load fills the entries from cStyles or from one of two stylesheet collections, Describe supplies
 * the text for a clicked style, and Ok or Cancel then acts on the choice. Results leave through
 * shared state: Ok changes the active layout, hands the style to the StyleSelector or has it
 * deleted, and Cancel sets bAbort once the dialog may close. The bool from Ok and Cancel tells
 * only whether to close, so an abort has to be read from bAbort.
 */
#include "StyleList.h"

#include "StyleDeleter.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"
#include "core/Text.h"

namespace {


struct ModeName {
    const char* text;
    StyleList::Mode mode;
};

// "Select Style For Gameviewer" runs the code of "Select Style": which styles
// it lists follows bCreatingViewer, not the mode's text.
const ModeName kModes[] = {
    {"Select Style", StyleList::Mode::SelectStyle},
    {"Select Style For Gameviewer", StyleList::Mode::SelectStyle},
    {"Delete Styles", StyleList::Mode::DeleteStyles},
    {"Select Crosstable Stylesheet", StyleList::Mode::CrossStylesheet},
    {"Select Stylesheet For Iframe", StyleList::Mode::IframeStylesheet},
};

std::string HelpFolder() { return platform().AppPath() + "/help/"; }

// Finds the active layout by the index lal. It throws when there is no collection, which Ok
// reports and Cancel passes over.
Layout& ActiveLayout() {
    if (!cLayouts) throw KdError("No style is open.");
    return cLayouts->Item(lal);
}

}  // namespace

// mode_ stays Unknown when no text in the table matches, and caption_ then keeps the unmatched
// text for the message in Load. An empty sDialogMode becomes "Select Style", which the table maps
// to SelectStyle.
StyleList::StyleList() : mode_(Mode::Unknown), caption_(sDialogMode.empty() ? "Select Style" : sDialogMode) {
    for (const ModeName& m : kModes)
        if (SameText(caption_, m.text)) mode_ = m.mode;
}

bool StyleList::IsStylesheetMode() const {
    return mode_ == Mode::CrossStylesheet || mode_ == Mode::IframeStylesheet;
}

bool StyleList::ShowsImport() const { return mode_ == Mode::SelectStyle; }

void StyleList::LoadStyles() {
    if (!cStyles) return;
    for (Style& style : *cStyles) {
        // Styles in use are left out for deletion as well as for selection.
        if (style.InUse()) continue;
        const bool viewer = SameText(style.HtmlType(), "magviewer");
        // Outside deletion the style's kind must agree with bCreatingViewer: when it is true only
        // "magviewer" styles are listed, when it is false only the others. Deletion offers both
        // kinds.
        if (mode_ == Mode::DeleteStyles || viewer == bCreatingViewer) entries_.push_back(style.Key());
    }
}

bool StyleList::Load() {
    entries_.clear();
    try {
        switch (mode_) {
        case Mode::SelectStyle:
        case Mode::DeleteStyles:
            LoadStyles();
            if (entries_.empty()) {
                platform().MsgBox("No styles available.", MsgButtons::OK, MsgIcon::None,
                                  "No Styles Available");
                return false;
            }
            return true;
        case Mode::CrossStylesheet:
            // A missing collection leaves the list empty, yet the dialog still opens; OK without
            // an entry then ends in the "Nothing Selected" box.
            if (colCrossCss) entries_ = *colCrossCss;
            return true;
        case Mode::IframeStylesheet:
            if (colIframeCss) entries_ = *colIframeCss;
            return true;
        case Mode::Unknown:
            platform().MsgBox("Bug catch! A wrong parameter - " + caption_ +
                                  " - has been passed to the frmLayouts.",
                              MsgButtons::OK, MsgIcon::Critical, "Error");
            return true;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading form for style selection (frmLayouts).");
    }
    // Reached only after an exception; every case above returns by itself.
    return false;
}

std::optional<StyleList::Details> StyleList::Describe(const std::string& entry) const {
    if (IsStylesheetMode() || entry.empty()) return std::nullopt;
    try {
        // Thrown to reach the handler below, so that a missing catalogue and a failed lookup are
        // shown in the same way.
        if (!cStyles) throw KdError("The style catalogue is not loaded.");
        const Style& style = cStyles->Item(entry);
        return Details{style.Description(), "Htmltype: " + style.HtmlType()};
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::None, "Kordane");
        return std::nullopt;
    }
}

std::string StyleList::NothingChosenText() const {
    switch (mode_) {
    case Mode::DeleteStyles:
        return "Please select the style you want to delete.";
    case Mode::CrossStylesheet:
    case Mode::IframeStylesheet:
        return "Please select the stylesheet you want to use.";
    case Mode::SelectStyle:
    case Mode::Unknown:
        break;
    }
    return "Please select the style you want to use.";
}

// Takes back the busy cursor when selector_ reports itself busy. cursorRestored_ is not reset, so
// a second OK after a failed one cannot release the cursor twice.
void StyleList::RestoreCursor() {
    if (selector_.Busy() && !cursorRestored_) {
        platform().SetBusyCursor(false);
        cursorRestored_ = true;
    }
}

bool StyleList::Ok(const std::string& entry, const std::string& description, bool& importTicked) {
    platform().ProcessEvents();
    if (entry.empty()) {
        // The list keeps an entry chosen once it has any, so this is a list
        // with nothing to choose; OK still says why it does nothing.
        platform().MsgBox(NothingChosenText(), MsgButtons::OK, MsgIcon::Information, "Nothing Selected");
        return false;
    }
    try {
        const std::string app = platform().AppPath();
        switch (mode_) {
        case Mode::DeleteStyles:
            // Leaving here skips the clearing of sDialogMode, so the mode stays in place while the
            // dialog remains open.
            if (!StyleDeleter().DeleStyle(entry)) return false;   // No: choose again or cancel
            break;
        case Mode::CrossStylesheet: {
            Layout& layout = ActiveLayout();
            layout.SetCrossStylesheetName(entry);
            layout.SetPathCrossSource(app + "/CrossCss/" + entry);
            if (!layout.CrossStyle()) throw KdError("The page has no crosstable stylesheet.");
            layout.CrossStyle()->HandleCss(app + "/CrossCss/" + layout.CrossStylesheetName());
            break;
        }
        case Mode::IframeStylesheet: {
            Layout& layout = ActiveLayout();
            layout.SetIframeCssName(entry);
            layout.SetPathIframeCssSource(app + "/IframCss/" + entry);
            break;
        }
        case Mode::SelectStyle:
        case Mode::Unknown:
            selector_.SelectStyle(entry, description, importTicked);
            break;
        }
        // Cleared only when the dialog closes through OK. A StyleList built later without a new
        // mode then starts as "Select Style".
        sDialogMode.clear();
        RestoreCursor();
        return true;
    } catch (const std::exception& e) {
        // Comes before the report, so that a box opened by it does not appear under the busy
        // cursor.
        RestoreCursor();
        ReportError(e.what(), "Unexpected error in procedure cmdOK_Click, frmLayouts.");
        bAbort = true;
        return false;
    }
}

// Only SelectStyle and CrossStylesheet ask first, and a No there returns false with bAbort
// untouched. The other modes abort without a question.
bool StyleList::Cancel() {
    switch (mode_) {
    case Mode::SelectStyle:
        if (platform().MsgBox("A webpage must use a style.\r\nAre you sure you want to cancel?",
                              MsgButtons::YesNo, MsgIcon::Question,
                              "Abort Webpage Project?") != MsgResult::Yes) {
            platform().ProcessEvents();
            return false;
        }
        bAbort = true;
        return true;
    case Mode::CrossStylesheet:
        if (platform().MsgBox("A crosstable page must use a stylesheet.\r\nAre you sure you want to cancel?",
                              MsgButtons::YesNo, MsgIcon::Question,
                              "Abort Crosstable?") != MsgResult::Yes) {
            platform().ProcessEvents();
            return false;
        }
        // Set ahead of the try block, so the abort stands even when putting the page back throws.
        bAbort = true;
        // The page goes back to the kind it had before the conversion (a normal
        // page when none is known); errors here do not keep the dialog open.
        try {
            Layout& layout = ActiveLayout();
            // Pages count from 1. With three pages, an lActivePage of 0 or 4 gives an empty kind,
            // which becomes "normal" below.
            std::string oldKind = cWebPages && lActivePage >= 1 && lActivePage <= cWebPages->Count()
                                      ? cWebPages->Item(lActivePage).OldPageType()
                                      : std::string();
            // "batch" is not restored as a page kind; it is treated like an unknown one.
            if (oldKind.empty() || SameText(oldKind, "batch")) oldKind = "normal";
            layout.Ini2().SetHtmlType(oldKind);
            layout.Ini2().SetCrossLink("off");
            if (!cWebPages) return true;
            WebPage& page = cWebPages->Item(lActivePage);
            page.SetCrossLinkTable(false);
            page.SetCrossTableNoLinks(false);
        } catch (const std::exception&) {
        }
        return true;
    case Mode::DeleteStyles:
    case Mode::IframeStylesheet:
    case Mode::Unknown:
        bAbort = true;
        // While a project is being created its style is the last one; outside
        // that, cancelling leaves the active style as it is.
        if (bCreatingPage && cLayouts) lal = cLayouts->Count();
        return true;
    }
    return true;
}

// The mouse button matters only for crosstable stylesheets, where the right one opens the manual
// under sPathVanManual instead of the local help.
std::string StyleList::HelpPage(bool rightButton) const {
    if (mode_ == Mode::CrossStylesheet)
        return rightButton ? sPathVanManual + "css.htm#csscross"
                           : HelpFolder() + "stylesheets.htm#cross";
    return HelpFolder() + "styles.htm";
}

std::string StyleList::ImportHelpPage() const { return HelpFolder() + "styles.htm#import"; }
