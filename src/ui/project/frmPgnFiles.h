#pragma once

#include "project/PgnFilesDialogLogic.h"

#include <QDialog>

#include <string>

class QPushButton;
class QRadioButton;
class QToolButton;

// The PGN files dialog: the user says whether a new project takes all games
// of one file, some games of one file, or several files; OK asks for the
// files. One instance serves every new project and keeps the option chosen last.
class frmPgnFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmPgnFiles(QWidget* owner = nullptr);

    // Shows the dialog modally for a new project, which has taken no file yet.
    void ShowForNewProject();
    // Takes the files for the chosen option (a magazine: its one file) and
    // hides the dialog.
    void HandlePgn();

    PgnFilesDialogLogic& Logic() { return logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    int ChosenOption() const;
    void ShowHelpPage(const std::string& page, const std::string& failure);

    PgnFilesDialogLogic logic_;
    QRadioButton* optPgn_[3];
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QToolButton* cmdHelp_;
};
