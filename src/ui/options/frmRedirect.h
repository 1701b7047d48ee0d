#pragma once

#include "options/OptionDialog.h"
#include "options/rules/Redirect.h"

class QLineEdit;

// Page > Redirect Netscape4 Users: the page that visitors with Netscape 4
// are sent to when the page kind is beyond that browser.
class frmRedirect : public OptionDialog {
public:
    explicit frmRedirect(QWidget* owner);
    void Load();

protected:
    void cmdOK_Click() override;

private:
    Redirect rules_;
    QLineEdit* txtRedirect_;
};
