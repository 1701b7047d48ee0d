#include "frmNewStyle.h"

#include "platform/QtPlatform.h"
#include "platform/Twips.h"
#include "NameKeyFilter.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmNewStyle::frmNewStyle(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(5490), TwipsToPixels(3495 - 390));

    lblStyleDescription_ = new QLabel("Style Description", this);
    lblStyleDescription_->setObjectName("lblStyleDescription");
    PlaceInTwips(lblStyleDescription_, 150, 210, 4215, 285);
    txtStyleDescription_ = new QPlainTextEdit(this);
    txtStyleDescription_->setObjectName("txtStyleDescription");
    txtStyleDescription_->setToolTip("Style Description");
    PlaceInTwips(txtStyleDescription_, 150, 480, 5115, 1635);
    lblStyleName_ = new QLabel(
        "Enter new style name. Name must be a single word with max. 8 characters.", this);
    lblStyleName_->setObjectName("lblStyleName");
    lblStyleName_->setWordWrap(true);
    PlaceInTwips(lblStyleName_, 150, 2370, 2835, 465);
    txtStyleName_ = new QLineEdit(this);
    txtStyleName_->setObjectName("txtStyleName");
    txtStyleName_->setToolTip("Style Name");
    PlaceInTwips(txtStyleName_, 150, 2850, 2865, 315);
    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    PlaceInTwips(cmdOK_, 3180, 2850, 950, 315);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    PlaceInTwips(cmdCancel_, 4315, 2850, 950, 315);

    txtStyleDescription_->installEventFilter(this);
    txtStyleName_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
}

void frmNewStyle::Form_Load() {
    try {
        setWindowTitle(ToQt(newStyle_.Caption()));
        txtStyleDescription_->setPlainText(ToQt(newStyle_.StartDescription()));
        lblStyleName_->setVisible(newStyle_.ShowsName());
        txtStyleName_->setVisible(newStyle_.ShowsName());
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

void frmNewStyle::cmdOK_Click() {
    // The stylesheet window is retitled by its Qt window title.
    newStyle_.retitle = [](AppWindow& window, const std::string& caption) {
        if (auto* widget = dynamic_cast<QWidget*>(&window)) widget->setWindowTitle(ToQt(caption));
    };
    if (newStyle_.Ok(FromQt(txtStyleName_->text()), FromQt(txtStyleDescription_->toPlainText())))
        accept();
}

bool frmNewStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == txtStyleName_ && RefuseNameKey(key, txtStyleName_->text())) return true;
        if (watched == txtStyleDescription_ && RefuseDescriptionKey(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewStyle::ShowModal(QWidget* owner) {
    frmNewStyle dialog(owner ? owner : dynamic_cast<QWidget*>(oMainForm));
    dialog.exec();
}
