/*
 * Asks how a project's PGN files are to be taken and passes the chosen option to its logic object,
 * which does the work and decides whether the dialog may close. OK goes through HandlePgn, which
 * can also be called without showing the dialog. Cancel goes through reject and the close box
 * through closeEvent, and both ask QueryClose first. Help opens from F1 or the help button.
 */
#include "ui/project/frmPgnFiles.h"

#include "common/OkCancelButtons.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "ui/project/frmPgnHandler.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmPgnFiles::frmPgnFiles(QWidget* owner) : QDialog(owner) {
    setObjectName("frmPgnFiles");
    setWindowTitle("Pgn Source File Options");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* frame = new QGroupBox("Pgn file action", this);
    frame->setObjectName("frmPgnChoice");
    auto* options = new QVBoxLayout(frame);
    const char* captions[] = {"1 pgn file - convert all games.", "1 pgn file - select and convert some games.",
                              "Multiple pgn files to multiple Html files."};
    // The index is the option number that ChosenOption returns and the logic receives, so the
    // captions must keep their order.
    for (int i = 0; i < 3; ++i) {
        optPgn_[i] = new QRadioButton(captions[i], frame);
        optPgn_[i]->setObjectName(QString("optPgn_%1").arg(i));
        optPgn_[i]->installEventFilter(this);
        options->addWidget(optPgn_[i]);
    }
    // The first option has the focus when the dialog first opens, and is thereby chosen.
    optPgn_[0]->setChecked(true);

    MakeOkCancel(this, cmdOK_, cmdCancel_);
    cmdHelp_ = new QToolButton(this);
    cmdHelp_->setObjectName("cmdHelp");
    cmdHelp_->setToolTip("Left click for Kordane help. Right for Vantrel help.");
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // clicked comes for the left button only, so the filter watches mouse releases to tell left
    // from right.
    cmdHelp_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    setTabOrder(optPgn_[0], optPgn_[1]);
    setTabOrder(optPgn_[1], optPgn_[2]);
    setTabOrder(optPgn_[2], cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdHelp_);

    // The game selection opens over this dialog's parent, since HandlePgn hides the dialog itself
    // before the logic runs.
    logic_.showGameSelection = [this] { frmPgnHandler::ShowModal(parentWidget()); };
    connect(cmdOK_, &QPushButton::clicked, this, [this] { HandlePgn(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmPgnFiles::ShowForNewProject() {
    // Cleared before each showing, because the dialog and its logic outlive a single project.
    logic_.SetbPgnHandled(false);
    exec();
}

int frmPgnFiles::ChosenOption() const {
    for (int i = 0; i < 3; ++i)
        if (optPgn_[i]->isChecked()) return i;
    return PgnFilesDialogLogic::kAllGames;
}

void frmPgnFiles::HandlePgn() {
    const int option = ChosenOption();
    // Hiding a dialog that runs in exec() also ends that loop, so no accept() is needed. On a
    // dialog that was not shown it changes nothing.
    hide();
    if (logic_.HandlePgn(option) == PgnFilesDialogLogic::Outcome::Close) {
        // The dialog is hidden already and bAbort is set: the project ends whatever the answer.
        logic_.QueryClose();
    }
    if (parentWidget()) parentWidget()->activateWindow();
}

void frmPgnFiles::reject() {
    // Cancel always asks, even after files were taken.
    logic_.SetbPgnHandled(false);
    // Escape arrives here as well as the Cancel button. If QueryClose says no, the dialog stays
    // open.
    if (logic_.QueryClose()) QDialog::reject();
}

void frmPgnFiles::closeEvent(QCloseEvent* event) {
    // Unlike reject(), this leaves bPgnHandled as it stands when it asks.
    if (!logic_.QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Calling done() directly ends exec() without going through reject(), which would ask a second
    // time.
    QDialog::done(QDialog::Rejected);
}

void frmPgnFiles::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpPage(ProgramHelpPage("pgnfiles.htm"), "Error showing help.");
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool frmPgnFiles::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdHelp_ && event->type() == QEvent::MouseButtonRelease) {
        const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        ShowHelpPage(right ? ManualPage("pgn.htm") : ProgramHelpPage("pgnfiles.htm"),
                     "Error showing help. Procedure cmdHelp_MouseUp in frmPgnFiles.");
        return true;
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        for (QRadioButton* option : optPgn_)
            if (watched == option) {
                ShowHelpPage(ProgramHelpPage("pgnfiles.htm"), "Error showing help.");
                // The release is consumed here. Passed on, it could reach the dialog's
                // keyReleaseEvent and open the help twice.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// The callers are event handlers, and an exception must not pass from them into Qt's event loop,
// so a failure is reported here with the caller's text.
void frmPgnFiles::ShowHelpPage(const std::string& page, const std::string& failure) {
    try {
        // The help viewer opens modal above the dialog, which stays where it is.
        ShowHelpSubject(page);
    } catch (const std::exception& e) {
        ReportError(e.what(), failure);
    }
}
