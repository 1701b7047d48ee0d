/*
 * Holds one style's settings groups and stylesheets, and keeps the URLs in the settings in step
 * with the local paths. The path setters store a path and write a URL relative to pathHtml_ into
 * ini3_, so pathHtml_ and the stylesheet names must be set before them. Marks travel upwards: a
 * changed settings group marks the current layout, and a marked layout marks the active project.
 * At its end a layout removes its viewer copies and releases its style record.
 */
#include "styles/Layout.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "styles/ActiveProject.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

#include <filesystem>

namespace {

// Gives every rule that knows its local background image a URL relative to
// the stylesheet's new folder, in the form the background dialog writes.
template <class Sheet>
void RebaseBackgrounds(Sheet& sheet, const std::string& folder) {
    // Items count from 1. A rule lacking either the URL or the local path keeps what it has.
    for (int i = 1; i <= sheet.Count(); ++i) {
        auto& rule = sheet.Item(i);
        if (!rule.BackgroundImage().empty() && !rule.PathBackgroundImage().empty())
            rule.SetBackgroundImage("URL(" + MakeUrl(folder, rule.PathBackgroundImage()) + ")");
    }
}

}  // namespace

Layout::Layout()
    : ini1_(std::make_shared<::Ini1>()),
      ini2_(std::make_shared<::Ini2>()),
      ini3_(std::make_shared<::Ini3>()),
      classDebugID_(NextClassID()) {}

Layout::~Layout() {
    // Catches its own errors, so a failure there cannot keep the record below from being released.
    DeleteViewerCopies();
    try {
        iframe_.reset();
        crossStyle_.reset();
        if (holdsRecord_ && cStyles) cStyles->Item(key_).SetInUse(false);
    } catch (const std::exception& e) {
        // An exception leaving a destructor would end the program, so even a failing report is
        // swallowed.
        try {
            ReportError(e.what(), "Error terminating layout class");
        } catch (...) {
        }
    }
}

// A game viewer page works with copies of its header and footer files in the
// Resource folder; they go with the layout, unless its settings live on in a
// layout saved under a new name. Only bare file names are taken, so a name
// read from a settings file can never reach outside that folder.
void Layout::DeleteViewerCopies() const {
    try {
        if (!ini2_ || !ini3_ || !SameText(ini2_->HtmlType(), "magviewer")) return;
        // A count above 1 means another owner shares this Ini3 and still names the files.
        if (ini3_.use_count() > 1) return;
        for (const std::string& name : {ini3_->HeaderFile(), ini3_->FooterFile()}) {
            if (!IsPlainFileName(name)) continue;
            // With an error code a missing or locked file does not throw, so the second name is
            // still tried.
            std::error_code ec;
            std::filesystem::remove(ResourcePath(name), ec);
        }
    } catch (...) {
    }
}

void Layout::SetStyleSheet(std::unique_ptr<::StyleSheet> sheet) { styleSheet_ = std::move(sheet); }
void Layout::SetCrossStyle(std::unique_ptr<::CrossStyle> sheet) { crossStyle_ = std::move(sheet); }
void Layout::SetIframe(std::unique_ptr<::Iframe> sheet) { iframe_ = std::move(sheet); }
// Ownership goes to the caller and the member becomes null; later path changes then skip the
// sheet.
std::unique_ptr<::StyleSheet> Layout::TakeStyleSheet() { return std::move(styleSheet_); }
std::unique_ptr<::CrossStyle> Layout::TakeCrossStyle() { return std::move(crossStyle_); }
std::unique_ptr<::Iframe> Layout::TakeIframe() { return std::move(iframe_); }

// Refusing null here lets the path setters use the groups unchecked. Swapping a group marks
// nothing changed.
void Layout::SetIni1(std::shared_ptr<::Ini1> ini) {
    if (!ini) throw KdError("Invalid use of Nothing");
    ini1_ = std::move(ini);
}
void Layout::SetIni2(std::shared_ptr<::Ini2> ini) {
    if (!ini) throw KdError("Invalid use of Nothing");
    ini2_ = std::move(ini);
}
void Layout::SetIni3(std::shared_ptr<::Ini3> ini) {
    if (!ini) throw KdError("Invalid use of Nothing");
    ini3_ = std::move(ini);
}

void Layout::SetChanged(bool changed) {
    changed_ = changed;
    // Clearing the mark leaves the project's own mark as it is.
    if (changed) TheActiveProject().MarkChanged();
}

void Layout::StoreAndMark(std::string& field, const std::string& value) {
    field = value;
    SetChanged(true);
}

void Layout::SetFileUrlPath(std::string& field, const std::string& path, int ini3Index) {
    StoreAndMark(field, path);
    // An empty path is stored, but the URL in ini3_ stays as it was.
    if (!path.empty()) ini3_->SetValue(ini3Index, MakeUrl(pathHtml_, path));
}

void Layout::SetFolderUrlPath(std::string& field, const std::string& path, int ini3Index) {
    field = path;
    // The field keeps the path as given, while the URL is built from ReturnDir's result.
    ini3_->SetValue(ini3Index, MakeUrl(pathHtml_, ReturnDir(path)));
}

void Layout::SetPathBoardImage(const std::string& path) {
    pathBoardImage_ = path;
    ini3_->SetBoardImage(MakeUrl(pathHtml_, path));
}

std::string Layout::StyleSheetUrl(const std::string& folder, const std::string& name) const {
    // The comparison is exact. For "main.css" the same folder gives "main.css"; a folder whose URL
    // is "css" gives "css/main.css".
    if (folder == pathHtml_) return name;
    std::string url = MakeUrl(pathHtml_, folder);
    if (url.empty() || url.back() != '/') url += "/";
    return url + name;
}

void Layout::SetPathWebCss(const std::string& folder) {
    pathWebCss_ = folder;
    const std::string url = StyleSheetUrl(folder, styleSheetName_);
    // HtmlType picks the setting that receives the URL, so it must be set before the folder.
    if (SameText(ini2_->HtmlType(), "magazine"))
        ini3_->SetMagazineCss(url);
    else
        ini3_->SetsStyleSheet(url);
    if (styleSheet_) {
        RebaseBackgrounds(*styleSheet_, folder);
        styleSheet_->SetChanged(true);
    }
}

void Layout::SetPathWebCrossCss(const std::string& folder) {
    // Errors end in a message box and do not reach the caller; whatever was stored before the
    // failure stays.
    try {
        StoreAndMark(pathWebCrossCss_, folder);
        ini3_->SetCrossTableCss(StyleSheetUrl(folder, crossStylesheetName_));
        if (crossStyle_) {
            RebaseBackgrounds(*crossStyle_, folder);
            crossStyle_->SetChanged(true);
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\n" +
                              "Error setting the property PathWebCrossCss in class Layout.",
                          MsgButtons::OK, MsgIcon::None, "Kordane");
    }
}

void Layout::SetPathWebIframeCss(const std::string& folder) {
    try {
        StoreAndMark(pathWebIframeCss_, folder);
        // Without this return, StyleSheetUrl would still build a URL from the stylesheet name. The
        // sheet's backgrounds are left alone.
        if (folder.empty()) {
            ini3_->SetIframeCss("");
            return;
        }
        ini3_->SetIframeCss(StyleSheetUrl(folder, iframeCssName_));
        if (iframe_) {
            RebaseBackgrounds(*iframe_, folder);
            iframe_->SetChanged(true);
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\n" +
                              "Error setting the property PathWebIframeCss in class Layout.",
                          MsgButtons::OK, MsgIcon::None, "Kordane");
    }
}

// A key "abc" gives "abc.ini" here and "abc.bni" for the backup.
std::string Layout::SettingsFilePath() const { return ResourcePath(key_ + ".ini"); }
std::string Layout::BackupFilePath() const { return ResourcePath(key_ + ".bni"); }
StyleFilePaths Layout::StyleFiles() const {
    return StyleFilesOf(key_);
}

// Passing false stops at each group, so the marks of the layout and the project stay.
void Layout::ClearSettingsMarks() {
    ini1_->SetChanged(false);
    ini2_->SetChanged(false);
    ini3_->SetChanged(false);
}
