#include "frmCssCopy.h"

#include "platform/QtPlatform.h"
#include "platform/Twips.h"
#include "NameKeyFilter.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmCssCopy::frmCssCopy(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(4605), TwipsToPixels(1605 - 390));
    setWindowTitle(QString());

    lblPrompt_ = new QLabel(this);
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setWordWrap(true);
    PlaceInTwips(lblPrompt_, 210, 330, 4095, 555);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName("txtFileName");
    PlaceInTwips(txtFileName_, 210, 1110, 1845, 315);
    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    PlaceInTwips(cmdOK_, 2280, 1110, 950, 315);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    PlaceInTwips(cmdCancel_, 3360, 1110, 950, 315);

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
    const bool close = copy_.Ok(name);
    txtFileName_->setText(ToQt(name));
    if (close) accept();
}

void frmCssCopy::done(int result) {
    sDialogMode.clear();
    QDialog::done(result);
}

bool frmCssCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFileName_ && event->type() == QEvent::KeyPress &&
        RefuseNameKey(*static_cast<QKeyEvent*>(event), txtFileName_->text()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmCssCopy::ShowModal(QWidget* owner) {
    frmCssCopy dialog(owner ? owner : dynamic_cast<QWidget*>(oMainForm));
    dialog.exec();
}
