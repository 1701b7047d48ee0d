#pragma once

#include "template/rules/LinkRules.h"

#include <QDialog>

class PlainTextArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Insert Link": composes an HTML link and writes it in place of the
// selection of the editor that opened the dialog.
class frmLink : public QDialog {
    Q_OBJECT
public:
    // target: the text area the link goes into (nullptr: none, OK writes nothing).
    explicit frmLink(PlainTextArea* target, QWidget* owner = nullptr);
    static void ShowModal(PlainTextArea& target, QWidget* owner = nullptr);

    QLineEdit* txtDescription;
    QLineEdit* txtLink;
    QToolButton* cmdBrowse;
    QComboBox* cmbDestination;
    QLabel* lblLabel[4];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdBrowse_Click();
    void cmdOK_Click();
    void ShowHelp(LinkRules::Help which);

    PlainTextArea* target_;
};

void RegisterLinkDialog();
