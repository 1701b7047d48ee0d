#pragma once

#include "template/rules/InputRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's one small prompt: a caption, a prompt, one text box, OK and
// Cancel; besides the plain prompt it asks for an annotator, for a start ply,
// and searches an editor's text (Find). Configured and answered through the
// dialog channels; built afresh at each opening.
class frmInput : public QDialog {
    Q_OBJECT
public:
    // editor: the editor that asks, searched in the "Find" mode.
    explicit frmInput(SearchedEditor* editor = nullptr, QWidget* owner = nullptr);

    // Shows the dialog modally as the channels ask and returns when it closes.
    static void ShowModal(SearchedEditor* editor = nullptr, QWidget* owner = nullptr);

    const InputRules& Rules() const { return rules_; }

protected:
    // Cancel, Escape and the close box (through the dialog's close event).
    void reject() override;

private:
    void Form_Load(SearchedEditor* editor);
    void cmdOK_Click();
    InputValues Values() const;

    InputRules rules_;
    QLabel* lblPrompt_;
    QLineEdit* txtInput_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QCheckBox* chkFlip_;
    QLabel* lblAnno_[3];
    QComboBox* cboCountryName_;
    QComboBox* cboTitle_;
    QLineEdit* txtElo_;
};

// frmInput joins the main window's registered forms.
void RegisterInputDialog();
