#pragma once

#include <functional>
#include <string>

// The Netscape 4 compatibility dialog without its window: the switch, the
// table border colour used instead of the stylesheet's board border, and
// what switching on takes away (language selection, redirect, board border rule).
class Ns4Comp {
public:
    struct Form {
        bool ns4 = false;             // chkNs4Comp
        bool borderEnabled = true;    // cmdBorderColor
    };

    // Fills the form from the active style and proposes the colour in sColor. Throws on failure.
    void Load();
    // A click on chkNs4Comp, after the box has its new mark.
    void ClickNs4();
    // A click on cmdBorderColor: the colour picker starts from the stored colour.
    void ClickBorderColor();
    // Stores; the dialog may close.
    bool Ok();

    // Shows the colour picker (sDialogMode and sColor set).
    std::function<void()> pickColour;
    // Refreshes the main window's menus after OK.
    std::function<void()> updateMenu;
    Form form;
};
