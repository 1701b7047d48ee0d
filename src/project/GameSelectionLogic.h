#pragma once

#include <string>
#include <vector>

class Pgn;

// What the game selection dialog lists and answers. Its caller sets
// sDialogMode ("WebPage": the active project's active PGN source; any other
// text: the first source of the project with that key) and sDialogResult
// ("Event": one event is chosen; "somegames" or "overview": the positions of
// the ticked games are answered; anything else: the ticked games are copied
// into a new PGN file that becomes the project's source).
class GameSelectionLogic {
public:
    enum class Mode { Event, Choice, Copy };

    // Reads the two channels and fills the lines. False (after the error box)
    // when loading failed; the lines added until then stay.
    bool Load();

    Mode DialogMode() const { return mode_; }
    // One line per event (event mode) or per game. A line's text is built
    // when asked for, so a list of any length costs nothing to fill.
    size_t LineCount() const { return lineCount_; }
    // The text of the line at the 0-based row; empty past the end.
    std::string Line(size_t row) const;
    // The instruction above the list; empty: the dialog keeps its own.
    const std::string& Label() const { return label_; }

    // A copy needs at least one game, so OK waits for the first tick there.
    bool OkEnabled(int tickedCount) const { return mode_ != Mode::Copy || tickedCount > 0; }

    // OK with the 1-based positions of the ticked lines in list order (in the
    // event mode: the selected line). True when the dialog is to close.
    bool Ok(const std::vector<int>& chosen);
    // Cancel or the close box: both channels are emptied.
    void Cancel();

private:
    void Copy(const std::vector<int>& ticked);
    // Asks for the new file's name until it holds no blank; writes text there
    // with lineEnd after it and makes it the active source's path. False when nothing was written.
    bool SaveSelectedGames(const std::string& text, const std::string& lineEnd);

    Mode mode_ = Mode::Copy;
    size_t lineCount_ = 0;
    std::string label_;
    Pgn* source_ = nullptr;
    // The source the lines come from; kept after OK so a repaint stays safe.
    const Pgn* listed_ = nullptr;
};
