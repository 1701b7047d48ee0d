#pragma once

#include "styleeditor/CssPropertyDialog.h"
#include "styleeditor/rules/CssTextEdit.h"

#include <memory>

class QButtonGroup;
class QGroupBox;

// The text dialog: alignment, first-line indent, line height, decoration,
// text colour, orphans and widows of the selected rule.
class frmCssText : public CssPropertyDialog {
    Q_OBJECT
public:
    explicit frmCssText(QWidget* owner = nullptr);
    bool Loaded() const { return edit_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Ok() override;
    void ShowColorLabel();

    std::unique_ptr<CssTextEdit> edit_;
    QButtonGroup* optJustify_;
    QLineEdit* txtIndent_;
    QComboBox* cboUnit0_;
    QLineEdit* txtLineHeight_;
    QComboBox* cboUnit1_;
    QComboBox* cboTextDecoration_;
    QPushButton* cmdTextColor_;
    QToolButton* cmdNoTextColor_;
    QLabel* lblTextColor_;
    QLineEdit* txtOrphans_;
    QLineEdit* txtWidows_;
};
