/*
 * Turns one choice in the dialog into sources of the active project. HandlePgn guards Run, which
 * asks for files and passes them to TakeOneFile or TakeSeveralFiles; these add sources through
 * AddSource and index them with MakeGameList. The project, style and source are reached through
 * shared globals such as cWebPages, cLayouts and lActivePgn, and bAbort records that the project
 * is to stop. handled_ is set once the choice is settled, and QueryClose reads it to decide
 * whether closing needs a question.
 */
#include "project/PgnFilesDialogLogic.h"

#include "core/CommonDialog.h"
#include "core/DialogChannels.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

#include <filesystem>
#include <system_error>

namespace {

const char* const kBlankText = "Space not allowed in pgn filename.";

const char* const kLargeNotice =
    "The file size indicates quite a few games.\r\n"
    "Beware that Vantrel's JavaScript has a high limit of ca. 35-40 games for one page. "
    "If you want to show more games, we advice you to split the games and "
    "make more than one web page, unless of course you have selected the "
    "crosstable or magazine mode, which will either make a crosstable only or a page for each game. "
    "\r\n\r\nThe Vantrel Team";

// Only "/" separates folders here; a path without one is returned whole.
std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The length in bytes; 0 when the file cannot be measured.
long long FileLength(const std::string& path) {
    // With an error code, file_size does not throw. The resulting 0 lies below both size limits,
    // so an unmeasurable file raises no size question.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(size);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Throws when no project is open; HandlePgn reports the message and NoSourceYet counts it as
// having no source.
WebPage& ActivePage() {
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    return cWebPages->Item(lActivePage);
}

::PgnFiles& ActiveSources() {
    ::PgnFiles* sources = ActivePage().PgnFiles();
    if (!sources) throw KdError("Object variable or With block variable not set");
    return *sources;
}

bool IsMagazine() {
    if (!cLayouts) throw KdError("Object variable or With block variable not set");
    return SameText(cLayouts->Item(lal).Ini2().HtmlType(), "magazine");
}

void AbortBox() {
    platform().MsgBox("WebPage project aborted.", MsgButtons::OK, MsgIcon::Critical, "Abort");
}

}  // namespace

// Blanks in folders do not count: "/my games/a.pgn" passes, "/games/my a.pgn" does not.
bool PgnNameHasBlank(const std::string& path) { return NameOf(path).find(' ') != std::string::npos; }

PgnFilesDialogLogic::Outcome PgnFilesDialogLogic::HandlePgn(int option) {
    try {
        return Run(option);
    } catch (const std::exception& e) {
        // Reset before the report, as the step that threw may not have reached its own reset.
        platform().SetBusyCursor(false);
        ReportError(e.what(), "Unexpected error in frmPgnFiles procedure cmdOK_Click.");
        // An error ends the project only when it has no source; otherwise the dialog goes on with
        // those it has, unless bAbort was already set.
        if (NoSourceYet()) {
            AbortBox();
            bAbort = true;
        }
        return bAbort ? Outcome::Stopped : Outcome::Taken;
    }
}

// Failing to reach the sources counts as having none, so the catch blocks can call this without a
// second exception leaving them.
bool PgnFilesDialogLogic::NoSourceYet() const {
    try {
        return ActiveSources().Count() == 0;
    } catch (const std::exception&) {
        return true;
    }
}

PgnFilesDialogLogic::Outcome PgnFilesDialogLogic::Run(int option) {
    // Replaced before several is worked out, so a magazine is never offered a multiple selection.
    if (IsMagazine()) option = kSomeGames;
    std::string answer;
    const bool several = option == kSeveralFiles;
    // A cancelled dialog and an empty answer end alike: handled_ is still false, so closing leads
    // to the question in QueryClose.
    if (!ShowOpenFileDialog("Select Pgn File", "PGN", answer, sPathPgn, several ? "multi" : "") ||
        answer.empty()) {
        bAbort = true;
        return Outcome::Close;
    }
    if (several && oCommonDialog && oCommonDialog->FileNames().size() > 1)
        return TakeSeveralFiles(oCommonDialog->FileNames());
    // One file picked under the several-files option counts as the first option.
    return TakeOneFile(answer, several ? kAllGames : option);
}

PgnFilesDialogLogic::Outcome PgnFilesDialogLogic::TakeOneFile(const std::string& path, int option) {
    // The refusals from here on come before AddSource, so a refused file leaves no source behind.
    if (PgnNameHasBlank(path)) {
        bAbort = true;
        platform().MsgBox(kBlankText, MsgButtons::OK, MsgIcon::Critical, "Invalid Filename");
        return Outcome::Close;
    }
    if (SpecialFileRefused(path)) {
        bAbort = true;
        return Outcome::Stopped;
    }
    if (!FileCheck(path)) {
        platform().MsgBox("File not found. Project aborted.", MsgButtons::OK, MsgIcon::Critical,
                          "File Not Found");
        bAbort = true;
        return Outcome::Stopped;
    }
    // Refused before any question about its size: no answer could make it a PGN file.
    if (PgnFileHoldsNul(path)) {
        RefuseNulPgnFile(path);
        bAbort = true;
        return Outcome::Stopped;
    }
    AddSource(path);
    ActivePage().SetMultiplePgn(false);
    // The new source is the last and Item counts from 1, so the count is its index: after two
    // earlier sources it is 3.
    lActivePgn = ActiveSources().Count();

    // Both limits are exclusive: a file of exactly 40000 bytes gets no notice.
    const long long length = FileLength(path);
    if (option == kAllGames && length > kLargeFile)
        platform().MsgBox(kLargeNotice, MsgButtons::OK, MsgIcon::Information, "Large Pgn File!");
    if (option == kSomeGames) {
        if (length > kHugeFile) {
            MsgResult go = platform().MsgBox(
                "The file is > 2mb. This may take some time!\r\n"
                "It is better to handle big files in a chess database. Do you want to continue?",
                MsgButtons::YesNo, MsgIcon::Information, "Are You Patient?");
            if (go == MsgResult::No) {
                // Settles the choice without indexing, so QueryClose will not ask; the source
                // added above stays in the project.
                handled_ = true;
                return Outcome::Taken;
            }
        }
    }
    // A file without a game ends the project: no game selection then.
    if (!ActiveSources().Item(lActivePgn).MakeGameList()) {
        // MakeGameList has already told the user why, so no box is shown here.
        bAbort = true;
        return Outcome::Stopped;
    }
    handled_ = true;
    // A magazine also arrives with kSomeGames but needs only the index. The last test matters
    // because calling an empty std::function throws.
    if (option == kSomeGames && !IsMagazine() && showGameSelection) {
        SetDialogChannels({.mode = "WebPage"});
        showGameSelection();
        ClearDialogChannels();
    }
    return Outcome::Taken;
}

PgnFilesDialogLogic::Outcome PgnFilesDialogLogic::TakeSeveralFiles(const std::vector<std::string>& paths) {
    // Refused before any question about the size of one of them.
    for (const std::string& path : paths)
        if (SpecialFileRefused(path)) {
            bAbort = true;
            return Outcome::Stopped;
        }
    // A pass of its own over the whole list, so that one such file refuses the selection before a
    // source is added.
    for (const std::string& path : paths)
        if (PgnFileHoldsNul(path)) {
            RefuseNulPgnFile(path);
            bAbort = true;
            return Outcome::Stopped;
        }
    // Marks where the new sources start: with 1 before and 3 added, taken is 3 and the loop below
    // indexes items 2 to 4.
    const int before = ActiveSources().Count();
    if (!ParseMultipleFileString(paths)) {
        platform().MsgBox(kBlankText, MsgButtons::OK, MsgIcon::Critical, "Invalid Filename");
        return Outcome::Close;
    }
    // ParseMultipleFileString also answers true after an error that left no source; it has shown
    // its box by then, so this return avoids a second one.
    if (bAbort) return Outcome::Close;
    const int taken = ActiveSources().Count() - before;
    // Reached when each path was declined at the size question, was no regular file or failed with
    // an error.
    if (taken == 0) {
        platform().MsgBox("None of the chosen pgn files was taken. Project aborted.", MsgButtons::OK,
                          MsgIcon::Critical, "No Pgn File");
        bAbort = true;
        return Outcome::Close;
    }
    for (int i = before + 1; i <= ActiveSources().Count(); ++i) {
        if (!ActiveSources().Item(i).MakeGameList()) {
            bAbort = true;
            return Outcome::Stopped;
        }
    }
    if (taken > 1) ActivePage().SetMultiplePgn(true);
    lActivePgn = ActiveSources().Count();
    handled_ = true;
    return Outcome::Taken;
}

// The try block sits inside the loop, so an error in one file is reported and the next is still
// taken, provided the project has a source. True therefore does not mean that a source was added.
bool PgnFilesDialogLogic::ParseMultipleFileString(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        try {
            if (!IsFile(path)) continue;
            if (FileLength(path) > kLargeFile) {
                MsgResult take = platform().MsgBox(
                    "The file size indicates quite a few games.\r\n"
                    "Beware that Vantrel's JavaScript has an upper limit of ca. 35-40 games. "
                    "If you want to show more games, we advice you to split the games and "
                    "make more than one web page. \r\nDo you want to include the file " +
                        path + "?\r\n\r\nThe Vantrel Team",
                    MsgButtons::YesNo, MsgIcon::Information, "Large Pgn File!");
                if (take == MsgResult::No) continue;
            }
            // A large file that was declined never gets here, so a blank in its name does not stop
            // the loop.
            if (PgnNameHasBlank(path)) {
                bAbort = true;
                return false;
            }
            AddSource(path);
        } catch (const std::exception& e) {
            ReportError(e.what(), "Unexpected error in procedure ParseMultipleFileString in frmPgnFiles.");
            if (NoSourceYet()) {
                AbortBox();
                bAbort = true;
                return true;
            }
        }
    }
    return true;
}

void PgnFilesDialogLogic::AddSource(const std::string& path) {
    const std::string folder = ReturnDir(path);
    Pgn& source = ActiveSources().Add(NameOf(path));
    source.SetFilePath(path);
    // The root is kept as "/", since appending would give "//"; other folders get their closing
    // slash.
    source.SetPgnDir(folder == "/" ? folder : folder + "/");
    // Run passes this folder to the next file dialog.
    sPathPgn = folder;
}

bool PgnFilesDialogLogic::QueryClose() {
    if (handled_) return true;
    MsgResult stop = platform().MsgBox(
        "Vantrel must have a pgn file to create a web page. Do you want to stop?", MsgButtons::YesNo,
        MsgIcon::Question, "Do you want to stop?");
    // Any answer but Yes keeps the dialog open and leaves bAbort as it was.
    if (stop != MsgResult::Yes) return false;
    // Set before the style is touched, so an error there cannot lose the stop.
    bAbort = true;
    try {
        if (cLayouts)
            if (::StyleSheet* sheet = cLayouts->Item(lal).StyleSheet()) sheet->SetbAbortCss(true);
    } catch (const std::exception&) {
        // No style to stop: the project ends all the same.
    }
    return true;
}
