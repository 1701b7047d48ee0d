#pragma once

#include <QDialog>

#include <vector>

class QAbstractButton;
struct PickerForm;

// One of the template commands' small pickers (name pattern, player
// information, date format), built from its form's description. It answers
// in sDialogResult: the chosen keyword(s) on OK, empty on Cancel, Esc or the
// close box.
class frmCommandPicker : public QDialog {
    Q_OBJECT
public:
    frmCommandPicker(const PickerForm& form, QWidget* owner = nullptr);

    void cmdOK_Click();
    void cmdHelp_Click();

protected:
    void reject() override;

private:
    const PickerForm& form_;
    std::vector<QAbstractButton*> choices_;
};

// Registers frmNamePattern, frmPlayerTags and frmDateTime with the main window.
void RegisterCommandPickers();
