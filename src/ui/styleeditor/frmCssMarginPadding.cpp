/*
 * Edits margins and paddings as two groups of number and unit boxes kept in flat arrays, margins
 * first. The constructor builds and fills them from a CssSpacingEdit, and Ok() reads them back in
 * the same order.
 */
#include "styleeditor/frmCssMarginPadding.h"

#include "core/KdError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Indexed by side, like the two tip tables below; kSides must not exceed the five entries.
const char* const kRowLabels[] = {"All", "Left", "Right", "Top", "Bottom"};
const char* const kMarginTips[] = {"All Margins", "Left Margin", "Rightl Margin", "Top Margin", "Bottom Margins"};
const char* const kPaddingTips[] = {"Padding All Sides", "Left Padding", "Right Padding", "Top Padding",
                                    "Bottom Padding"};

}  // namespace

frmCssMarginPadding::frmCssMarginPadding(QWidget* owner)
    : CssPropertyDialog("frmCssMarginPadding", "Margins & Padding", "cssmargin.htm", owner) {
    try {
        edit_ = std::make_unique<CssSpacingEdit>();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure Form_Load, Margins and Padding form.");
    }
    auto* frames = new QHBoxLayout;
    for (int group = 0; group < 2; ++group) {
        auto* frame = new QGroupBox(group == 0 ? "Margin" : "Padding", this);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel("Unit", frame), 0, 2);
        for (int side = 0; side < CssSpacingEdit::kSides; ++side) {
            // The flat index: with five sides, right padding is 1 * 5 + 2 = 7. Its number box is
            // named txtPadding_2, counted within the group, but its unit box is cboUnit_7.
            const int place = group * CssSpacingEdit::kSides + side;
            const std::string name = (group == 0 ? "txtMargin_" : "txtPadding_") + std::to_string(side);
            const std::string unitName = "cboUnit_" + std::to_string(place);
            number_[place] = TextBox(name.c_str(), group == 0 ? kMarginTips[side] : kPaddingTips[side]);
            unit_[place] = UnitBox(unitName.c_str(), "Unit of measurement");
            grid->addWidget(Label(kRowLabels[side], number_[place]), side + 1, 0);
            grid->addWidget(number_[place], side + 1, 1);
            grid->addWidget(unit_[place], side + 1, 2);
        }
        frames->addWidget(frame);
    }
    Assemble(frames, true);
    if (!edit_) return;
    // Loaded() uses the same flat index, so the layout above must match it.
    for (size_t i = 0; i < number_.size(); ++i) Show(number_[i], unit_[i], edit_->Loaded()[i]);
}

bool frmCssMarginPadding::Ok() {
    // With no edit object there is nothing to store, and the answer is true.
    if (!edit_) return true;
    CssSpacingEdit::Boxes boxes;
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = Boxes(number_[i], unit_[i]);
    return edit_->Ok(boxes);
}
