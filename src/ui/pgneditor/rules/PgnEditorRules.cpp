/*
 * Binds an editor window to one project by the project's key and does the project-side work around
 * loading, saving, restoring and closing. Load records key, caption and page type; TakeBackup and
 * MarkOpen build on that, and Closed takes back the mark that MarkOpen set. The later methods look
 * the project up again by its key, so they notice when it has gone. Both forms of Saved end in
 * UpdateParent, which makes the project active and renews its game index and player list.
 */
#include "pgneditor/rules/PgnEditorRules.h"

#include "core/DialogChannels.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "pgneditor/rules/PlayerTags.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Positions count from 1, so 0 is free to mean "no such project". An empty key, as an unbound
// editor has, matches nothing.
int PageOfKey(const std::string& key) {
    if (!cWebPages || key.empty()) return 0;
    for (int i = 1; i <= cWebPages->Count(); ++i)
        if (cWebPages->Item(i).Key() == key) return i;
    return 0;
}

// A page without a source list raises an error here: Load passes it to its caller, UpdateParent
// reports it.
Pgn& FirstSource(WebPage& page) {
    if (!page.PgnFiles()) throw KdError("Object variable or With block variable not set");
    return page.PgnFiles()->Item(1);
}

// The source's own copy when it has one, else a name no other copy holds.
std::string BackupPathFor(const Pgn& source) {
    // The closing slash is part of the comparison, so a folder such as Backup2 does not match.
    // With "/app/Backup/" (12 characters), "/app/Backup/a.pgn" is reused, while "/games/a.pgn" or
    // the bare folder leads to a new free name.
    const std::string folder = platform().AppPath() + "/Backup/";
    const std::string& old = source.PgnBackup();
    if (old.size() > folder.size() && old.compare(0, folder.size(), folder) == 0) return old;
    return FreeBackupPath(fs::path(source.FilePath()).filename().string());
}

}  // namespace

PgnEditorRules::Loaded PgnEditorRules::Load() {
    Loaded loaded;
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    WebPage& page = cWebPages->Item(lActivePage);
    Pgn& source = FirstSource(page);
    loaded.path = source.FilePath();
    // What is neither read nor written opens no editor: its text would be lost.
    if (SpecialFileRefused(loaded.path)) {
        loaded.refused = true;
        return loaded;
    }
    // A missing file is not indexed: the editor then opens empty, bound to nothing.
    const bool found = FileCheck(loaded.path);
    // An index that is already there is kept; building it comes before the event list is counted
    // on the next line.
    if (found && !source.HasGameList()) source.MakeGameList();
    loaded.oneEventEnabled = source.EventList().size() >= 2;
    if (!found) return loaded;
    loaded.fileFound = true;

    // The editor is bound only from here on. After an early return on a fresh object tag_ is still
    // empty, so Page() and Source() give nullptr.
    caption_ = loaded.caption = fs::path(loaded.path).filename().string();
    tag_ = page.Key();
    const Layout* style = page.Layout();
    loaded.magazine = magazine_ = style && style->Ini2().HtmlType() == "magazine";
    return loaded;
}

// Needs a Load that bound the editor; without a source it throws before anything is copied.
void PgnEditorRules::TakeBackup() {
    Pgn* source = Source();
    if (!source) throw KdError("Object variable or With block variable not set");
    const std::string backup = BackupPathFor(*source);
    // The backup is the program's own file: replaced whatever bits it was
    // given, and named the source's backup only once it holds the file.
    CopyProgramFileWhole(source->FilePath(), backup);
    source->SetPgnBackup(backup);
}

void PgnEditorRules::MarkOpen() {
    // Uses magazine_ as Load left it, so Load must come first.
    firstButton_ = magazine_ ? 2 : 3;
    if (WebPage* page = Page()) page->SetPgnEditorOpen(true);
    marked_ = true;
}

// Searched anew on each call instead of keeping a position, which would go stale if the project
// list changed.
WebPage* PgnEditorRules::Page() const {
    const int at = PageOfKey(tag_);
    return at ? &cWebPages->Item(at) : nullptr;
}

// Gives nullptr in three cases: the project is gone, it has no source list, or the list is empty.
Pgn* PgnEditorRules::Source() const {
    WebPage* page = Page();
    if (!page || !page->PgnFiles() || page->PgnFiles()->Count() == 0) return nullptr;
    return &page->PgnFiles()->Item(1);
}

std::string PgnEditorRules::FilePath() const {
    Pgn* source = Source();
    if (!source) throw KdError("Object variable or With block variable not set");
    return source->FilePath();
}

std::string PgnEditorRules::PiecesFolder() const {
    WebPage* page = Page();
    if (!page || !page->Layout()) throw KdError("Object variable or With block variable not set");
    return page->Layout()->Pathpieces();
}

void PgnEditorRules::Saved() {
    WebPage* page = Page();
    if (!page) throw KdError("Object variable or With block variable not set");
    // Marked before the update, because UpdateParent reports its errors instead of throwing them:
    // the project stays marked as changed even when the rebuild fails.
    page->SetChanged(true);
    UpdateParent();
}

void PgnEditorRules::Saved(const WrittenText& written) {
    WebPage* page = Page();
    if (!page) throw KdError("Object variable or With block variable not set");
    page->SetChanged(true);
    UpdateParent(&written);
}

bool PgnEditorRules::RestoreFile() {
    Pgn* source = Source();
    if (!source) throw KdError("Object variable or With block variable not set");
    // Only the file is replaced here. The index and the changed mark follow with Restored(), once
    // the caller has read the file back.
    return CopyFile(source->PgnBackup(), source->FilePath()) == SaveResult::Written;
}

void PgnEditorRules::UpdateParent(const WrittenText* written) {
    platform().SetBusyCursor(true);
    try {
        const int at = PageOfKey(tag_);
        // When the project is gone the active one stays as it is, and its first source is then
        // indexed from its own file.
        if (at) lActivePage = lal = at;
        cWebPages->BuildHtmlNameCollection();
        Pgn& source = FirstSource(cWebPages->Item(lActivePage));
        // The bytes written are those of the source only when the editor's project was found.
        if (written && at)
            source.TakeWrittenText(*written);
        else
            source.MakeGameList();
        source.MakePlayerList();
        // An emptied file is reported by the index; the project stays open.
        bAbort = false;
    } catch (const std::exception& e) {
        // The busy cursor is taken off before the message appears, since the normal reset below is
        // skipped by the return.
        platform().SetBusyCursor(false);
        ReportError(e.what(), "Procedure UpdateParent, frmPgnEdit");
        return;
    }
    platform().SetBusyCursor(false);
}

void PgnEditorRules::Closed() {
    // An editor that never opened leaves the project's mark alone.
    if (!marked_) return;
    // Cleared first, so a second call does nothing.
    marked_ = false;
    if (WebPage* page = Page()) page->SetPgnEditorOpen(false);
}

TagEdits PgnEditorRules::PlayersTags(int index, const std::string& text,
                                        const std::function<void()>& showEventChooser) {
    try {
        Pgn* source = Source();
        if (!source) throw KdError("Object variable or With block variable not set");
        if (source->Players().Count() == 0) {
            platform().MsgBox("Please provide player information first.", MsgButtons::OK, MsgIcon::Information,
                              "No Player Information");
            return {};
        }
        std::string event;
        // One event is asked for only when there are events to choose from; index 1 with an empty
        // event list goes on with an empty event, just as index 0 does.
        if (index == 1 && !source->EventList().empty()) {
            SetDialogChannels({.mode = tag_, .result = "Event"});
            showEventChooser();
            // Copied before the channels are cleared. An empty choice ends the command without
            // edits.
            event = sDialogResult;
            ClearDialogChannels();
            if (event.empty()) return {};
        }
        return PlayerTagsUpdate(source->Players(), event, source->NameCodec()).Changes(text);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure PlayersTags");
        return {};
    }
}

bool PgnEditorRules::MaySaveAsUtf8() const {
    return platform().MsgBox(caption_ + " cannot be written in Windows-1252; save the file as UTF-8?",
                             MsgButtons::YesNo, MsgIcon::Question, "Kordane") == MsgResult::Yes;
}

bool PgnEditorRules::QuerySave(const std::function<bool()>& save) const {
    MsgResult answer = platform().MsgBox("Save changes to " + caption_ + "?", MsgButtons::YesNoCancel,
                                         MsgIcon::Question, "Kordane");
    if (answer == MsgResult::Cancel) return false;
    // The result of save is handed on, so a failed save holds the caller back just as Cancel does.
    if (answer == MsgResult::Yes) return save();
    return true;
}
