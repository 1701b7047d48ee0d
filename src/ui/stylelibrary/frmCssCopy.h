#pragma once

#include "CssCopy.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Copies the active page's crosstable or I-frame stylesheet into its library
// under a new name; the mode ("Crosstable" or "Iframe") comes in sDialogMode.
class frmCssCopy : public QDialog {
    Q_OBJECT
public:
    explicit frmCssCopy(QWidget* owner = nullptr);

    // Shows the dialog modally over the main window.
    // owner nullptr: the main window.
    static void ShowModal(QWidget* owner = nullptr);

    // Closing the dialog in any way clears sDialogMode.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();

    CssCopy copy_;
    QLabel* lblPrompt_;
    QLineEdit* txtFileName_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
