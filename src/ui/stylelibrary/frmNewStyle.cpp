/*
 * Runs the dialog that takes a style's description and, in some modes, a new name, while the
 * decisions stay in the NewStyle object it owns. The constructor builds the widgets, puts the key
 * filters in place and then lets Form_Load fill them from that object. OK hands both texts back to
 * it, and its answer decides whether the dialog closes.
 */
#include "frmNewStyle.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewStyle::frmNewStyle(QWidget* owner) : QDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lblStyleDescription_ = new QLabel("Style Description");
    lblStyleDescription_->setObjectName("lblStyleDescription");
    txtStyleDescription_ = new QPlainTextEdit;
    txtStyleDescription_->setObjectName("txtStyleDescription");
    txtStyleDescription_->setToolTip("Style Description");
    // Tab moves on to the next field instead of typing a tab character into the description.
    txtStyleDescription_->setTabChangesFocus(true);
    lblStyleName_ = new QLabel("Enter new style name. Name must be a single word with max. 8 characters.");
    lblStyleName_->setObjectName("lblStyleName");
    lblStyleName_->setWordWrap(true);
    txtStyleName_ = new QLineEdit;
    txtStyleName_->setObjectName("txtStyleName");
    txtStyleName_->setToolTip("Style Name");
    MakeOkCancel(nullptr, cmdOK_, cmdCancel_);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtStyleName_, 1);
    nameRow->addWidget(cmdOK_);
    nameRow->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStyleDescription_);
    layout->addWidget(txtStyleDescription_, 1);
    layout->addWidget(lblStyleName_);
    layout->addLayout(nameRow);

    txtStyleDescription_->installEventFilter(this);
    txtStyleName_->installEventFilter(this);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    // Comes last because it writes into the widgets created above.
    Form_Load();
}

void frmNewStyle::Form_Load() {
    try {
        setWindowTitle(ToQt(newStyle_.Caption()));
        txtStyleDescription_->setPlainText(ToQt(newStyle_.StartDescription()));
        // The label and the box go together. In a mode without a name the hidden box stays empty,
        // and OK passes that empty text along.
        lblStyleName_->setVisible(newStyle_.ShowsName());
        txtStyleName_->setVisible(newStyle_.ShowsName());
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

void frmNewStyle::cmdOK_Click() {
    // The stylesheet window is retitled by its Qt window title.
    newStyle_.retitle = [](AppWindow& window, const std::string& caption) {
        // An AppWindow is not a QWidget by its type, so the cast looks for the widget side; a
        // window without one keeps its title.
        if (auto* widget = dynamic_cast<QWidget*>(&window)) widget->setWindowTitle(ToQt(caption));
    };
    // On false the dialog stays open with both texts as typed.
    if (newStyle_.Ok(FromQt(txtStyleName_->text()), FromQt(txtStyleDescription_->toPlainText())))
        accept();
}

bool frmNewStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Returning true swallows the key before the box sees it, so a refused character never
        // appears.
        if (watched == txtStyleName_ && RefuseNameKey(key, *txtStyleName_)) return true;
        if (watched == txtStyleDescription_ && RefuseDescriptionKey(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewStyle::ShowModal(QWidget* owner) {
    // Without an owner and without a main window that is a widget, the cast gives null and the
    // dialog has no parent.
    frmNewStyle dialog(owner ? owner : dynamic_cast<QWidget*>(oMainForm));
    dialog.exec();
}
