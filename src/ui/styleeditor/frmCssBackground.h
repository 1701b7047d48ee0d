#pragma once

#include "styleeditor/CssPropertyDialog.h"
#include "styleeditor/rules/CssBackgroundEdit.h"

#include <memory>

class QButtonGroup;
class QGroupBox;

// The background dialog: a background colour or a background image with its
// attachment, repeat and position, for the selected rule.
class frmCssBackground : public CssPropertyDialog {
    Q_OBJECT
public:
    explicit frmCssBackground(QWidget* owner = nullptr);
    bool Loaded() const { return edit_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Ok() override;
    void reject() override;
    CssBackgroundEdit::Values Values() const;
    void ShowState(const CssBackgroundEdit::Values& v);

    std::unique_ptr<CssBackgroundEdit> edit_;
    QGroupBox* frBGColor_;
    QPushButton* cmdBGColor_;
    QGroupBox* frBGImage_;
    QPushButton* cmdBGImage_;
    QToolButton* cmdDelete_[2];
    QComboBox* cboBGAttachment_;
    QComboBox* cboBGRepeat_;
    QButtonGroup* optPos_;
    QButtonGroup* optLeftRight_;
    QLabel* lblHelp_;
};
