#pragma once

#include "options/OptionDialog.h"
#include "options/rules/Ns4Comp.h"

class QCheckBox;
class QPushButton;

// Page > Netscape 4 Compatible: output that Netscape 4 browsers can show,
// with the table border colour used for the board instead of the stylesheet.
class frmNS4Comp : public OptionDialog {
public:
    explicit frmNS4Comp(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Push();

    Ns4Comp rules_;
    QCheckBox* chkNs4Comp_;
    QPushButton* cmdBorderColor_;
};
