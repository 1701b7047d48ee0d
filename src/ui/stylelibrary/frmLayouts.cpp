/*
 * Lists catalogue styles or, in another mode, library stylesheets, and passes the user's choice to
 * a StyleList, which holds the entries and decides whether OK or Cancel may close the dialog.
 * ShowModal calls Load before exec, and a failed Load means the dialog is not shown. Moving
 * through the list fetches the description and HTML type of the current entry, and OK hands over
 * the selected entry, the description text and the import tick. Help can be reached from the
 * button and with F1.
 */
#include "frmLayouts.h"

#include "common/KeptChoice.h"
#include "common/OkCancelButtons.h"
#include "platform/QtPlatform.h"
#include "core/SharedState.h"
#include "core/KdError.h"
#include "main/HelpAddress.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

frmLayouts::frmLayouts(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const char* labels[] = {"Style Name", "Description", "Htmltype: "};
    for (int i = 0; i < 3; ++i) {
        Label1_[i] = new QLabel(labels[i]);
        Label1_[i]->setObjectName(QString("Label1_%1").arg(i));
    }
    lstLayouts_ = new QListWidget;
    lstLayouts_->setObjectName("lstLayouts");
    KeepOneRowChosen(lstLayouts_);

    txtDescription_ = new QPlainTextEdit;
    txtDescription_->setObjectName("txtDescription");
    txtDescription_->setToolTip("Layout Description");
    txtDescription_->setReadOnly(true);
    txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    chkCss_ = new QCheckBox("Import stylesheet");
    chkCss_->setObjectName("chkCss");
    chkCss_->setToolTip("If you want to build on an existing stylesheet");

    cmdHelp_ = new QToolButton;
    cmdHelp_->setObjectName("cmdHelp");
    cmdHelp_->setToolTip("Help");
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));

    MakeOkCancel(nullptr, cmdOK_, cmdCancel_);

    auto* descriptionHead = new QHBoxLayout;
    descriptionHead->addWidget(Label1_[1]);
    descriptionHead->addStretch();
    descriptionHead->addWidget(Label1_[2]);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCss_);
    buttons->addStretch();
    buttons->addWidget(cmdHelp_);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1_[0], 0, 0);
    grid->addLayout(descriptionHead, 0, 1);
    grid->addWidget(lstLayouts_, 1, 0);
    grid->addWidget(txtDescription_, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 4);
    grid->setRowStretch(1, 1);
    txtDescription_->setMinimumWidth(txtDescription_->fontMetrics().averageCharWidth() * 40);

    connect(lstLayouts_, &QListWidget::currentRowChanged, this, [this] { lstLayouts_Click(); });
    connect(lstLayouts_, &QListWidget::itemDoubleClicked, this, [this] { lstLayouts_DblClick(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // A key goes to the focused child first, so F1 is caught there. The help button is included
    // because its clicked signal does not tell which mouse button was used.
    for (QWidget* w : {static_cast<QWidget*>(lstLayouts_), static_cast<QWidget*>(txtDescription_),
                       static_cast<QWidget*>(chkCss_), static_cast<QWidget*>(cmdHelp_)})
        w->installEventFilter(this);
}

bool frmLayouts::Load() {
    setWindowTitle(ToQt(list_.Caption()));
    if (!list_.Load()) return false;
    // Filling the list stays silent; setCurrentRow(0) below then sends one signal, which brings up
    // the details of the first entry.
    const bool blocked = lstLayouts_->blockSignals(true);
    for (const std::string& entry : list_.Entries()) lstLayouts_->addItem(ToQt(entry));
    lstLayouts_->blockSignals(blocked);
    chkCss_->setVisible(list_.ShowsImport());
    // The first entry is chosen in every mode: a row shown under the cursor
    // is one that Enter and OK take.
    if (lstLayouts_->count() > 0) lstLayouts_->setCurrentRow(0);
    // Needs the final visibility of the import box, because the size is worked out from the
    // widgets that are shown.
    ApplySize();
    return true;
}

void frmLayouts::ApplySize() {
    // A library stylesheet is picked from the list alone.
    const bool styles = !list_.IsStylesheetMode();
    // Hidden widgets drop out of the layout, so adjustSize can shrink the window to the list and
    // the buttons.
    for (QWidget* w : {static_cast<QWidget*>(Label1_[1]), static_cast<QWidget*>(Label1_[2]),
                       static_cast<QWidget*>(txtDescription_)})
        w->setVisible(styles);
    adjustSize();
}

std::string frmLayouts::ChosenEntry() const {
    const QList<QListWidgetItem*> chosen = lstLayouts_->selectedItems();
    return chosen.isEmpty() ? std::string() : FromQt(chosen.first()->text());
}

// The entry under the list's cursor: a mouse press moves the cursor before
// the selection follows it, so the selection still names the entry before.
std::string frmLayouts::CurrentEntry() const {
    const QListWidgetItem* current = lstLayouts_->currentItem();
    return current ? FromQt(current->text()) : std::string();
}

void frmLayouts::lstLayouts_Click() {
    std::optional<StyleList::Details> details = list_.Describe(CurrentEntry());
    // An entry without details leaves the texts as they were.
    if (!details) return;
    txtDescription_->setPlainText(ToQt(details->description));
    Label1_[2]->setText(ToQt(details->htmlTypeCaption));
}

void frmLayouts::lstLayouts_DblClick() {
    // The details are refreshed first, because cmdOK_Click passes on whatever the description box
    // holds.
    lstLayouts_Click();
    cmdOK_Click();
}

void frmLayouts::cmdOK_Click() {
    // isHidden reports the box's own state as set in Load. A tick in a mode that does not offer
    // the import therefore counts as none.
    bool importTicked = !chkCss_->isHidden() && chkCss_->isChecked();
    // importTicked goes in as a variable that Ok can change, for instance when the user cancels
    // the choice of a file. The box is then set to match, which shows if the dialog stays open.
    const bool close = list_.Ok(ChosenEntry(), FromQt(txtDescription_->toPlainText()), importTicked);
    chkCss_->setChecked(importTicked);
    if (close) done(QDialog::Accepted);
}

void frmLayouts::cmdCancel_Click() {
    // Calls done() directly, since reject() is overridden to do nothing and would leave the dialog
    // open.
    if (list_.Cancel()) done(QDialog::Rejected);
}

// The window's close box asks as Cancel does; No keeps the dialog open.
void frmLayouts::closeEvent(QCloseEvent* event) {
    // QDialog's own closeEvent would call the empty reject(), so the event is answered here.
    // Accepting it hides the window, which ends exec(), and the result has to be set by hand
    // because done() is not called on this path.
    if (list_.Cancel()) {
        setResult(QDialog::Rejected);
        event->accept();
    } else {
        event->ignore();
    }
}

// Escape does not cancel this dialog.
void frmLayouts::reject() {}

void frmLayouts::ShowHelp(const std::string& page) {
    try {
        ShowHelpSubject(page);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error displaying help.");
    }
}

void frmLayouts::cmdHelp_MouseUp(Qt::MouseButton button) {
    // The right mouse button asks for a different page than the left; F1 counts as the left.
    ShowHelp(list_.HelpPage(button == Qt::RightButton));
}

void frmLayouts::keyReleaseEvent(QKeyEvent* event) {
    // Reached when the focus is on a widget without the filter, such as OK. The filtered widgets
    // swallow F1, so help does not open twice.
    if (event->key() == Qt::Key_F1) cmdHelp_MouseUp(Qt::LeftButton);
    QDialog::keyReleaseEvent(event);
}

bool frmLayouts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdHelp_ && event->type() == QEvent::MouseButtonRelease) {
        cmdHelp_MouseUp(static_cast<QMouseEvent*>(event)->button());
        // The button still needs the release itself, or it would stay drawn as pressed.
        return false;
    }
    // A key held down sends repeated releases; skipping those opens help once, when the key is
    // really let go.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (watched == chkCss_) {
            try {
                ShowHelpSubject(list_.ImportHelpPage());
            } catch (...) {
            }
        } else {
            cmdHelp_MouseUp(Qt::LeftButton);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLayouts::ShowModal(QWidget* owner) {
    frmLayouts dialog(owner ? owner : dynamic_cast<QWidget*>(oMainForm));
    // The return value says whether the dialog was shown, not what was chosen: after Cancel it is
    // true as well.
    if (!dialog.Load()) return false;
    dialog.exec();
    return true;
}
