#pragma once

#include "styleeditor/CssPropertyDialog.h"
#include "styleeditor/rules/CssFontEdit.h"

#include <memory>

// The font dialog: adds a font and a generic family to the selected rule's
// font list and sets its size, style, weight, stretch and variant.
class frmCssFont : public CssPropertyDialog {
    Q_OBJECT
public:
    explicit frmCssFont(QWidget* owner = nullptr);
    bool Loaded() const { return edit_ != nullptr; }

private:
    bool Ok() override;

    std::unique_ptr<CssFontEdit> edit_;
    QComboBox* cboFonts_;
    QComboBox* cboFamily_;
    QComboBox* cboFontSize_;
    QComboBox* cboUnit_;
    QComboBox* cboFontStyle_;
    QComboBox* cboFontWeight_;
    QComboBox* cboFontStretch_;
    QComboBox* cboFontVariant_;
};
