#include "StyleSelector.h"

#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "styles/Layouts.h"
#include "styles/StyleSaving.h"
#include "styles/Styles.h"
#include "core/Text.h"

namespace {

// A stored path is taken only while it still exists on disk.
std::string Existing(const std::string& path) { return PathExists(path) ? path : std::string(); }

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool StyleSelector::SelectStyle(const std::string& name, const std::string& description,
                                bool& importTicked) {
    const int previousLal = lal;
    const int openBefore = cLayouts ? cLayouts->Count() : 0;
    Style* record = nullptr;
    try {
        if (cStyles)
            for (Style& style : *cStyles)
                if (SameText(style.Key(), name)) {
                    record = &style;
                    break;
                }
        if (!record) throw KdError("Invalid procedure call or argument");
        if (!cLayouts) cLayouts = std::make_shared<Layouts>();
        Layout& layout = cLayouts->Add(record->Key(), record->Key());
        // Backups still there hold the style as last saved: they go back
        // first, and are never overwritten with what a crashed run left.
        PutBackStyleFiles(layout.StyleFiles());
        // What the style is now is what it goes back to unless the user saves it.
        if (!layout.BackUpStyleFiles()) throw KdError("The style's backup could not be written.");
        lal = cLayouts->Count();
        OpenStyle(*record, layout, description, importTicked);
        return true;
    } catch (const std::exception& e) {
        // Undo the opening, so that the caller's dropping of the new project
        // leaves no open style behind and the style can be chosen again.
        if (cLayouts && cLayouts->Count() > openBefore) cLayouts->Remove(cLayouts->Count());
        if (record) record->SetInUse(false);
        lal = previousLal;
        bAbort = true;
        ReportError(e.what(), "Error selecting style. Procedure SelectStyle in frmLayouts.");
        return false;
    }
}

// The order matters: the members that derive URLs from the HTML folder are set
// after it, the background image and the web stylesheet folder before it.
void StyleSelector::OpenStyle(const Style& record, Layout& layout, const std::string& description,
                              bool& importTicked) {
    const std::string name = record.Key();
    const std::string cssName = name + ".css";
    if (importTicked) {
        if (!ShowOpenFileDialog("Select CCS file", "CSS", importPath_, record.PathHtml(), "single") ||
            importPath_.empty()) {
            importTicked = false;
        } else {
            platform().SetBusyCursor(true);
            busy_ = true;
            layout.SetCssToRead(importPath_);
            layout.SetStyleSheetName(cssName);
            platform().MsgBox("The original stylesheet settings of " + name +
                                  " have been replaced by an imported stylesheet, " +
                                  FileNameOf(importPath_) + ".\r\n" +
                                  "If you want to keep the original settings in " + name +
                                  " you can save the style as a new style.",
                              MsgButtons::OK, MsgIcon::None, "Important");
        }
    }
    if (!importTicked) {
        layout.SetCssToRead(platform().AppPath() + "/Resource/" + cssName);
        layout.SetPathBGImage(Existing(record.PathBGImage()));
        layout.SetStyleSheetName(cssName);
    }

    layout.SetPathWebCss(Existing(record.PathCss()));
    // A magazine's game viewer writes into the magazine's folder.
    layout.SetPathHtml(bCreatingViewer ? cLayouts->Item(lal - 1).PathHtml()
                                       : Existing(record.PathHtml()));
    layout.SetPathRedirect(Existing(record.PathRedirect()));
    layout.SetPathBoardImage(Existing(record.PathBoard()));
    layout.SetPathConpanel(Existing(record.PathConpanel()));
    layout.SetPathpieces(Existing(record.Pathpieces()));
    layout.SetPathSymbols(Existing(record.PathSymbols()));
    layout.SetPathFlags(Existing(record.PathFlags()));
    layout.SetDescription(description);
    layout.SetPathHelpImg(Existing(record.PathHelpImg()));
    const std::string fenImage = Existing(record.PathFenImg());
    layout.SetPathFenImg(fenImage);
    if (fenImage.empty()) layout.Ini3().SetFenImg("");
    layout.SetPathHelpUrl(Existing(record.PathHelpUrl()));
    layout.SetPathIndexCss(Existing(record.PathIndexCss()));
    layout.SetPathMagazineCss(Existing(record.PathMagazineCss()));
    layout.SetPathMailtoImg(Existing(record.PathMailtoImg()));

    // A library stylesheet that no longer exists is left out; the caller then
    // asks for another one.
    if (!Existing(record.PathCrossSource()).empty()) {
        layout.SetPathCrossSource(record.PathCrossSource());
        layout.Ini3().SetCrossTableCssPath(layout.PathCrossSource());
        layout.SetCrossStylesheetName(FileNameOf(record.PathCrossSource()));
        layout.SetPathWebCrossCss(layout.PathWebCss());
        if (PathExists(record.PathBGCrossImage())) layout.SetPathBGCrossImage(record.PathBGCrossImage());
    }
    if (!Existing(record.PathIframeCssSource()).empty()) {
        layout.SetPathIframeCssSource(record.PathIframeCssSource());
        layout.SetIframeCssName(FileNameOf(record.PathIframeCssSource()));
        layout.SetPathWebIframeCss(layout.PathWebCss());
        if (PathExists(record.PathBGIframeImage()))
            layout.SetPathBGIframeImage(record.PathBGIframeImage());
    }
}
