#pragma once

#include <array>
#include <string>

// The game viewer's control panel settings of the active style: the nine
// button tooltips, the autoplay interval and the numeric key pad switch.
class ControlPanelSettings {
public:
    struct Button {
        const char* picture;   // the button picture in the program's resources
        const char* tooltip;
        int setting;           // position in Ini3
    };
    static const std::array<Button, 9>& Buttons();

    struct Values {
        std::array<std::string, 9> tips;
        std::string autoTime;
        bool keypad = false;
    };
    // What the dialog shows for the active style.
    static Values Load();
    // OK: writes only what differs from the style (tooltips and the switch
    // compared without regard to case). An autoplay value too large for the
    // setting stops there with the error box; what was written stays.
    static void Accept(const Values& values);

    // The autoplay box takes digits and Backspace only.
    static bool AcceptsAutoKey(int key);
    // The number the autoplay text begins with, 0 for none; a number too
    // large for the setting throws.
    static int AutoTimeValue(const std::string& text);

    enum class HelpControl { ToolTip, AutoTime, Keypad };
    static std::string HelpPage(HelpControl control);
};
