/*
 * Runs the dialog in which the user picks an event or games of a PGN source. Load must come first:
 * it turns sDialogMode into a source and sDialogResult into a mode, and has the source indexed if
 * it is not yet. Line then builds a row's text from that index on demand. Ok writes the answer
 * back into sDialogResult or, in copy mode, saves the ticked games and puts a new entry in place
 * of the project's source. Errors inside Load and Ok travel as exceptions, are reported there and
 * become false.
 */
#include "project/GameSelectionLogic.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/PgnFilesDialogLogic.h"
#include "project/WebPages.h"

#include <algorithm>
#include <cctype>

namespace {

// Shows the normal pointer again however the step ends.
struct BusyPointer {
    BusyPointer() { platform().SetBusyCursor(true); }
    ~BusyPointer() { platform().SetBusyCursor(false); }
};

// Takes a 0-based index. Callers subtract 1 from a 1-based position, and a position of 0 then
// wraps to the largest size_t and is refused as well.
template <class List>
auto Entry(const List& list, size_t i) {
    if (i >= list.size()) throw KdError("Subscript out of range");
    return list[i];
}

::PgnFiles& SourcesOf(const WebPage& page) {
    if (!page.PgnFiles()) throw KdError("Object variable or With block variable not set");
    return *page.PgnFiles();
}

WebPage& ActivePage() {
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    return cWebPages->Item(lActivePage);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The chosen name with the extension "pgn" in place of any other.
std::string WithPgnExtension(const std::string& path) {
    // A dot counts only within the file name: "/a.b/games" becomes "/a.b/games.pgn" and
    // "games.txt" becomes "games.pgn". "games.PGN" stays as it is, because only a lowered copy of
    // the extension is compared.
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return path + ".pgn";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "pgn" ? path : path.substr(0, dot + 1) + "pgn";
}

// Lines up to 9 are indented so that the numbers stand in one column.
std::string Indent(size_t line) { return line < 10 ? "  " : ""; }

}  // namespace

bool GameSelectionLogic::Load() {
    lineCount_ = 0;
    label_.clear();
    source_ = nullptr;
    listed_ = nullptr;
    mode_ = sDialogResult == "Event"                                    ? Mode::Event
            : sDialogResult == "somegames" || sDialogResult == "overview" ? Mode::Choice
                                                                        : Mode::Copy;
    try {
        if (!cWebPages) throw KdError("Object variable or With block variable not set");
        source_ = sDialogMode == "WebPage" ? &SourcesOf(ActivePage()).Item(lActivePgn)
                                           : &SourcesOf(cWebPages->Item(sDialogMode)).Item(1);
        BusyPointer busy;
        if (!source_->HasGameList()) source_->MakeGameList();
        // Set only once MakeGameList has run, so an exception before this leaves Line answering
        // empty text.
        listed_ = source_;
        const Pgn& s = *source_;
        if (mode_ == Mode::Event) {
            label_ = "Select event. Only games with pgn-tags that match exactly will be included.";
            lineCount_ = s.EventList().size();
            return true;
        }
        if (mode_ == Mode::Choice) label_ = "Select games";
        // Every game needs its players and result; the games before a gap stay listed.
        const size_t games = s.GameNumbers().size();
        // With 5 games but 4 Black names the count is 4 and the throw below makes Load answer
        // false, yet lineCount_ is already set, so the 4 complete lines can still be shown.
        lineCount_ = std::min({games, s.WhitePlayers().size(), s.BlackPlayers().size(), s.Results().size()});
        if (lineCount_ < games) throw KdError("Subscript out of range");
        return true;
    } catch (const std::exception& e) {
        platform().SetBusyCursor(false);
        ReportError(e.what(), "Unexpected error loading form PgnHandler.");
        return false;
    }
}

// The lists are measured again here because the source may be indexed anew after Load, which can
// leave fewer games than lineCount_ says.
std::string GameSelectionLogic::Line(size_t row) const {
    if (!listed_ || row >= lineCount_) return {};
    const Pgn& s = *listed_;
    if (mode_ == Mode::Event)
        return row < s.EventList().size() ? Indent(row + 1).append(s.EventList()[row]) : std::string();
    if (row >= s.GameNumbers().size() || row >= s.WhitePlayers().size() || row >= s.BlackPlayers().size() ||
        row >= s.Results().size())
        return {};
    return Indent(row + 1)
        .append(std::to_string(s.GameNumbers()[row]))
        .append(". ")
        .append(s.WhitePlayers()[row])
        .append("  -  ")
        .append(s.BlackPlayers()[row])
        .append("  ")
        .append(s.Results()[row]);
}

// False keeps the dialog open, after an error as well as for a copy with nothing ticked. In event
// mode an empty choice leaves sDialogResult as it was. After success source_ is null, so Load has
// to run before the next choice.
bool GameSelectionLogic::Ok(const std::vector<int>& chosen) {
    try {
        BusyPointer busy;
        switch (mode_) {
        case Mode::Event:
            if (!chosen.empty()) {
                if (!source_) throw KdError("Object variable or With block variable not set");
                sDialogResult = Entry(source_->EventList(), static_cast<size_t>(chosen.front() - 1));
            }
            break;
        case Mode::Choice:
            sDialogResult.clear();
            // Ticks at 1, 3 and 7 give "1,3,7"; no ticks give an empty text.
            for (int k : chosen) sDialogResult += (sDialogResult.empty() ? "" : ",") + std::to_string(k);
            break;
        case Mode::Copy:
            if (chosen.empty()) return false;
            Copy(chosen);
            break;
        }
        source_ = nullptr;
        return true;
    } catch (const std::exception& e) {
        platform().SetBusyCursor(false);
        ReportError(e.what(), "Unexpected error in procedure cmdOK_Click, frmPgnHandler.");
        return false;
    }
}

void GameSelectionLogic::Copy(const std::vector<int>& ticked) {
    if (!source_) throw KdError("Object variable or With block variable not set");
    std::string text;
    // An unreadable file was reported; copying nothing would lose the games.
    if (!LoadTextFile(source_->FilePath(), text)) throw KdError("The pgn file could not be read.");
    // The copy keeps the source's line ends.
    const std::string eol = LineEndOf(text);
    std::string games;
    for (int k : ticked) {
        const size_t i = static_cast<size_t>(k - 1);
        // Called for the range check alone: GameText answers an empty text for a position outside
        // the index, which would drop that game from the copy without a word.
        Entry(source_->FromPos(), i);
        Entry(source_->ToPos(), i);
        // Each game whole, up to the line end of its last line, then one empty line.
        games += source_->GameText(text, k) + eol;
    }
    SaveSelectedGames(games, eol);

    WebPage& page = ActivePage();
    ::PgnFiles& sources = SourcesOf(page);
    // Read after the save, which puts the path of a newly written file into this entry, and copied
    // because the entry is about to be removed.
    const std::string path = sources.Item(lActivePgn).FilePath();
    const std::string name = NameOf(path);
    source_ = nullptr;
    sources.Remove(lActivePgn);
    Pgn& fresh = sources.Add(name, name);
    lActivePgn = sources.Count();
    fresh.SetFilePath(path);
    // The root is already a slash; adding another would give "//".
    fresh.SetPgnDir(ReturnDir(path) == "/" ? "/" : ReturnDir(path) + "/");
    page.SetMultiplePgn(false);
}

bool GameSelectionLogic::SaveSelectedGames(const std::string& text, const std::string& lineEnd) {
    FileDialogRequest request;
    request.title = "Save File As";
    request.filters = {{"Pgn files (*.pgn)", "*.pgn"}};
    request.mustExist = false;
    for (;;) {
        FileDialogAnswer answer = platform().SaveFileDialog(request);
        if (!answer.chosen || answer.paths.empty() || answer.paths.front().empty()) return false;
        const std::string path = WithPgnExtension(answer.paths.front());
        // The converter takes the name unquoted, so the rule of the chosen files holds here too.
        if (PgnNameHasBlank(path)) {
            platform().MsgBox("Space not allowed in pgn filename.", MsgButtons::OK, MsgIcon::Critical,
                              "Invalid Filename");
            request.initDir = ReturnDir(path);
            continue;
        }
        // The source's path changes only after the file is written, so a failed save leaves it
        // pointing at the old file.
        if (SaveFile(path, text, false, false, lineEnd) != SaveResult::Written) return false;
        SourcesOf(ActivePage()).Item(lActivePgn).SetFilePath(path);
        return true;
    }
}

// listed_ and lineCount_ stay, so lines can still be drawn while the dialog closes.
void GameSelectionLogic::Cancel() {
    source_ = nullptr;
    sDialogMode.clear();
    sDialogResult.clear();
}
