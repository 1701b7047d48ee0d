/*
 * Declares a dialog whose controls mirror the values of a CssBorderEdit, held in edit_, which is
 * null when loading failed.
 */
#pragma once

#include "styleeditor/CssPropertyDialog.h"
#include "styleeditor/rules/CssBorderEdit.h"

#include <array>
#include <memory>

// The border dialog: the border widths, style and colour of the selected rule.
class frmCssBorder : public CssPropertyDialog {
    Q_OBJECT
public:
    explicit frmCssBorder(QWidget* owner = nullptr);
    bool Loaded() const { return edit_ != nullptr; }

private:
    bool Ok() override;
    void ShowColorLabel();

    std::unique_ptr<CssBorderEdit> edit_;
    // Index 0 is All, then Left, Right, Top, Bottom; cboUnit_ holds the matching unit at the same
    // index.
    std::array<QComboBox*, CssBorderEdit::kSides> cboBorderWidth_;
    std::array<QComboBox*, CssBorderEdit::kSides> cboUnit_;
    QComboBox* cboBorderStyle_;
    QPushButton* cmdBorderColor_;
    QLabel* lblBorderColor_;
    QToolButton* cmdNoColor_;
};
