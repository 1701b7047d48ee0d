#pragma once

#include "stylelibrary/rules/ImagePicker.h"

#include <QDialog>

class FolderList;
class QLabel;
class QListWidget;
class QPushButton;

// The image picker: the user picks a board, control panel, FEN, mailto, help
// or background image with a preview, in the mode held by sDialogMode.
class frmBoardConpanel : public QDialog {
    Q_OBJECT
public:
    explicit frmBoardConpanel(QWidget* owner = nullptr);

    // Shows the picker modally in the mode of sDialogMode.
    static void ShowModal(QWidget* owner);

private:
    void Form_Load();
    void lboDir_Change();
    void lboFiles_Click();
    void cmdSelect_Click();
    void cmdSettings_Click();
    void ClearPreview();
    void SelectFile(const std::string& name);

    ImagePicker picker_;
    FolderList* lboDir_;
    QListWidget* lboFiles_;
    QLabel* lblImage_;
    QLabel* picView_[16];
    QPushButton* cmdSelect_;
    QPushButton* cmdCancel_;
    QPushButton* cmdSettings_;
};
