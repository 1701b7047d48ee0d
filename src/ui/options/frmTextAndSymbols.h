#pragma once

#include "options/OptionDialog.h"
#include "options/rules/TextAndSymbols.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Layout > Move Text & Symbols: move links, line breaks, the intro comment,
// auto-scrolling, the highlight colour, piece letters, figurines and symbols.
class frmTextAndSymbols : public OptionDialog {
public:
    explicit frmTextAndSymbols(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pull();
    void Push();

    TextAndSymbols rules_;
    QCheckBox* chkMovelinks_;
    QCheckBox* chkLinebreak_;
    QCheckBox* chkIntroCom_;
    QCheckBox* chkScrollIntoview_;
    QCheckBox* chkFigurines_;
    QCheckBox* chkSymbolMethod_;
    QCheckBox* chkSymTips_;
    QCheckBox* chkNoColor_;
    QLineEdit* txtSymUrl_;
    QToolButton* imgSymUrl_;
    QLabel* lblHilightColor_;
    QLineEdit* txtLetters_[6];
    QLabel* lblHelp_;
};
