#pragma once

#include "css/CssProperty.h"
#include "styleeditor/rules/CssLength.h"
#include "styleeditor/rules/CssRuleDialog.h"

#include <array>
#include <string>
#include <vector>

// What the border dialog does with the selected rule: the border width
// shorthand and its four sides (a number and a unit, or a keyword), the
// border style and the border colour. A side is written only when the user
// changed its width box or its unit box to another value.
class CssBorderEdit : public CssRuleDialog {
public:
    static constexpr int kSides = 5;   // 0 all, 1 left, 2 right, 3 top, 4 bottom
    using Widths = std::array<LengthBoxes, kSides>;
    static const std::array<CssProperty, kSides>& Properties();
    static const std::vector<std::string>& WidthWords();   // "[number]", "medium", "thin", "thick"
    static const std::vector<std::string>& BorderStyles();

    // What the colour label shows.
    struct ColorLabel {
        std::string caption;
        int red = 255, green = 255, blue = 255;
    };

    CssBorderEdit();

    const Widths& LoadedWidths() const { return loadedWidths_; }
    const std::string& LoadedStyle() const { return loadedStyle_; }
    const ColorLabel& Label() const { return label_; }
    const std::string& ChosenColor() const { return chosen_; }

    // Whether side would be written with these boxes.
    bool SideChanged(int side, const LengthBoxes& now) const;

    // The Border Color button: the colour dialog, starting on the stored colour.
    void BorderColor();
    // The Delete Border Color button.
    void NoColor();

    // OK; false when it failed and the dialog stays open.
    bool Ok(const Widths& now, const std::string& style);

private:
    void InitBorderColor();
    static ColorLabel Tinted(const std::string& caption, const std::string& color);

    std::vector<LengthField> fields_;
    Widths loadedWidths_;
    std::string loadedStyle_;
    std::string chosen_;
    ColorLabel label_;
};
