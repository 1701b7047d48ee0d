#pragma once

#include "options/OptionDialog.h"
#include "options/rules/PageOptions.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// Page > Page Title & Pgn Link: the title of the generated pages and the
// link to the PGN file with the address of its folder on the server.
class frmPageOptions : public OptionDialog {
public:
    explicit frmPageOptions(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    void Pull();
    void Push();

    PageOptions rules_;
    QRadioButton* optTitle_[5];
    QRadioButton* optPgnLink_[3];
    QLabel* lblImageInfo_;
    QLineEdit* txtPageTitle_;
    QLineEdit* txtPgnUrl_;
};
