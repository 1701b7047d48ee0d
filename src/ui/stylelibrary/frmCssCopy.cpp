#include "frmCssCopy.h"

#include "NameKeyFilter.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int Px(int twips) { return twips / 15; }
void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}
QString Q(const std::string& text) { return QString::fromUtf8(text.c_str(), static_cast<int>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

frmCssCopy::frmCssCopy(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Px(4605), Px(1605 - 390));
    setWindowTitle(QString());

    lblPrompt_ = new QLabel(this);
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setWordWrap(true);
    Place(lblPrompt_, 210, 330, 4095, 555);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName("txtFileName");
    Place(txtFileName_, 210, 1110, 1845, 315);
    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    Place(cmdOK_, 2280, 1110, 950, 315);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    Place(cmdCancel_, 3360, 1110, 950, 315);

    txtFileName_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });

    try {
        lblPrompt_->setText(Q(copy_.Prompt()));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading frmCssCopy");
    }
}

void frmCssCopy::cmdOK_Click() {
    setWindowTitle(Q(copy_.OkCaption()));
    std::string name = S(txtFileName_->text());
    const bool close = copy_.Ok(name);
    txtFileName_->setText(Q(name));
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
