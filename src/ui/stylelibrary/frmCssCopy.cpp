/*
 * Asks for the name of a stylesheet copy, while a CssCopy supplies the prompt and caption, does
 * the work on OK and decides whether the dialog may close. The mode travels in the shared
 * sDialogMode, which is emptied when the dialog ends, so a caller sets it anew before each
 * showing.
 */
#include "frmCssCopy.h"

#include "common/OkCancelButtons.h"
#include "platform/QtPlatform.h"
#include "NameKeyFilter.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCssCopy::frmCssCopy(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString());

    lblPrompt_ = new QLabel;
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setWordWrap(true);
    txtFileName_ = new QLineEdit;
    txtFileName_->setObjectName("txtFileName");
    MakeOkCancel(nullptr, cmdOK_, cmdCancel_);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtFileName_, 1);
    nameRow->addWidget(cmdOK_);
    nameRow->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt_);
    layout->addLayout(nameRow);
    // The prompt is one or two lines; it wraps from a sensible width on.
    lblPrompt_->setMinimumWidth(lblPrompt_->fontMetrics().averageCharWidth() * 40);

    txtFileName_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });

    try {
        lblPrompt_->setText(ToQt(copy_.Prompt()));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading frmCssCopy");
    }
}

void frmCssCopy::cmdOK_Click() {
    setWindowTitle(ToQt(copy_.OkCaption()));
    std::string name = FromQt(txtFileName_->text());
    // Ok gets a variable because it may change the name; the box then shows the result, which
    // matters when a false answer keeps the dialog open.
    const bool close = copy_.Ok(name);
    txtFileName_->setText(ToQt(name));
    if (close) accept();
}

void frmCssCopy::done(int result) {
    // QDialog's accept() and reject() both end in done(), and its close box goes through reject(),
    // so this one place covers the ways out.
    sDialogMode.clear();
    QDialog::done(result);
}

bool frmCssCopy::eventFilter(QObject* watched, QEvent* event) {
    // A refused key is swallowed before the box sees it.
    if (watched == txtFileName_ && event->type() == QEvent::KeyPress &&
        RefuseNameKey(*static_cast<QKeyEvent*>(event), *txtFileName_))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmCssCopy::ShowModal(QWidget* owner) {
    // The cast gives null if there is no main window or it is not a widget; the dialog then simply
    // has no parent.
    frmCssCopy dialog(owner ? owner : dynamic_cast<QWidget*>(oMainForm));
    dialog.exec();
}
