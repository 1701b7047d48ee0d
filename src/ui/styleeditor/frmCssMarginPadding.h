#pragma once

#include "styleeditor/CssPropertyDialog.h"
#include "styleeditor/rules/CssSpacingEdit.h"

#include <array>
#include <memory>

// The margins and padding dialog: the margin and padding shorthands and
// their four sides of the selected rule.
class frmCssMarginPadding : public CssPropertyDialog {
    Q_OBJECT
public:
    explicit frmCssMarginPadding(QWidget* owner = nullptr);
    bool Loaded() const { return edit_ != nullptr; }

private:
    bool Ok() override;

    std::unique_ptr<CssSpacingEdit> edit_;
    // Margins in places 0 to 4, paddings in 5 to 9; the unit box of place i is cboUnit(i).
    std::array<QLineEdit*, 10> number_;
    std::array<QComboBox*, 10> unit_;
};
