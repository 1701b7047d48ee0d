#pragma once

#include <string>

// What a caller hands the dialog it opens next, through the shared channels
// (sDialogMode, sDialogResult, sInputText, sInputPrompt, sInputDefault, sColor,
// sChosenPath). A caller sets them all at once right before it opens its
// dialog, so that nothing an earlier dialog left there shows in the next one
// or is read back as its answer. Fields left out are emptied.
struct DialogChannels {
    std::string mode;
    std::string result;
    std::string text;          // the input box's caption; its answer comes back here
    std::string prompt;
    std::string defaultText;   // what the input box starts with
    std::string color;         // the colour dialog's start colour
    std::string chosenPath;    // a picker's start path; its answer comes back here
};

void SetDialogChannels(const DialogChannels& channels);
// Empties every channel once the caller has read its answer.
void ClearDialogChannels();
