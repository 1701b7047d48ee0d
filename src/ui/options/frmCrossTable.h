#pragma once

#include "options/OptionDialog.h"
#include "options/rules/CrossTable.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Page > Crosstable Settings: names, player details, table characters, the
// player limit, result tooltips and, on a magazine page, results as game links.
class frmCrossTable : public OptionDialog {
public:
    explicit frmCrossTable(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Pull();
    void Push();
    void CharactersChanged();
    void MaxSwissChanged();

    CrossTable rules_;
    bool pushing_ = false;
    QRadioButton* optNamePattern_[5];
    QCheckBox* chkPlayerInfo_[3];
    QLineEdit* txtCrossCharacters_;
    QLineEdit* txtMaxSwiss_;
    QCheckBox* chkToolTips_;
    QCheckBox* chkGameLink_;
    QGroupBox* frGamelinks_;
    QLabel* lblInfo_;
};
