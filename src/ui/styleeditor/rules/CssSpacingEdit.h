#pragma once

#include "css/CssProperty.h"
#include "styleeditor/rules/CssLength.h"
#include "styleeditor/rules/CssRuleDialog.h"

#include <array>

// What the margins and padding dialog does with the selected rule: the margin
// and padding shorthands and their four sides, each a number and a unit.
class CssSpacingEdit : public CssRuleDialog {
public:
    // Side 0 is the shorthand ("All"), then left, right, top, bottom; the
    // margins are places 0 to 4, the paddings 5 to 9.
    static constexpr int kSides = 5;
    using Boxes = std::array<LengthBoxes, 2 * kSides>;
    static const std::array<CssProperty, 2 * kSides>& Properties();

    CssSpacingEdit();

    const Boxes& Loaded() const { return loaded_; }
    // OK; false when it failed and the dialog stays open.
    bool Ok(const Boxes& now);

private:
    std::vector<LengthField> fields_;
    Boxes loaded_;
};
