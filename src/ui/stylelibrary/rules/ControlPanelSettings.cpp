/*
 * Moves the control panel settings between the active style and a plain Values structure that a
 * dialog can edit. Load fills the structure, and Accept compares it with the style and writes back
 * the differences. The button table ties the two together, as its order gives the tooltip
 * positions and its entries name the settings in Ini3.
 */
#include "stylelibrary/rules/ControlPanelSettings.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"

#include <cctype>
#include <climits>

// Built once, on the first call. Position i here is also position i in Values::tips, so tips[1]
// belongs to the 5 back button; reordering the table reorders the tips for whoever shows them.
const std::array<ControlPanelSettings::Button, 9>& ControlPanelSettings::Buttons() {
    static const std::array<Button, 9> buttons = {{
        {":/conpanel/start.png", "Game start", Ini3::kConStartTip},
        {":/conpanel/back5.png", "5 back", Ini3::kCon5BackTip},
        {":/conpanel/back.png", "1 back", Ini3::kConBackTip},
        {":/conpanel/forward.png", "1 forward", Ini3::kConForwardTip},
        {":/conpanel/forward5.png", "5 forward", Ini3::kCon5ForwardTip},
        {":/conpanel/end.png", "Game end", Ini3::kConEndTip},
        {":/conpanel/flip.png", "Flip board", Ini3::kConFlipTip},
        {":/conpanel/auto.png", "Autoplay", Ini3::kConAutoTip},
        {":/conpanel/step.png", "Step into variations", Ini3::kConStepTip},
    }};
    return buttons;
}

ControlPanelSettings::Values ControlPanelSettings::Load() {
    Layout& layout = ActiveStyle();
    Values values;
    values.autoTime = std::to_string(layout.Ini1().AutoTime());
    values.keypad = OnOffToInt(layout.Ini2().UseKeyStrokes()) == 1;
    for (size_t i = 0; i < Buttons().size(); ++i) values.tips[i] = layout.Ini3().Value(Buttons()[i].setting);
    return values;
}

// The order is tooltips, autoplay, key pad. With the autoplay text 99999999999 the changed
// tooltips are already written when the conversion throws, and the key pad switch is left as it
// was.
void ControlPanelSettings::Accept(const Values& values) {
    try {
        Layout& layout = ActiveStyle();
        for (size_t i = 0; i < Buttons().size(); ++i)
            if (!SameText(values.tips[i], layout.Ini3().Value(Buttons()[i].setting)))
                layout.Ini3().SetValue(Buttons()[i].setting, values.tips[i]);
        const int autoTime = AutoTimeValue(values.autoTime);
        if (autoTime != layout.Ini1().AutoTime()) layout.Ini1().SetAutoTime(autoTime);
        const std::string keys = IntToOnOff(values.keypad ? 1 : 0);
        if (!SameText(keys, layout.Ini2().UseKeyStrokes())) layout.Ini2().SetUseKeyStrokes(keys);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error updating control panel settings. Procedure cmdOK_Click in frmControlPanelSettings.");
    }
}

bool ControlPanelSettings::AcceptsAutoKey(int key) { return key == 8 || (key >= '0' && key <= '9'); }

// Skips leading blanks and stops at the first character that is not a digit: " 12s" gives 12,
// while "abc" and an empty text give 0. A minus sign is not a digit, so "-5" gives 0 too.
int ControlPanelSettings::AutoTimeValue(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Tested after each digit, so value is at most INT_MAX before the next multiplication and
        // the long long cannot overflow.
        if (value > INT_MAX) throw KdError("Overflow");
    }
    return int(value);
}

// One page serves all nine tooltips; any control other than ToolTip and AutoTime gets the key pad
// page.
std::string ControlPanelSettings::HelpPage(HelpControl control) {
    const char* page = control == HelpControl::ToolTip   ? "constarttip.htm"
                       : control == HelpControl::AutoTime ? "autotime.htm"
                                                          : "usekeystrokes.htm";
    return sPathVanManual + "ini" + sManualSep + page;
}
