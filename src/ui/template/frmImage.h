#pragma once

#include "template/rules/ImageRules.h"

#include <QDialog>

#include <map>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Image": builds one IMG tag for the template editor, with a preview of
// the chosen picture. Answers in sDialogMode (empty when cancelled).
class frmImage : public QDialog {
    Q_OBJECT
public:
    // editor: the window brought to the front when the dialog closes.
    explicit frmImage(QWidget* editor = nullptr, QWidget* owner = nullptr);
    ~frmImage() override;
    static void ShowModal(QWidget* editor = nullptr);

    QLineEdit* txtPath;
    QToolButton* cmdBrowse;
    QLineEdit* txtAlt;
    QLineEdit* txtWidth;
    QLineEdit* txtMarginTop;
    QLineEdit* txtHeight;
    QLineEdit* txtMarginLeft;
    QLineEdit* txtBorder;
    QComboBox* cmbAlign;
    QFrame* fraImage;
    QLabel* imgImage;
    QToolButton* cmdView;
    QLabel* lblHelp;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Browse with a file already chosen (the file dialog's part done).
    void Browsed(const std::string& chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void cmdBrowse_Click();
    void cmdView_Click();
    void cmdOK_Click();
    ImageFields Fields() const;

    QWidget* editor_;
    std::map<QObject*, std::string> helpOf_;
};

// The previewed picture at its full size.
class frmImgDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmImgDisplay(QWidget* owner = nullptr);
    QLabel* picBox;
};

void RegisterImageDialog();
