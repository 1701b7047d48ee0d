#pragma once

#include "options/OptionDialog.h"
#include "options/rules/HeaderFooter.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

// Page > Header & Footer File: two text files of the PGN folder that the
// converter puts at the top and the bottom of the pages.
class frmHeaderFooter : public OptionDialog {
public:
    explicit frmHeaderFooter(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Pull();
    void Push();
    void ShowOwnHelp();

    HeaderFooter rules_;
    QLineEdit* txtHeadFoot_[2];
    QToolButton* imgDir_[2];
    QListWidget* lboFiles_;
    QLabel* lblNoFile_;
};
