#pragma once

#include "options/OptionDialog.h"
#include "options/rules/LiveBroadcast.h"

class QCheckBox;
class QLineEdit;

// Page > Live Broadcast: whether the page is for live coverage and how often
// it refreshes itself.
class frmLiveBroadcast : public OptionDialog {
public:
    explicit frmLiveBroadcast(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Push();

    LiveBroadcast rules_;
    QCheckBox* chkLivePage_;
    QLineEdit* txtRefreshTime_;
};
