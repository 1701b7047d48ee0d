#pragma once

#include "common/TextSearch.h"

#include <optional>
#include <string>
#include <vector>

enum class InputMode { Plain, Annotator, StartPly, Find };

// What the input dialog shows when it opens.
struct InputForm {
    InputMode mode = InputMode::Plain;
    std::string caption;
    std::string prompt;
    std::string boxText;
    std::string okCaption = "OK";
    bool compact = false;        // the search mode's short layout
    bool showFlip = false;       // "Flip Diagram"
    bool showAnnotator = false;  // country, title and Elo
};

// What the user left in the controls when pressing a button.
struct InputValues {
    std::string text;
    std::string country;   // the chosen country name, empty when none
    std::string title;
    std::string elo;
    bool flip = false;
    int textLength = 0;    // characters in the text box
};

// The input dialog's behaviour: it reads its request from the dialog
// channels, answers through them, and in the search mode searches an editor.
// The remembered search text and the last hit outlive each opening.
class InputRules {
public:
    // editor: the editor whose Find opened the dialog (search mode only).
    InputForm Open(SearchedEditor* editor = nullptr);
    // OK, or Find Next in the search mode; true when the dialog closes.
    bool Ok(const InputValues& values);
    // Cancel, Escape and the close box; true when the dialog closes.
    bool Cancel(const InputValues& values);

    InputMode Mode() const { return mode_; }

    // The countries and titles that the annotator mode offers.
    static std::vector<std::string> CountryNames();
    static std::vector<std::string> AnnotatorTitles();

    // The text searched last, from either editor, for the program's run.
    static std::string& RememberedSearch();
    // Forgets the search state (tests).
    static void ResetSearch();

private:
    void FindNext(const std::string& what);
    void EndSearch(const InputValues& values);

    InputMode mode_ = InputMode::Plain;
    SearchedEditor* editor_ = nullptr;
    static std::optional<int> lastHit_;
};
