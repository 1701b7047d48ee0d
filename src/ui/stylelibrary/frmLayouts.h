#pragma once

#include "StyleList.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The style list: the user picks a catalogue style (to open for a new
// project, or to delete) or a library stylesheet, by the mode in sDialogMode.
class frmLayouts : public QDialog {
    Q_OBJECT
public:
    explicit frmLayouts(QWidget* owner = nullptr);

    // Fills the list for the mode; false when the dialog is not to be shown.
    bool Load();
    // Loads the dialog and shows it modally over owner (nullptr: the main
    // window); false when it closed itself while loading.
    static bool ShowModal(QWidget* owner = nullptr);

    const std::string& ImportPath() const { return list_.ImportPath(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void lstLayouts_Click();
    void lstLayouts_DblClick();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_MouseUp(Qt::MouseButton button);
    void ShowHelp(const std::string& page);
    void ApplySize();
    std::string ChosenEntry() const;
    std::string CurrentEntry() const;

    StyleList list_;
    QLabel* Label1_[3];
    QListWidget* lstLayouts_;
    QPlainTextEdit* txtDescription_;
    QCheckBox* chkCss_;
    QToolButton* cmdHelp_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
