#include "NewStyle.h"

#include "StyleNameRules.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace {


Layout& ActiveLayout() {
    if (!cLayouts) throw KdError("No style is open.");
    return cLayouts->Item(lal);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Which of the files that saving a style writes are looked for.
enum class Found { Files, Nothing };

// True when nothing at all (no file, folder or link) has path.
bool NothingAt(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

// The files that saving a style named key writes under its name, in the style
// library and the project's stylesheet folder: those that are already there
// as files, or those where nothing is yet. A folder in the way is neither.
std::vector<std::string> StyleFiles(const std::string& key, const WebPage& page, Found found) {
    std::vector<std::string> paths = {ResourcePath(key + ".css"), ResourcePath(key + ".ini"),
                                      ResourcePath(key + ".bni"), ResourcePath(key + ".bcs")};
    if (!page.PathWebCss().empty()) paths.push_back(page.PathWebCss() + "/" + key + ".css");
    std::vector<std::string> chosen;
    for (const std::string& path : paths)
        if ((found == Found::Files ? FileCheck(path) : NothingAt(path)) &&
            std::find(chosen.begin(), chosen.end(), path) == chosen.end())
            chosen.push_back(path);
    return chosen;
}

// A file in the way of the new style, as it was before the save replaced it.
struct ReplacedFile {
    std::string path, bytes;
    std::filesystem::perms perms;
};

std::vector<ReplacedFile> KeepReplaced(const std::vector<std::string>& paths) {
    std::vector<ReplacedFile> kept;
    for (const std::string& path : paths)
        kept.push_back({path, ReadWholeFile(path), std::filesystem::status(path).permissions()});
    return kept;
}

bool Holds(const std::string& path, const std::string& bytes) {
    try {
        return ReadWholeFile(path) == bytes;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes back what the save replaced; a file the save did not reach is left alone.
void PutBack(const std::vector<ReplacedFile>& files) {
    for (const ReplacedFile& file : files) {
        if (!Holds(file.path, file.bytes) && SaveProgramFileBytes(file.path, file.bytes) != SaveResult::Written)
            continue;
        std::error_code ignored;
        std::filesystem::permissions(file.path, file.perms, ignored);
    }
}

// What taking over the old style changes before the new style's files are
// written, so that a save that cannot write them leaves the project as it was.
struct StyleBefore {
    Ini1 ini1;
    Ini2 ini2;
    Ini3 ini3;
    bool styleChanged, sheetChanged, pageChanged, pageSaved;
    std::vector<std::string> newFiles;     // where the new style's files go and nothing is yet
    std::vector<ReplacedFile> replaced;    // those that are, which the user let the save replace
};

// Throws KdError, before anything changed, when a file in the way cannot be read.
StyleBefore NoteStyleBefore(const Layout& old, const WebPage& page, const std::string& newKey) {
    return {old.Ini1(),
            old.Ini2(),
            old.Ini3(),
            old.Changed(),
            old.StyleSheet() && old.StyleSheet()->Changed(),
            page.Changed(),
            page.Saved(),
            StyleFiles(newKey, page, Found::Nothing),
            KeepReplaced(StyleFiles(newKey, page, Found::Files))};
}

// Nothing of a new style whose files could not all be written is left: the
// files this save made go, those it replaced get back what they held, the
// old style takes back its stylesheets and settings as they were, and the
// new layout and record are removed.
void GiveBack(Layout& old, Layout& fresh, WebPage& page, const StyleBefore& before) {
    // Only the files this save wrote: where nothing was, a file now is.
    for (const std::string& path : before.newFiles) {
        std::error_code ignored;
        if (std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(path, ignored);
    }
    PutBack(before.replaced);
    old.SetStyleSheet(fresh.TakeStyleSheet());
    if (fresh.Iframe()) old.SetIframe(fresh.TakeIframe());
    if (fresh.CrossStyle()) old.SetCrossStyle(fresh.TakeCrossStyle());
    *old.Ini1Object() = before.ini1;
    *old.Ini2Object() = before.ini2;
    *old.Ini3Object() = before.ini3;
    // The new layout lets go of the shared settings, so its end leaves the
    // old style's header and footer copies alone.
    fresh.SetIni1(std::make_shared<Ini1>());
    fresh.SetIni2(std::make_shared<Ini2>());
    fresh.SetIni3(std::make_shared<Ini3>());
    const std::string newKey = fresh.Key();
    cLayouts->Remove(newKey);   // gives its catalogue record free, so it goes after it
    --lal;
    cStyles->Remove(newKey);
    if (old.StyleSheet()) old.StyleSheet()->SetChanged(before.sheetChanged);
    old.SetChanged(before.styleChanged);
    page.SetSaved(before.pageSaved);
    page.SetChanged(before.pageChanged);
}

// Files named like the new style that no catalogue record owns (left by a
// catalogue cut short, or put there by hand) are replaced only when the
// user says so.
bool MayReplace(const std::vector<std::string>& files, const std::string& key) {
    if (files.empty()) return true;
    std::string text = "Files named like the new style " + key + " are already there:\r\n";
    for (const std::string& file : files) text += file + "\r\n";
    text += "Saving the style replaces them. Do you want to replace them?";
    return platform().MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, "Replace Style Files?") == MsgResult::Yes;
}

}  // namespace

NewStyle::NewStyle() : mode_(Mode::Other) {
    if (SameText(sDialogMode, "Save As New Style")) mode_ = Mode::SaveAsNew;
    if (SameText(sDialogMode, "Edit Style Description")) mode_ = Mode::EditDescription;
}

std::string NewStyle::Caption() const {
    switch (mode_) {
    case Mode::SaveAsNew: return sDialogMode;
    case Mode::EditDescription: return sDialogMode + " For " + ActiveLayout().Key();
    case Mode::Other: break;
    }
    return std::string();
}

std::string NewStyle::StartDescription() const {
    return mode_ == Mode::Other ? std::string() : ActiveLayout().Description();
}

bool NewStyle::Ok(const std::string& name, const std::string& typedDescription) {
    const std::string description = StyleNameRules::OneLineDescription(typedDescription);
    try {
        switch (mode_) {
        case Mode::SaveAsNew:
            // Checked here too: a pasted name never passed the typing filter.
            if (!StyleNameRules::IsValidName(name)) {
                platform().MsgBox("A style name must be a single word of 1 to 8 letters or digits.",
                                  MsgButtons::OK, MsgIcon::None, "Invalid Style Name");
                return false;
            }
            SaveAsNewStyle(name, description);
            if (bAbort) {
                bAbort = false;
                return false;
            }
            return true;
        case Mode::EditDescription: {
            Layout& layout = ActiveLayout();
            layout.SetDescription(description);
            if (cStyles) cStyles->Item(layout.Key()).SetDescription(description);
            return true;
        }
        case Mode::Other:
            return true;
        }
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
    return true;
}

void NewStyle::SaveAsNewStyle(const std::string& name, const std::string& description) {
    const std::string newKey = Lower(name);
    if (cStyles)
        for (Style& style : *cStyles)
            if (SameText(style.Key(), newKey)) {
                platform().MsgBox("Style name is already in use. Names must be unique.",
                                  MsgButtons::OK, MsgIcon::None, "Invalid Style Name");
                bAbort = true;
                return;
            }
    try {
        Layout& old = ActiveLayout();
        const std::string oldKey = old.Key();
        if (!cWebPages || !cStyles) throw KdError("No project is open.");
        WebPage& page = cWebPages->Item(lActivePage);
        if (!MayReplace(StyleFiles(newKey, page, Found::Files), newKey)) {
            bAbort = true;
            return;
        }

        const StyleBefore before = NoteStyleBefore(old, page, newKey);

        // The new catalogue record, with the stored paths of the old one.
        const Style& oldRecord = cStyles->Item(oldKey);
        Style& record = cStyles->Add(newKey, newKey);
        record.SetDescription(description);
        record.SetHtmlType(old.Ini2().HtmlType());
        record.SetLayoutName(record.Key());
        // The nineteen stored paths follow the key, description and page kind.
        for (int field = Style::kPathpieces; field < Style::kFieldCount; ++field)
            record.SetValue(field, oldRecord.Value(field));

        // The new open style right after the old one; it takes over the old
        // one's stylesheets and settings objects.
        Layout& fresh = cLayouts->Add(newKey, newKey, 0, lal);
        ++lal;
        fresh.SetStyleSheet(old.TakeStyleSheet());
        fresh.SetIni1(old.Ini1Object());
        fresh.SetIni2(old.Ini2Object());
        fresh.SetIni3(old.Ini3Object());
        if (!old.IframeCssName().empty()) fresh.SetIframe(old.TakeIframe());
        if (SameText(old.Ini2().HtmlType(), "batch")) fresh.SetCrossStyle(old.TakeCrossStyle());

        // The HTML folder first: the other members derive their URLs from it.
        const std::string oldCss = oldKey + ".css";
        const std::string newCss = newKey + ".css";
        fresh.SetPathHtml(old.PathHtml());
        fresh.SetCssToRead(ReplaceText(old.CssToRead(), oldCss, newCss));
        fresh.SetCaptionName(newKey + " (" + page.Key() + ")");
        fresh.SetChanged(true);
        fresh.StyleSheet()->SetChanged(true);   // the save writes it under the new name
        fresh.SetDescription(description);
        fresh.SetPathBGImage(old.PathBGImage());
        fresh.SetPathBoardImage(old.PathBoardImage());
        fresh.SetPathConpanel(old.PathConpanel());
        fresh.SetPathFlags(old.PathFlags());
        fresh.SetPathFenImg(old.PathFenImg());
        fresh.SetPathpieces(old.Pathpieces());
        fresh.SetPathSymbols(old.PathSymbols());
        fresh.SetPathRedirect(old.PathRedirect());
        fresh.SetPathMailtoImg(old.PathMailtoImg());
        fresh.SetPathHelpImg(old.PathHelpImg());
        fresh.SetPathHelpUrl(old.PathHelpUrl());
        fresh.SetPathIndexCss(old.PathIndexCss());
        fresh.SetPathMagazineCss(old.PathMagazineCss());
        fresh.SetStyleSheetName(newCss);
        fresh.Ini3().SetStyleSheetPermanent(ReplaceText(fresh.Ini3().StyleSheetPermanent(), oldCss, newCss));
        fresh.SetPathWebCss(old.PathWebCss());
        fresh.SetCrossStylesheetName(old.CrossStylesheetName());
        fresh.SetPathBGCrossImage(old.PathBGCrossImage());
        fresh.SetPathCrossSource(old.PathCrossSource());
        fresh.SetPathWebCrossCss(old.PathWebCrossCss());
        fresh.SetIframeCssName(old.IframeCssName());
        fresh.SetPathBGIframeImage(old.PathBGIframeImage());
        fresh.SetPathIframeCssSource(old.PathIframeCssSource());
        fresh.SetPathWebIframeCss(old.PathWebIframeCss());

        // A file that cannot be written (a full disk, a folder that cannot be
        // written) was reported where it failed; the project keeps its style.
        if (!cLayouts->SaveLayout()) {
            GiveBack(old, fresh, page, before);
            return;
        }

        // Other windows find the project's stylesheet window by its caption.
        if (AppWindow* window = FindWindow(oldKey + " (" + page.Key() + ")", true))
            if (retitle) retitle(*window, fresh.CaptionName());

        // The page points at its new style before the old one is gone.
        page.SetLayout(&fresh);
        // The old layout keeps no share of the settings it handed over, so its
        // end does not delete the header and footer copies the new one still uses.
        old.SetIni1(std::make_shared<Ini1>());
        old.SetIni2(std::make_shared<Ini2>());
        old.SetIni3(std::make_shared<Ini3>());
        // A preview may have written the project's settings into the old
        // style's file for the converter; that style was not saved, so it
        // gets its own file back from the backup made when it was opened.
        if (FileCheck(old.BackupFilePath())) old.RestoreLayout();
        cLayouts->Remove(oldKey);
        --lal;

        const bool viewer = SameText(fresh.Ini2().HtmlType(), "magviewer");
        if (viewer) {
            const std::string viewerName = newKey + ".htm";
            fresh.Ini3().SetViewerName(viewerName);
            Layout& magazine = cLayouts->Item(lal - 1);
            // Lowered while set, so that the change marks the magazine's page.
            --lActivePage;
            magazine.Ini3().SetViewerName(viewerName);
            ++lActivePage;
            magazine.Ini3().SetsStyleSheet(fresh.Ini3().sStyleSheet());
        }

        if (viewer && page.HtmlFileNames()) {
            NameList& names = *page.HtmlFileNames();
            if (!names.empty()) names.erase(names.begin());
            names.push_back(fresh.Ini3().ViewerName());
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error saving as new style.");
    }
}
