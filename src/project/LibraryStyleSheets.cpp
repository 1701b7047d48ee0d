/*
 * Offers the stylesheets kept under the application folder and ties one to the active style, for
 * an I-frame or for a crosstable. Both conversions fill a shared list of free sheets, show the
 * style list dialog, read bAbort for a cancelled choice, then set the style's paths, deal with an
 * older copy in the CSS folder and refresh the tree of an open stylesheet window. The list serves
 * one conversion only and is reset on the way out, after errors too.
 */
#include "project/LibraryStyleSheets.h"

#include "core/DialogChannels.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ProjectDialogs.h"
#include "project/ProjectRoad.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Library {
    // A reference to the shared pointer itself, so that a new list can be put into the global;
    // whoever holds the old one keeps it unchanged.
    std::shared_ptr<std::vector<std::string>>& list;
    const char* folder;
    const char* missingText;
    const char* noneText;
    const char* errorText;
    // Whether a folder just recreated is searched at once, which can find the sample sheet, or the
    // list is left empty for this call.
    bool listAfterRecreating;
};

void MakeLibraryList(const Library& lib) {
    // Replaced before the folder is touched: if a step below fails, callers do not find the names
    // of an earlier call.
    lib.list = std::make_shared<std::vector<std::string>>();
    try {
        const std::string folder = platform().AppPath() + "/" + lib.folder;
        if (!PathExists(folder)) {
            fs::create_directories(folder);
            platform().MsgBox(std::string(lib.missingText) + platform().AppPath() + "/" + lib.folder +
                                  " was not found. Kordane has recreated the directory and a sample Css file.",
                              MsgButtons::OK, MsgIcon::Information, "Directory Not Found");
            SaveFile(folder + "/cssdummy.css", "BODY {}", false, true);
            if (!lib.listAfterRecreating) return;
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            // The length test keeps substr in range and leaves out a file named just ".css".
            if (entry.is_regular_file() && name.size() > 4 && SameText(name.substr(name.size() - 4), ".css"))
                names.push_back(name);
        }
        // directory_iterator gives no fixed order. The sort compares bytes, so "Zebra.css" comes
        // before "alpha.css".
        std::sort(names.begin(), names.end());
        // This message is for a folder without stylesheets. When its sheets are all taken by open
        // styles the list is empty without a message, so callers test for that themselves.
        if (names.empty()) {
            platform().MsgBox(lib.noneText, MsgButtons::OK, MsgIcon::None, "Kordane");
            return;
        }
        // A stylesheet named as an open style belongs to that style.
        for (const std::string& name : names)
            if (!CheckCssNameMatch(name.substr(0, name.size() - 4))) lib.list->push_back(name);
    } catch (const std::exception& e) {
        ReportError(e.what(), lib.errorText);
    }
}

// What became of an old copy of a library sheet in the CSS folder.
enum class OldCopy { None, Replaced, Kept };

// Asks before the library sheet at source replaces the older copy of it in
// the CSS folder. A copy in a style folder is the program's own, replaced
// whatever its bits (or the library sheet itself: nothing to replace); one
// of the user's that the user may not write is refused in the copy's box
// instead of a question whose Yes could not be done.
OldCopy ReplaceOldCopy(const std::string& source, const std::string& copy, const std::string& text, MsgIcon icon,
                       const std::string& title) {
    // Given an error code, equivalent answers false instead of throwing when it cannot compare.
    // With no copy in the folder yet, nothing is copied here either: None means there was nothing
    // to ask about.
    std::error_code ec;
    if (!FileCheck(copy) || fs::equivalent(source, copy, ec)) return OldCopy::None;
    if (!InStyleFolder(copy) && CopyRefused(copy)) return OldCopy::Kept;
    if (platform().MsgBox(text, MsgButtons::YesNo, icon, title) != MsgResult::Yes) return OldCopy::Kept;
    CopyIntoCssFolder(source, copy);
    return OldCopy::Replaced;
}

}  // namespace

// A crosstable folder that had to be recreated yields an empty list this time; the sample sheet
// can be listed from the next call on. The I-frame list below goes on to search the recreated
// folder in the same call.
void MakeCssCollection() {
    MakeLibraryList({colCrossCss, "CrossCss", "The directory with crosstable stylesheets ",
                     "No crosstable stylesheets available",
                     "Error creating list with crosstable stylesheets. Procedure MakeCssCollection.", false});
}

void MakeIFCssCollection() {
    MakeLibraryList({colIframeCss, "IframCss", "The directory with Iframe stylesheets ",
                     "No Iframe stylesheets available",
                     "Error creating list with Iframe stylesheets. Procedure MakeIFCssCollection.", true});
}

// A style that already has an I-frame source path skips the choice and goes straight on to a new
// Iframe object and the copy.
void WebPage::MakeIframeCss() {
    try {
        ::Layout& style = ActiveStyle();
        if (style.PathIframeCssSource().empty()) {
            MakeIFCssCollection();
            if (!colIframeCss || colIframeCss->empty()) {
                platform().MsgBox("There are no available stylesheets for Iframes.", MsgButtons::OK,
                                  MsgIcon::Information, "Sorry");
                colIframeCss.reset();
                return;
            }
            SetDialogChannels({.mode = "Select Stylesheet For Iframe"});
            projectDialogs().ShowStyleList();
            ClearDialogChannels();
            // bAbort is shared with other code, so a cancel is used up here; left set, it would
            // look like a new cancel at the next test.
            if (bAbort) {
                colIframeCss.reset();
                bAbort = false;
                return;
            }
        }
        style.SetIframe(std::make_unique<::Iframe>());
        const std::string name = style.IframeCssName();
        const std::string copy = style.PathWebCss() + "/" + name;
        style.SetPathWebIframeCss(style.PathWebCss());
        const OldCopy old = ReplaceOldCopy(
            style.PathIframeCssSource(), copy,
            "Kordane will now replace an older version of the stylesheet " + name +
                ". The file will be replaced anyway when you preview the page, so if you want to save it "
                "select \"No\" below.\r\n\r\nReplace now?",
            MsgIcon::Question, "Replace " + name + " Now?");
        // A copy that was refused or declined is noted for later, its path joined to earlier ones
        // by ", ".
        if (old == OldCopy::Kept) {
            if (!sReplaceLater.empty()) sReplaceLater += ", ";
            sReplaceLater += copy;
        }
        style.Iframe()->HandleCss(style.PathIframeCssSource());
        if (auto* window = FindWindow<StyleSheetWindow>(style.CaptionName())) window->InitIframeTree();
        colIframeCss.reset();
    } catch (const std::exception& e) {
        colIframeCss.reset();
        ReportError(e.what(), "Error in procedure MakeIframeCs in class \"Webpage\".");
    }
}

// No guard object restores the pointer here, so RestorePointer is called by hand before this
// method's own message box and dialog, and first thing in the catch block.
void WebPage::ConvertToCrosstable() {
    try {
        ShowBusy();
        if (!layout_) throw KdError("The project has no style.");
        layout_->Ini1().SetRefreshTime(0);
        ::Layout& style = ActiveStyle();
        MakeCssCollection();
        style.SetCrossStyle(std::make_unique<::CrossStyle>());
        if (!colCrossCss || colCrossCss->empty()) {
            RestorePointer();
            platform().MsgBox("Sorry, but Kordane couldn't find a free stylesheet for the crosstable.",
                              MsgButtons::OK, MsgIcon::Information, "Sorry");
            // Without a free sheet the conversion is taken back: both flags and the style's link
            // setting go off, and the page type returns to the one held in oldPageType_.
            SetCrossLinkTable(false);
            SetCrossTableNoLinks(false);
            style.Ini2().SetCrossLink("off");
            style.Ini2().SetHtmlType(oldPageType_);
            colCrossCss.reset();
            projectDialogs().UpdateMenu();
            return;
        }
        SetDialogChannels({.mode = "Select Crosstable Stylesheet"});
        RestorePointer();
        projectDialogs().ShowStyleList();
        if (bAbort) {
            ClearDialogChannels();
            // Takes back the CrossStyle that was set before the dialog opened.
            style.SetCrossStyle(nullptr);
            colCrossCss.reset();
            if (cWebPages) cWebPages->BuildHtmlNameCollection();
            bAbort = false;
            return;
        }
        ClearDialogChannels();
        ShowBusy();
        style.SetPathWebCrossCss(style.PathWebCss());
        style.SetPathCrossSource(platform().AppPath() + "/CrossCss/" + style.CrossStylesheetName());
        // Exactly one of the two flags ends up true, whatever they held before.
        if (style.Ini2().CrossLink() == "on") {
            SetCrossLinkTable(true);
            SetCrossTableNoLinks(false);
        } else {
            SetCrossTableNoLinks(true);
            SetCrossLinkTable(false);
        }
        if (auto* window = FindWindow<StyleSheetWindow>(style.CaptionName())) window->InitCrossTree();
        const std::string name = style.CrossStylesheetName();
        const std::string copy = style.PathWebCrossCss() + "/" + name;
        RestorePointer();
        ReplaceOldCopy(style.PathCrossSource(), copy,
                       "Kordane is now going to replace an older file named " + name +
                           " in the stylesheet target directory. If you select \"No\" it will be replaced "
                           "later when you preview or save the page, but you'll have a chance to save it."
                           "\r\n\r\nReplace now?",
                       MsgIcon::Exclamation, "Replace " + name + " Now?");
        colCrossCss.reset();
    } catch (const std::exception& e) {
        RestorePointer();
        colCrossCss.reset();
        ReportError(e.what(),
                    "Error converting page to a crosstable page without links. Procedure ConvertToCrosstable.");
    }
}
