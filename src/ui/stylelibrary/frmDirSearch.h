#pragma once

#include "stylelibrary/rules/FolderPicker.h"

#include <QDialog>

class FolderList;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The folder picker: the user picks a folder for the mode in sDialogMode; in
// the piece-set mode it also previews the folder's white pieces.
class frmDirSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmDirSearch(QWidget* owner = nullptr);

    // Shows the picker modally in the mode of sDialogMode.
    static void ShowModal(QWidget* owner);

private:
    void Form_Load();
    void lboDir_Change();
    void txtDir_LostFocus();
    void cmdOK_Click();
    void ShowPieces();
    void SetPiecesVisible(bool visible);

    FolderPicker picker_;
    FolderList* lboDir_;
    QLineEdit* txtDir_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QWidget* pieces_;
    QLabel* Label1_;
    QLabel* picView_[6];
    QLabel* Label2_;
    int kingHeight_ = 0;
};
