#pragma once

#include "NewStyle.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The new-style dialog: a new name and description for the active project's
// style ("Save As New Style"), or its description alone ("Edit Style Description").
class frmNewStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmNewStyle(QWidget* owner = nullptr);

    // Shows the dialog modally over the main window in the mode of sDialogMode.
    // owner nullptr: the main window.
    static void ShowModal(QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();

    NewStyle newStyle_;
    QLabel* lblStyleDescription_;
    QPlainTextEdit* txtStyleDescription_;
    QLabel* lblStyleName_;
    QLineEdit* txtStyleName_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
