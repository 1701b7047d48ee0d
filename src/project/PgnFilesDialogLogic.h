#pragma once

#include <functional>
#include <string>
#include <vector>

// What the PGN files dialog does with the user's choice of how a new project
// gets its games: it asks for the file or files, refuses names the converter
// cannot take, warns about large files, makes the accepted files the active
// project's PGN sources and, when games are to be chosen, indexes the file
// and opens the game selection.
class PgnFilesDialogLogic {
public:
    // The dialog's options, top to bottom.
    enum Option { kAllGames = 0, kSomeGames = 1, kSeveralFiles = 2 };

    // How the dialog goes on after HandlePgn; the dialog is hidden in every case.
    enum class Outcome {
        Taken,    // the sources are taken (or the user stopped at the 2 MB question)
        Stopped,  // bAbort is set; the dialog stays hidden without a question
        Close,    // bAbort is set; the dialog is closed, which asks the stop question
    };

    // Files longer than these get the notice or the question.
    static constexpr long long kLargeFile = 40000;
    static constexpr long long kHugeFile = 2048000;

    // Runs the chosen option for the active project; a magazine always takes
    // one file with its game index, and never shows the game selection.
    Outcome HandlePgn(int option);

    // Asked whenever the dialog is about to close; false keeps it open. While
    // no source was taken it asks whether to stop; Yes stops the project.
    bool QueryClose();

    bool bPgnHandled() const { return handled_; }
    void SetbPgnHandled(bool handled) { handled_ = handled; }

    // Shows the game selection dialog modally (set by the user interface).
    std::function<void()> showGameSelection;

private:
    Outcome Run(int option);
    Outcome TakeOneFile(const std::string& path, int option);
    Outcome TakeSeveralFiles(const std::vector<std::string>& paths);
    // Adds sources from paths; false when it stopped at a name with a blank.
    bool ParseMultipleFileString(const std::vector<std::string>& paths);
    void AddSource(const std::string& path);
    bool NoSourceYet() const;

    bool handled_ = false;
};

// True when the file name part of path holds a blank, which the converter
// cannot take on its command line.
bool PgnNameHasBlank(const std::string& path);
