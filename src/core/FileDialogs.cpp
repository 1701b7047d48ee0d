/*
 * Runs the open and save dialogs on one shared cCommonDialog and, when saving, writes the text as
 * well. Both functions turn the mode word into flags, let PrepareDialog set up the dialog, show it
 * and read the answer. A cancel arrives as a CommonDialogError with kCancelErrorNumber and ends
 * quietly in false, while other errors are shown to the user. A saved PGN file's path also goes to
 * the target stored by SetSavedPgnTarget, which must be set before such a save.
 */
#include "core/FileDialogs.h"

#include "core/CommonDialog.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace {

// A converter or any other program has no extension here, so the "EXE" kind lists every file.
const FileDialogKind kKinds[] = {
    {"CSS", "Css files (*.css)|*.css|", "Css files (*.css)|*.css|"},
    {"PGN", "Pgn files (*.pgn)|*.pgn|", "Pgn files (*.pgn)|*.pgn|"},
    {"EXE", "All files (*)|*|", "All files (*)|*|"},
    {"HTM", "HTML files (*.HTM*)|*.HTM*|All Files (*)|*", "HTML files (*.htm)|*.htm|"},
    {"insert", "HTML files (*.HTM*)|*.HTM*|Text Files (*.txt)|*.txt|", ""},
    {"image", "Graphics (*.gif;*.jpg;*.jpeg;*.bmp;*.png)|*.gif;*.jpg;*.jpeg;*.bmp;*.png|All Files (*)|*",
     ""},
};

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and bytes beyond ASCII can be
    // negative as char, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The dialog's flag value of a mode word: "single" or "" 2, "multi" 512, else the number given.
int FlagsOf(const std::string& mode) {
    std::string m = Lower(mode);
    if (m.empty() || m == "single") return cCommonDialog::kOverwritePrompt;
    if (m == "multi") return cCommonDialog::kAllowMultiSelect;
    int value = 0;
    auto [end, error] = std::from_chars(mode.data(), mode.data() + mode.size(), value);
    // The whole word must be a number: "4096" gives 4096, but "12a" stops at the a and raises the
    // error.
    if (error != std::errc() || end != mode.data() + mode.size()) throw KdError("Type mismatch");
    return value;
}

// The kind of the dialog whose answer the shared dialog object carries.
std::string& CarriedKind() {
    static std::string kind;
    return kind;
}

cCommonDialog& PrepareDialog(const std::string& title, const std::string& kind, int flags,
                             const std::string& startFolder, const std::string& filter) {
    if (!oCommonDialog) oCommonDialog = std::make_shared<cCommonDialog>();
    cCommonDialog& dialog = *oCommonDialog;
    // The last answer is offered as the start name only to a dialog of its own
    // kind: a converter's path is no PGN file.
    if (!SameText(CarriedKind(), kind)) dialog.SetFilename("");
    CarriedKind() = kind;
    // These properties are set afresh each time because the last answer has replaced the filter
    // and perhaps the index, and a cancel has zeroed the flags. CancelError is on so that a cancel
    // reaches the callers as an exception, not as an empty file name.
    dialog.SetDialogTitle(title);
    dialog.SetCancelError(true);
    dialog.SetFlags(flags);
    dialog.SetInitDir(startFolder);
    dialog.SetFilter(filter);
    dialog.SetFilterIndex(1);
    return dialog;
}

// Gives the file name (never a folder name) the extension ext; "page.html" counts as "htm".
std::string ForceExtension(const std::string& path, const std::string& ext) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A dot in the folder part does not count: "/a.b/game" has no extension and becomes
    // "/a.b/game.pgn".
    if (dot == std::string::npos || dot < nameStart) return path + "." + ext;
    // Only the current extension is lowered, so ext must come in lower case. "game.PGN" then stays
    // as it is, and "game.txt" becomes "game.pgn".
    std::string current = Lower(path.substr(dot + 1));
    if (current == ext || (ext == "htm" && current == "html")) return path;
    return path.substr(0, dot + 1) + ext;
}

void ShowDialogError(const std::exception& e) {
    platform().MsgBox(std::string("Error: ") + e.what(), MsgButtons::OK, MsgIcon::None, "Kordane");
}

bool IsCancel(const CommonDialogError& e) { return e.Number() == cCommonDialog::kCancelErrorNumber; }

}  // namespace

const FileDialogKind* FindDialogKind(const std::string& kind) {
    for (const FileDialogKind& k : kKinds)
        if (Lower(k.kind) == Lower(kind)) return &k;
    return nullptr;
}

// A kind missing from the table is used as the filter text itself, so a caller can pass a ready
// list such as "Text|*.txt|".
std::string OpenFilterOf(const std::string& kind) {
    const FileDialogKind* k = FindDialogKind(kind);
    return k && *k->openFilter ? k->openFilter : kind;
}

std::string SaveFilterOf(const std::string& kind) {
    const FileDialogKind* k = FindDialogKind(kind);
    return k && *k->saveFilter ? k->saveFilter : kind;
}

namespace {

// A static inside a function is built on first use, so the target can be stored during start-up
// whatever the order in which source files are initialised.
SavedPgnTarget& SavedPgnTargetSlot() {
    static SavedPgnTarget target;
    return target;
}

}  // namespace

void SetSavedPgnTarget(SavedPgnTarget target) { SavedPgnTargetSlot() = std::move(target); }

bool ShowOpenFileDialog(const std::string& title, const std::string& kind, std::string& result,
                        const std::string& startFolder, const std::string& mode) {
    try {
        int flags = FlagsOf(mode);
        cCommonDialog& dialog = PrepareDialog(title, kind, flags, startFolder, OpenFilterOf(kind));
        dialog.ShowOpen();
        if (flags & cCommonDialog::kAllowMultiSelect) {
            std::string folder;
            std::vector<std::string> names;
            int count = 0;
            dialog.ParseMultiFileName(folder, names, count);
            if (count > 1) {
                // Each path is followed by ";", as in "/a/x.pgn;/a/y.pgn;". The paths are
                // appended, so result must come in empty; a single file takes the assignment
                // below, which replaces it.
                for (const std::string& name : names) result += folder + "/" + name + ";";
                return true;
            }
        }
        result = dialog.Filename();
        return true;
    } catch (const CommonDialogError& e) {
        if (!IsCancel(e)) ShowDialogError(e);
        return false;
    } catch (const std::exception& e) {
        ShowDialogError(e);
        return false;
    }
}

bool ShowSaveFileDialog(const std::string& title, const std::string& kind, std::string& result,
                        const std::string& startFolder, const std::string& mode,
                        const std::string& text) {
    // Remembers that the file is on disk: if the PGN step fails afterwards, the error is shown but
    // the caller still gets true and the path.
    bool written = false;
    try {
        int flags = FlagsOf(mode);
        // The kind doubles as the file's extension, so a kind used for saving must be one, like
        // "PGN" or "CSS".
        std::string ext = Lower(kind);
        cCommonDialog& dialog = PrepareDialog(title, kind, flags, startFolder, SaveFilterOf(kind));
        dialog.ShowSave();
        std::string path = ForceExtension(dialog.Filename(), ext);
        // Asked here, once the extension is on, so the question names the file replaced.
        bool ask = (flags & cCommonDialog::kOverwritePrompt) != 0;
        // Any outcome but Written returns false and leaves result as it was.
        if (SaveFile(path, text, false, !ask) != SaveResult::Written) return false;
        written = true;
        result = path;
        if (ext == "pgn") {
            if (!SavedPgnTargetSlot()) throw KdError("Object variable or With block variable not set");
            SavedPgnTargetSlot()(path);
        }
        return true;
    } catch (const CommonDialogError& e) {
        if (!IsCancel(e)) ShowDialogError(e);
        return false;
    } catch (const std::exception& e) {
        ShowDialogError(e);
        return written;
    }
}

bool SaveFileAs(const std::string& text, const std::string& kind) {
    try {
        std::string path;
        // "single" sets the overwrite bit, so replacing an existing file is asked about first. The
        // chosen path is dropped; the caller learns only whether the text was written.
        return ShowSaveFileDialog("Save File As", kind, path, "", "single", text);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in Procedure SaveFileAs, Module Files.");
        return false;
    }
}
