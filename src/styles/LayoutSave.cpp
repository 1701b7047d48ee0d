// Saving a layout (the smaller save), backing up and restoring its files in
// the Resource folder, and writing its record into the style catalogue.

#include "styles/Layout.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "styles/CatalogueText.h"
#include "styles/FilesBeforeSave.h"
#include "styles/LayoutList.h"
#include "styles/StyleSaving.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

namespace {
const char* const kCrLf = "\r\n";
}  // namespace

void Layout::ClearSavedMarks() {
    SetChanged(false);
    ClearSettingsMarks();
    if (styleSheet_) {
        styleSheet_->SetChanged(false);
        for (int i = 1; i <= styleSheet_->Count(); ++i) styleSheet_->Item(i).SetChanged(false);
    }
}

bool Layout::SaveLayout() {
    try {
        // Unchanged, the files may hold what a project's save wrote before
        // the user said so; from now on they are the style.
        if (!changed_) {
            KeepFilesAsSaved();
            return true;
        }
        // A file that cannot be written puts back those written before it.
        FilesBeforeSave before;
        NoteStyleFiles(before, StyleFiles());
        if (styleSheet_ && styleSheet_->Changed() &&
            !WriteSheetFile(*styleSheet_, ResourcePath(key_ + ".css")))
            return false;
        WriteNewIni();
        if (SaveFile(SettingsFilePath(), newIni_, true, true) != SaveResult::Written) return false;
        // A later No goes back to what the user saved.
        if (!BackUpStyleFiles()) return false;
        if (!WriteNewLst(key_)) return false;
        before.Keep();
        ClearSavedMarks();
        saved_ = true;
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), std::string("An error occured when saving ") +
                                  "the layout. Procedure SaveLayout in class Layout.");
        return false;
    }
}

bool Layout::RestoreLayout() {
    if (!RestoreStyleFiles(StyleFiles(), "Error restoring the original style ini file. Procedure "
                                         "RestoreLayout, class Layoyt"))
        return false;
    saved_ = false;
    return true;
}

bool Layout::BackUpStyleFiles() const { return ::BackUpStyleFiles(StyleFiles()); }

void Layout::KeepFilesAsSaved() const {
    // A settings file deleted by hand leaves nothing to keep.
    if (FileCheck(SettingsFilePath())) BackUpStyleFiles();
}

void Layout::KeepProjectSave(bool keep) {
    try {
        if (!(keep ? SaveLayout() : RestoreLayout())) return;
        BackUpStyleFiles();
        saved_ = keep;
        // Put back, the files no longer hold what the project has: closing
        // the project asks about the style again.
        if (!keep) changed_ = true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error keeping the style's backup. Procedure KeepProjectSave, class Layout.");
    }
}

void Layout::RestoreIfUnsaved() {
    // A project's save that no question followed saved the style.
    if (saved_)
        DropBackups();
    else if (FileCheck(BackupFilePath()))
        RestoreLayout();
}

void Layout::DropBackups() const { RemoveBackupsOf(StyleFiles()); }

bool Layout::WriteNewLst(const std::string& sStyleName) {
    try {
        std::string record;
        for (int field = 0; field < Style::kFieldCount; ++field)
            record += std::string(Style::LineName(field)) + "=" +
                      OneLine(RecordValue(*this, field, sStyleName)) + kCrLf;
        record += "%";

        const std::string path = ResourcePath("layouts.lst");
        std::string text;
        if (FileCheck(path)) {
            // A catalogue that cannot be read is never replaced by one record.
            if (!LoadTextFile(path, text)) throw KdError("The file could not be read");
            text = CatalogueText(std::move(text)).Replaced(sStyleName, record);
        } else {
            text = std::string("%") + kCrLf + record;
        }
        text = CatalogueText::WithoutTrailingBlankLines(std::move(text));
        if (SaveFile(path, text, true, true) != SaveResult::Written) return false;
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error writing layouts.lst, the file containing information about the "
                              "various layouts.");
        return false;
    }
}
