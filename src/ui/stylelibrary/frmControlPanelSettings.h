#pragma once

#include "common/HidingModalDialog.h"
#include "main/HelpAddress.h"
#include "stylelibrary/rules/ControlPanelSettings.h"


#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The game viewer's control panel settings of the active style: button
// tooltips, autoplay interval and the numeric key pad.
class frmControlPanelSettings : public HidingModalDialog {
    Q_OBJECT
public:
    explicit frmControlPanelSettings(QWidget* owner = nullptr);

    static void ShowModal(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void ShowHelpPage(const HelpLink& page);

    std::array<QLineEdit*, 9> txtToolTips_{};
    QLineEdit* txtAuto_;
    QCheckBox* chkKeypad_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
