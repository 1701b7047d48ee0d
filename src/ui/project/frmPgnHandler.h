#pragma once

#include "project/GameSelectionLogic.h"

#include <QDialog>

#include <vector>

class QLabel;
class GameListModel;
class QListView;
class QListWidget;
class QPushButton;

// The game selection dialog: the games (with a tick box each) or the events
// of one PGN source. What it shows and answers is set by its caller through
// sDialogMode and sDialogResult.
class frmPgnHandler : public QDialog {
    Q_OBJECT
public:
    explicit frmPgnHandler(QWidget* owner = nullptr);

    // Fills the lists from the two channels.
    void Load();
    // Loads a new dialog and shows it modally.
    static void ShowModal(QWidget* owner);

    const GameSelectionLogic& Logic() const { return logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void cmdOK_Click();
    void UpdateOk();
    std::vector<int> ChosenLines() const;
    void ShowHelp();

    GameSelectionLogic logic_;
    bool answered_ = false;
    QLabel* lblGames_;
    GameListModel* games_;
    QListView* lboGames_;
    QListWidget* lboEvents_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
