#pragma once

#include "options/OptionDialog.h"
#include "options/rules/Various.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Page > Miscellaneous & Technical: I-frame width, the table holding board
// and moves, server side includes and where the JavaScript goes.
class frmVarious : public OptionDialog {
public:
    explicit frmVarious(QWidget* owner);
    void Load();

    // Tells the project's paths window the name of the separate script file
    // once OK stores it; set at start-up (until then nobody is told).
    static std::function<void()> showJsFile;

protected:
    void cmdOK_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pull();
    void Push();
    void NumberChanged(QLineEdit* box, std::string (Various::*rule)(const std::string&));

    Various rules_;
    bool pushing_ = false;
    QLineEdit* txtIframeWidth_;
    QLineEdit* txtTableWidth_;
    QLineEdit* txtPadding_;
    QCheckBox* chkTechnical_[2];
    QRadioButton* optScriptLoc_[2];
    QLabel* lblHelp_;
};
