/*
 * Composes a link from a description, an address and a destination and puts it into a text area.
 * The boxes travel as LinkFields: cmdBrowse_Click lets LinkRules::Browsed rewrite them after a
 * file is chosen, and cmdOK_Click has LinkRules::LinkText turn them into the text that replaces
 * the selection in target_. Moving the mouse over a field shows its help in the fourth label. The
 * dialog does not own the target, which has to outlive it.
 */
#include "template/frmLink.h"

#include "common/OkCancelButtons.h"
#include "common/PlainTextArea.h"
#include "common/WrappedTextRoom.h"
#include "core/FileDialogs.h"
#include "core/KdError.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmLink::frmLink(PlainTextArea* target, QWidget* owner) : QDialog(owner), target_(target) {
    setObjectName("frmLink");
    setWindowTitle("Insert Link");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const char* captions[3] = {"Description:", "Address:", "Destination:"};
    for (int i = 0; i < 4; ++i) {
        // There are four labels but three captions; the test keeps the index inside the array, and
        // the last label starts empty because it is the help line.
        lblLabel[i] = new QLabel(i < 3 ? captions[i] : "", this);
        lblLabel[i]->setObjectName(QString("lblLabel(%1)").arg(i));
    }
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName("txtDescription");
    txtLink = new QLineEdit("http://", this);
    txtLink->setObjectName("txtLink");
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName("cmdBrowse");
    cmdBrowse->setToolTip("Browse...");
    cmdBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmbDestination = new QComboBox(this);
    cmbDestination->setObjectName("cmbDestination");
    cmbDestination->setEditable(true);
    for (const std::string& d : LinkRules::Destinations()) cmbDestination->addItem(ToQt(d));
    // Adding entries selects the first one, so the selection and the edit text are cleared and the
    // link starts without a destination.
    cmbDestination->setCurrentIndex(-1);
    cmbDestination->setEditText(QString());
    lblLabel[3]->setWordWrap(true);
    lblLabel[3]->setStyleSheet("color: darkblue");
    // All three texts that ShowHelp can put here are given, so the room suits whichever is the
    // longest and the layout need not shift between them.
    ReserveRoomForTexts(lblLabel[3], {ToQt(LinkRules::HelpText(LinkRules::Help::Description)),
                                      ToQt(LinkRules::HelpText(LinkRules::Help::Address)),
                                      ToQt(LinkRules::HelpText(LinkRules::Help::Destination))});
    lblLabel[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* fields = new QGridLayout;
    fields->addWidget(lblLabel[0], 0, 0);
    fields->addWidget(txtDescription, 0, 1, 1, 2);
    fields->addWidget(lblLabel[1], 1, 0);
    fields->addWidget(txtLink, 1, 1);
    fields->addWidget(cmdBrowse, 1, 2);
    fields->addWidget(lblLabel[2], 2, 0);
    fields->addWidget(cmbDestination, 2, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = OkCancelButtons(this, cmdOK, cmdCancel, "&OK");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblLabel[3], 1);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(bottom);
    txtLink->setMinimumWidth(fontMetrics().averageCharWidth() * 40);

    // The destination list is left out of this loop; its help comes with its label or when an
    // entry is picked.
    for (QWidget* w : {static_cast<QWidget*>(txtDescription), static_cast<QWidget*>(lblLabel[0]),
                       static_cast<QWidget*>(txtLink), static_cast<QWidget*>(lblLabel[1]),
                       static_cast<QWidget*>(lblLabel[2])}) {
        // Needed for mouse moves to arrive while no button is pressed.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The signal comes when the user picks an entry, not when code sets the index. qOverload picks
    // the int form where the signal has more than one.
    connect(cmbDestination, qOverload<int>(&QComboBox::activated), this,
            [this] { ShowHelp(LinkRules::Help::Destination); });
    connect(cmdBrowse, &QToolButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ShowHelp(LinkRules::Help::Description);
}

void frmLink::ShowHelp(LinkRules::Help which) { lblLabel[3]->setText(ToQt(LinkRules::HelpText(which))); }

// The tests exclude one another, as an event has one watched object. The event is handed on, so
// clicking and typing in the boxes are not affected.
bool frmLink::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == txtDescription || watched == lblLabel[0]) ShowHelp(LinkRules::Help::Description);
        if (watched == txtLink || watched == lblLabel[1]) ShowHelp(LinkRules::Help::Address);
        if (watched == lblLabel[2]) ShowHelp(LinkRules::Help::Destination);
    }
    return QDialog::eventFilter(watched, event);
}

void frmLink::cmdBrowse_Click() {
    try {
        std::string chosen;
        // The result is not tested; chosen starts empty, and LinkRules::Browsed is called with
        // whatever it holds afterwards.
        ShowOpenFileDialog("Select File", "HTM", chosen, "", "single");
        // The destination goes in empty and is not read back, so the list keeps what the user
        // chose. Description and address are both written back, whatever Browsed made of them.
        LinkFields fields{FromQt(txtDescription->text()), FromQt(txtLink->text()), ""};
        LinkRules::Browsed(fields, chosen);
        txtDescription->setText(ToQt(fields.description));
        txtLink->setText(ToQt(fields.address));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure cmdBrowse_Click");
    }
}

// Writes the link first and closes afterwards, so an exception on the way is reported while the
// dialog stays open and the typed fields are kept.
void frmLink::cmdOK_Click() {
    try {
        const LinkFields fields{FromQt(txtDescription->text()), FromQt(txtLink->text()),
                                FromQt(cmbDestination->currentText())};
        // This is the case when the dialog was opened through its registration, which has no text
        // area to give.
        if (!target_) throw KdError("Object variable or With block variable not set");
        target_->ReplaceSelection(ToQt(LinkRules::LinkText(fields)));
        accept();
        // Follows accept so that the dialog is already hidden when the focus goes to the editor,
        // where typing can go on.
        target_->setFocus();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure cmdOK_Click, frmLink");
    }
}

// Takes a reference, so a dialog opened this way has a target; the call returns when the dialog is
// closed.
void frmLink::ShowModal(PlainTextArea& target, QWidget* owner) {
    frmLink dialog(&target, owner);
    dialog.exec();
}

void RegisterLinkDialog() {
    // Both functions pass a null target: the form can be shown and made by name, but its OK then
    // ends in the error message.
    RegisterMainDialog(
        "frmLink",
        [](QWidget* owner) {
            frmLink dialog(nullptr, owner);
            dialog.exec();
        },
        [](QWidget* owner) -> std::unique_ptr<QWidget> { return std::make_unique<frmLink>(nullptr, owner); });
}
