/*
 * Looks after the HTML template of a magazine project. MakeNewMag records the chosen template with
 * its project key and text and copies it to a backup path; RestoreOriginal later relies on both
 * paths. The changed and saved flags exclude each other: setting one to true clears the other,
 * though both may be false.
 */
#include "styles/Magazine.h"

#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "styles/ActiveProject.h"
#include "styles/Layouts.h"
#include "styles/TemplateEditorWindow.h"

#include <filesystem>

namespace fs = std::filesystem;

Magazine::~Magazine() {
    // Whatever is thrown in here is swallowed, since an exception leaving a destructor ends the
    // program.
    try {
        if (bCreatingPage || !cLayouts || cLayouts->Item(lal).Ini2().HtmlType() != "magazine") return;
        // By the project's key: another magazine's template may have the same name.
        if (TemplateEditorWindow* editor = key_.empty() ? nullptr : FindTemplateEditor(key_)) {
            bHtmTextActive = false;
            editor->CloseWindow();
        }
    } catch (...) {
    }
}

void Magazine::SetHtmChanged(bool v) {
    htmChanged_ = v;
    if (!v) return;
    htmSaved_ = false;
    TheActiveProject().MarkChanged();
}

void Magazine::SetHtmSaved(bool v) {
    htmSaved_ = v;
    if (v) htmChanged_ = false;
}

void Magazine::MakeNewMag() {
    try {
        const std::string pageKey = TheActiveProject().Key();
        const std::string pgnKey = TheActiveProject().FirstPgnKey();
        // Drops the last four characters, so games.pgn gives games. A key of four characters or
        // fewer gives an empty base.
        const std::string pgnBase = pgnKey.size() > 4 ? pgnKey.substr(0, pgnKey.size() - 4) : "";

        for (;;) {
            std::string chosen;
            if (!ShowOpenFileDialog("Select HTML Template File", "htm", chosen, sPathPgn, "single") ||
                chosen.empty()) {
                platform().MsgBox("No Html file selected. You'll not be able to build a magazine",
                                  MsgButtons::OK, MsgIcon::None, "No file selected");
                bAbort = true;
                return;
            }
            const std::string name = fs::path(chosen).filename().string();
            const std::string base = name.substr(0, name.find('.'));
            // With games.pgn in the project, games.htm ends up here and the dialog opens again.
            // This is the only case that repeats the loop.
            if (base == pgnBase) {
                platform().MsgBox("The magazine's HTML template must have a different name than the pgn file.",
                                  MsgButtons::OK, MsgIcon::Information, "Identical Names Problem");
                continue;
            }
            // A template that cannot be read is not taken: the editor would
            // otherwise start empty and could save that over it.
            std::string text;
            if (!LoadTextFile(chosen, text)) {
                bAbort = true;
                return;
            }
            // The members are filled only from here on, so a cancelled dialog or an unreadable
            // file leaves the earlier values in place.
            key_ = pageKey;
            htmlTemplate_ = chosen;
            htmlTemplateName_ = name;
            origBackup_ = FreeBackupPath(name);
            CopyProgramFileWhole(chosen, origBackup_);
            origText_ = text;
            return;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure MakeNewMag.");
    }
}

bool Magazine::RestoreOriginal() {
    try {
        // Stops before the template is touched when the backup is gone or none was taken. The
        // throw ends in the report below and a false.
        if (!fs::exists(origBackup_)) throw KdError("File not found: " + origBackup_);
        // Whole or not at all: a restore cut short must not leave half a template.
        CopyFileWhole(origBackup_, htmlTemplate_);
        // A false from here means the template was put back but could not be read.
        return LoadTextFile(htmlTemplate_, origText_);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure RestoreOriginal, class Magazine");
        return false;
    }
}
