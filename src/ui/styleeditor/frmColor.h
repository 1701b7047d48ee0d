#pragma once

#include "styleeditor/rules/ColorChoice.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The colour dialog: one colour typed (or pasted, or dropped) as a name or "#" and six hexadecimal
// digits, picked from the list of colour names or taken from the system
// colour dialog. Callers set sDialogMode (the caption) and sColor (the start
// colour), call ShowModal and read sColor afterwards; see ColorChoice.
class frmColor : public QDialog {
    Q_OBJECT
public:
    explicit frmColor(QWidget* owner = nullptr);

    // Shows the dialog modally; owner nullptr: without an owner.
    static void ShowModal(QWidget* owner = nullptr);

private:
    void CheckText(const QString& text);
    void cmdPalette_Click();
    void cmdOK_Click();

    ColorChoice choice_;
    bool checking_ = false;
    QLabel* lblColor_;
    QComboBox* cboColor_;
    QLabel* lblShowColor_;
    QPushButton* cmdPalette_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
