#pragma once

#include "pgneditor/rules/PlayerInfoRules.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The player information dialog: title, Elo, country and performance rating
// of the players of a PGN source, and the choice of players whose lines go
// into the style's settings at Close. Only one is open at a time.
class frmPlayers : public QDialog {
    Q_OBJECT
public:
    // pageKey: the project of the PGN editor that supplies player information
    // (its first source and style); empty: the active project's active source.
    frmPlayers(const std::string& pageKey, QWidget* owner);
    ~frmPlayers() override;

    // From the main window: modal, owned by owner. Brings an open dialog forward instead.
    static void ShowModal(QWidget* owner);
    // From the PGN editor of the project with this key: not modal.
    static void ShowSupply(const std::string& pageKey, QWidget* owner);
    // The open dialog, or nullptr.
    static frmPlayers* Open();
    // Closes the dialog opened for the project with this key, without writing lines.
    static void CloseForProject(const std::string& pageKey);

    const PlayerInfoRules& Rules() const { return rules_; }

    QComboBox* cboPlayers;
    QLabel* lblPlayerNb;
    QListWidget* lstSelected;
    QComboBox* cboCountryName;
    QComboBox* cboCountryCode;
    QLabel* imgFlag;
    QComboBox* cboTitle;
    QLineEdit* txtElo;
    QLabel* lblPerformance;
    QLineEdit* txtPerfomanceElo;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdUpdate;
    QPushButton* cmdView;
    QToolButton* cmdHelp;
    QPushButton* cmdOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void ShowPlayer(const PlayerInfoRules::Shown& shown);
    void ChooseCountryRow(int row);
    void SyncButtons();
    void HideSelected();
    PlayerFields Fields() const;
    std::string ChosenName() const;
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void cmdView_Click();
    void cmdOK_Click();
    void ShowHelpPage();

    std::string pageKey_;
    PlayerInfoRules rules_;
    bool syncing_ = false;
};

// frmPlayers joins the main window's registered forms.
void RegisterPlayersDialog();
