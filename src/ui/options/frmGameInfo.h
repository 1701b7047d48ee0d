#pragma once

#include "options/OptionDialog.h"
#include "options/rules/GameInfo.h"

class QCheckBox;
class NameComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// Layout > Game Information: game information above the moves, players'
// names, the drop-down list of games, country flags and opening classification.
class frmGameInfo : public OptionDialog {
public:
    explicit frmGameInfo(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Pull();
    void Push();
    void Clicked(void (GameInfo::*click)());

    GameInfo rules_;
    QCheckBox* chkPgnHeader_;
    QCheckBox* chkGameInfoMode_;
    QRadioButton* optNamePattern_[5];
    QRadioButton* optDbNamePattern_[5];
    QCheckBox* chkDbTags_[2];
    QGroupBox* frDbNamePattern_;
    QCheckBox* chkFlags_;
    QLineEdit* txtFlagUrl_;
    QToolButton* imgFlagBrowse_;
    QCheckBox* chkClassify_;
    NameComboBox* cboEcoFile_;
    QRadioButton* optOpening_[2];
    QLabel* lblEcoFile_;
    QLabel* lblHelp_;
};
