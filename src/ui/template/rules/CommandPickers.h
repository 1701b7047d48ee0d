#pragma once

#include <string>
#include <vector>

// The three small pickers of the template commands: each offers a few
// option buttons or tick boxes and answers one keyword or keyword list.

struct PickerChoice {
    const char* name;      // the control's object name
    const char* caption;
    const char* tooltip;   // nullptr when none
    const char* keyword;
};

struct PickerForm {
    const char* form;           // "frmNamePattern", ...
    const char* caption;
    const char* labelName;      // nullptr: no label above the frame
    const char* label;
    const char* frameName;
    const char* frameCaption;   // "" when the frame has no caption
    const char* frameTip;       // nullptr when none
    bool ticks;                 // tick boxes (a keyword list) rather than option buttons
    bool help;                  // a help button beside OK and Cancel
    std::vector<PickerChoice> choices;   // top to bottom
    std::vector<int> focusOrder;         // choice indexes, before Cancel and OK
};

const std::vector<PickerForm>& PickerForms();
const PickerForm* FindPickerForm(const std::string& form);

// The answer of OK for what is chosen (one flag per choice): the first chosen
// option's keyword (the first option's when none is), or the ticked boxes'
// keywords in choice order joined by "," (empty when none is ticked).
std::string PickerAnswer(const PickerForm& form, const std::vector<bool>& chosen);
