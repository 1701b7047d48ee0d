/*
 * Opens catalogue styles as layouts, and saves, compares and puts back the files of the current
 * one, the item at the shared index lal. A full save notes the files it may write, writes the
 * stylesheets with their project copies, then the settings file, backups and catalogue, and
 * changes the marks last. CopiesOverOtherFiles uses the same CopiesCross and CopiesIframe tests
 * without writing, so a caller can run it before SaveLayout.
 */
#include "styles/Layouts.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/SheetOwner.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "styles/ActiveProject.h"
#include "styles/FilesBeforeSave.h"
#include "styles/StyleFiles.h"
#include "styles/StyleSaving.h"
#include "styles/Styles.h"

namespace {

// Writes a library stylesheet and copies it into the project's CSS folder
// (when the project has one yet).
template <class Sheet>
bool WriteAndCopy(Sheet& sheet, const std::string& libraryPath, const std::string& cssFolder,
                  const std::string& fileName) {
    // The copy is made from the file just written, so a failed library write ends here and the
    // project's copy stays as it was.
    if (!WriteSheetFile(sheet, libraryPath)) return false;
    if (cssFolder.empty()) return true;
    return CopyIntoCssFolder(libraryPath, cssFolder + "/" + fileName) == SaveResult::Written;
}

// A library stylesheet a full save writes, and its copy in the project's CSS folder.
void NoteLibrarySheet(FilesBeforeSave& before, const std::string& library, const std::string& cssFolder,
                      const std::string& fileName) {
    before.Note(library + "/" + fileName);
    if (!cssFolder.empty()) before.Note(cssFolder + "/" + fileName);
}

// The library stylesheets the full save writes (and copies) whether marked changed or not.
bool CopiesCross(const Layout& L) { return L.Ini2().HtmlType() == "batch"; }
// The Iframe() test lets SaveLayout dereference that sheet without a check of its own. CopiesCross
// has no such test, so SaveLayout checks CrossStyle() itself.
bool CopiesIframe(const Layout& L) {
    const std::string T = L.Ini2().HtmlType();
    return (T == "iframe" || T == "muliframe" || T == "magviewer") && L.Iframe();
}

// True when both are files holding the same bytes; a file that cannot be
// read is unlike any other.
bool SameBytes(const std::string& one, const std::string& other) {
    if (!FileCheck(one) || !FileCheck(other)) return false;
    try {
        return ReadWholeFile(one) == ReadWholeFile(other);
    } catch (const std::exception&) {
        return false;
    }
}

// The current layout (cLayouts at lal) as the owner of the sheets being edited.
class CurrentLayoutSheets : public SheetOwner {
public:
    // An unknown tag gives nullptr, and so can a known one, since a layout need not have each
    // sheet. The result must be checked before use.
    CssSheet* CurrentSheet(const std::string& ownerTag) override {
        Layout& layout = Current();
        if (ownerTag == StyleSheet::kOwnerTag) return layout.StyleSheet();
        if (ownerTag == CrossStyle::kOwnerTag) return layout.CrossStyle();
        if (ownerTag == Iframe::kOwnerTag) return layout.Iframe();
        return nullptr;
    }
    void MarkCurrentStyleChanged() override { Current().SetChanged(true); }
    std::string CurrentPageKind() override { return Current().Ini2().HtmlType(); }

private:
    static Layout& Current() {
        if (!cLayouts) throw KdError("No style is open.");
        return cLayouts->Item(lal);
    }
};

// Registered by address in the Layouts constructor, so it must outlive the editing of sheets. It
// keeps no state and looks up cLayouts and lal on each call.
CurrentLayoutSheets currentLayoutSheets;

}  // namespace

Layouts::Layouts() { SetSheetOwner(&currentLayoutSheets); }

Layout& Layouts::Add(const std::string& Key, const std::string& sKey, int before, int after) {
    // Both refusals come before anything changes.
    if (!cStyles || !cStyles->Contains(Key)) throw KdError("Invalid procedure call or argument");
    const std::string key = sKey.empty() ? Key : sKey;
    if (Contains(key))
        throw KdError("This key is already associated with an element of this collection");
    // Positions count from 1, and before wins when both are given. With three layouts open, giving
    // neither yields 4, after = 1 yields 2 and before = 1 yields 1.
    int position = Count() + 1;
    if (before != 0) position = before;
    else if (after != 0) position = after + 1;
    auto layout = std::make_unique<Layout>();
    // The layout keeps the catalogue name as its Key(), from which its file names are built, even
    // when the collection holds it under a different sKey.
    layout->SetKey(Key);
    Layout& added = Insert(position, std::move(layout), key);
    // Marked only after Insert, so an insertion that throws leaves the catalogue record as it was.
    cStyles->Item(Key).SetInUse(true);
    added.SetHoldsCatalogueRecord(true);
    return added;
}

bool Layouts::SaveLayout(Backups backups) {
    try {
        Layout& L = Item(lal);
        const std::string cssFolder = TheActiveProject().PathWebCss();
        const std::string K = L.Key();
        const std::string app = platform().AppPath();
        const bool cross = CopiesCross(L), iframe = CopiesIframe(L);

        // A file that cannot be written puts back those written before it.
        FilesBeforeSave before;
        // Noting has to come before the first write, and a new file written by this method needs a
        // note here too.
        NoteStyleFiles(before, L.StyleFiles());
        if (!cssFolder.empty()) before.Note(cssFolder + "/" + K + ".css");
        if (cross) NoteLibrarySheet(before, app + "/CrossCss", cssFolder, L.CrossStylesheetName());
        if (iframe) NoteLibrarySheet(before, app + "/IframCss", cssFolder, L.IframeCssName());

        if (L.StyleSheet() && L.StyleSheet()->Changed() &&
            !WriteAndCopy(*L.StyleSheet(), ResourcePath(K + ".css"), cssFolder, K + ".css"))
            return false;
        if (cross) {
            if (!L.CrossStyle()) throw KdError("Object variable or With block variable not set");
            if (!WriteAndCopy(*L.CrossStyle(), app + "/CrossCss/" + L.CrossStylesheetName(), cssFolder,
                              L.CrossStylesheetName()))
                return false;
        }
        if (iframe &&
            !WriteAndCopy(*L.Iframe(), app + "/IframCss/" + L.IframeCssName(), cssFolder,
                          L.IframeCssName()))
            return false;

        L.WriteNewIni();
        if (SaveFile(L.SettingsFilePath(), L.NewIni(), true, true) != SaveResult::Written) return false;
        // Runs after the stylesheet and settings are written, so fresh backups hold the new state.
        // With Keep, an existing settings backup is enough to leave both backups alone.
        if ((backups == Backups::Renew || !FileCheck(L.BackupFilePath())) && !L.BackUpStyleFiles()) return false;
        if (!L.WriteNewLst(K)) return false;
        // Reached only when each write succeeded. The early returns and the catch skip both this
        // and the mark changes below.
        before.Keep();
        L.SetSaved(true);
        L.ClearSavedMarks();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), std::string("An error occured when saving ") +
                                  "the layout. Procedure SaveLayout in class collection Layouts.");
        return false;
    }
}

Layouts::SheetCopies Layouts::CopiesOverOtherFiles() {
    Layout& L = Item(lal);
    const std::string cssFolder = TheActiveProject().PathWebCss();
    if (cssFolder.empty()) return {};
    const std::string app = platform().AppPath();
    const auto overOther = [&](bool copied, const std::string& library, const std::string& fileName) {
        return copied && !SameBytes(library, cssFolder + "/" + fileName);
    };
    // The values fill SheetCopies by position: page, cross, iframe. The page test asks whether the
    // sheet exists, not whether it is Changed(), because the save in question has every sheet
    // marked.
    return {overOther(L.StyleSheet() != nullptr, ResourcePath(L.Key() + ".css"), L.Key() + ".css"),
            overOther(CopiesCross(L), app + "/CrossCss/" + L.CrossStylesheetName(), L.CrossStylesheetName()),
            overOther(CopiesIframe(L), app + "/IframCss/" + L.IframeCssName(), L.IframeCssName())};
}

void Layouts::RestoreLayout() {
    try {
        Layout& L = Item(lal);
        if (RestoreStyleFiles(L.StyleFiles(), "Error restoring the original style ini file.")) L.SetSaved(false);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error restoring the original style ini file.");
    }
}

bool CheckCssNameMatch(const std::string& name) {
    try {
        if (!cLayouts) throw KdError("Object variable or With block variable not set");
        // Compares each layout's own Key(), not the key it is filed under in the collection. A
        // false that follows a reported error does not show that the name is free.
        for (Layout& layout : *cLayouts)
            if (layout.Key() == name) return true;
        return false;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in function CheckCssNameMatch.");
        return false;
    }
}
