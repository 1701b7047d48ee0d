#pragma once

#include "styleeditor/rules/CssLength.h"
#include "styleeditor/rules/CssRuleDialog.h"

#include <optional>
#include <string>

// What the text dialog does with the selected rule: alignment, first-line
// indent, line height, decoration, text colour, orphans and widows.
class CssTextEdit : public CssRuleDialog {
public:
    struct Values {
        int align = -1;   // 0 left, 1 centre, 2 right, 3 justify, 4 none; -1 no option selected
        LengthBoxes indent;
        LengthBoxes lineHeight;
        std::string decoration;
        std::string orphans;
        std::string widows;
    };
    // What the colour label shows.
    struct ColorLabel {
        std::string text;
        int red = 0, green = 0, blue = 0;
    };

    CssTextEdit();

    static const std::vector<std::string>& Decorations();
    const Values& Loaded() const { return loaded_; }
    const ColorLabel& Label() const { return label_; }
    const std::string& ChosenColor() const { return chosen_; }

    // The Text Color button: the colour dialog in the text-colour mode.
    void TextColor();
    // The Delete Text Color button.
    void DeleteTextColor();

    // The orphans or widows box lost the focus with text: the whole number it
    // is to show, or nothing after the "Number Required" box (the box is
    // then emptied and takes the focus back).
    static std::optional<std::string> LeaveCountBox(const std::string& text, bool orphans);

    // OK; false when it failed and the dialog stays open.
    bool Ok(const Values& now);

private:
    Values loaded_;
    LengthField indent_;
    LengthField lineHeight_;
    std::string chosen_;
    ColorLabel label_;
};
