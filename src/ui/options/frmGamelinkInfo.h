#pragma once

#include "options/OptionDialog.h"
#include "options/rules/GamelinkInfo.h"

class QCheckBox;

// Magazine Options > Gamelink Information: which details of a game follow
// the player names in the magazine's links to its games.
class frmGamelinkInfo : public OptionDialog {
public:
    explicit frmGamelinkInfo(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Push();

    GamelinkInfo rules_;
    QCheckBox* chkInfo_[10];
};
