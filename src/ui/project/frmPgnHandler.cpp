/*
 * Asks which games, or which event, of a source to take, and passes the answer to logic_, which
 * decides what the choice means. Load must run once before the dialog is shown, since it picks the
 * mode and fills one of the two lists. Ticks in the game list drive the OK button through
 * UpdateOk. The dialog ends through OK with the chosen line numbers or through reject, and
 * answered_ records that logic_ has had its answer.
 */
#include "ui/project/frmPgnHandler.h"

#include "common/KeptChoice.h"
#include "common/OkCancelButtons.h"
#include "ui/project/GameListModel.h"
#include "ui/project/GameListView.h"
#include "platform/QtPlatform.h"
#include "main/HelpAddress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmPgnHandler::frmPgnHandler(QWidget* owner) : QDialog(owner) {
    setObjectName("frmPgnHandler");
    setWindowTitle("Select games");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lblGames_ = new QLabel("Select the games you want to convert. Selected games are copied to a new file.", this);
    lblGames_->setObjectName("lblGames");
    lblGames_->setWordWrap(true);
    games_ = new GameListModel(logic_, this);
    lboGames_ = new GameListView(this);
    lboGames_->setObjectName("lboGames");
    lboGames_->setModel(games_);
    lboGames_->setToolTip("Click to select a game");
    lboGames_->installEventFilter(this);
    lboEvents_ = new QListWidget(this);
    lboEvents_->setObjectName("lboEvents");
    lboEvents_->setToolTip("Click to select an event");
    KeepOneRowChosen(lboEvents_);
    MakeOkCancel(this, cmdOK_, cmdCancel_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblGames_);
    layout->addWidget(lboGames_);
    layout->addWidget(lboEvents_);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(games_, &GameListModel::TicksChanged, this, [this] { UpdateOk(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmPgnHandler::Load() {
    logic_.Load();
    const bool events = logic_.DialogMode() == GameSelectionLogic::Mode::Event;
    lboGames_->setVisible(!events);
    lboEvents_->setVisible(events);
    if (!logic_.Label().empty()) lblGames_->setText(ToQt(logic_.Label()));
    if (events) {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(logic_.LineCount()));
        for (size_t row = 0; row < logic_.LineCount(); ++row) lines.append(ToQt(logic_.Line(row)));
        lboEvents_->addItems(lines);
    }
    // In event mode the lines have gone to lboEvents_, so the game model is given 0 lines;
    // otherwise it gets the full count.
    games_->Reload(events ? 0 : logic_.LineCount());
    UpdateOk();
}

void frmPgnHandler::ShowModal(QWidget* owner) {
    frmPgnHandler dialog(owner);
    dialog.Load();
    dialog.exec();
}

std::vector<int> frmPgnHandler::ChosenLines() const {
    std::vector<int> chosen;
    if (logic_.DialogMode() == GameSelectionLogic::Mode::Event) {
        // List rows count from 0 but logic_ is given lines counted from 1: selected rows 0 and 2
        // become 1 and 3.
        for (int row = 0; row < lboEvents_->count(); ++row)
            if (lboEvents_->item(row)->isSelected()) chosen.push_back(row + 1);
        return chosen;
    }
    return games_->TickedRows();
}

void frmPgnHandler::UpdateOk() {
    cmdOK_->setEnabled(logic_.OkEnabled(games_->TickedCount()));
}

void frmPgnHandler::cmdOK_Click() {
    if (!cmdOK_->isEnabled()) return;
    // A refusal by logic_ leaves the dialog open and answered_ false, so closing it later still
    // counts as a cancel.
    if (!logic_.Ok(ChosenLines())) return;
    answered_ = true;
    accept();
    if (parentWidget()) parentWidget()->activateWindow();
}

// Cancel, Esc and the close box all end here. answered_ is set before the base call so that a
// close event cannot cancel in logic_ a second time.
void frmPgnHandler::reject() {
    logic_.Cancel();
    answered_ = true;
    QDialog::reject();
    if (parentWidget()) parentWidget()->activateWindow();
}

void frmPgnHandler::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!answered_) reject();
}

void frmPgnHandler::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// Key events go to the focused list first, so F1 is caught here before the list handles it.
// Returning true ends the event, which keeps keyReleaseEvent from opening help again.
bool frmPgnHandler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lboGames_ && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ShowHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPgnHandler::ShowHelp() {
    try {
        ShowHelpSubject(ProgramHelpPage("pgnfiles.htm", "selecting"));
    } catch (const std::exception&) {
        // Help is a courtesy here; the selection goes on without it.
    }
}
