/*
 * Deletes a style in a fixed order once the user has said Yes: first its record in layouts.lst,
 * then its entry in cStyles, then its four files in the Resource folder. The list file is
 * rewritten from text loaded afresh, not from cStyles. DeleteLayoutListEntry tells its outcome as
 * a ListResult, and DeleStyle stops early only on Failed.
 */
#include "StyleDeleter.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "styles/CatalogueText.h"
#include "styles/Styles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string ResourceFile(const std::string& name) {
    return platform().AppPath() + "/Resource/" + name;
}

// Removes one of the style's files; a missing file is passed over and a
// read-only one goes all the same.
void DeleteStyleFile(const std::string& path) {
    if (!FileCheck(path)) return;
    std::error_code ec;
    // An error here is passed over, because remove sets ec anew and its result decides.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    // remove returns false without an error code when the file has vanished since the check, hence
    // the fallback text.
    if (!fs::remove(path, ec) || ec)
        throw KdError(ec ? ec.message() : std::string("Path/File access error"));
}

}  // namespace

StyleDeleter::ListResult StyleDeleter::DeleteLayoutListEntry(const std::string& name) {
    const std::string sentence = "Error deleting references to " + name + " in list of layouts.";
    try {
        const std::string path = ResourceFile("layouts.lst");
        if (!FileCheck(path)) return ListResult::Removed;   // no file holds the record
        std::string text;
        if (!LoadTextFile(path, text)) return ListResult::Failed;
        std::optional<std::string> rest = CatalogueText(std::move(text)).Without(name);
        if (!rest) {
            // NotFound is reported but does not stop DeleStyle, so a style missing from the list
            // can still have its files removed.
            ReportError("", sentence);
            return ListResult::NotFound;
        }
        // The file ends with the line end after its last "%" line, which
        // SaveFile adds, so no blank lines gather at its end.
        const std::string out = CatalogueText::WithoutTrailingBlankLines(std::move(*rest));
        return SaveFile(path, out, true, true) == SaveResult::Written ? ListResult::Removed
                                                                       : ListResult::Failed;
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return ListResult::Failed;
    }
}

bool StyleDeleter::DeleStyle(const std::string& name) {
    const std::string question = "Do you want to delete the style " + name + "?\r\n" +
                                 "Its settings file, settings backup and stylesheet are "
                                 "removed from the style library for good.";
    if (platform().MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, "Delete Style?") !=
        MsgResult::Yes)
        return false;
    try {
        // True means that the user agreed, not that the style is gone: on Failed the entry in
        // cStyles and the files stay untouched.
        if (DeleteLayoutListEntry(name) == ListResult::Failed) return true;
        if (cStyles && cStyles->Contains(name)) cStyles->Remove(name);
        for (const char* extension : {".ini", ".bni", ".css", ".bcs"})
            DeleteStyleFile(ResourceFile(name + extension));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error deleting style. Procedure DeleStyle in frmLayouts.");
    }
    return true;
}
