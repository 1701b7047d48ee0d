/*
 * Edits the control panel values: nine button tooltips, the autoplay interval and the key pad
 * switch. Form_Load copies what ControlPanelSettings::Load returns into the widgets, and
 * cmdOK_Click gathers the widgets into a new Values and hands it to ControlPanelSettings::Accept,
 * so edits stay in the widgets until OK. An event filter on the input widgets drops unwanted keys
 * in the interval box and turns F1 into help for the widget that has the focus.
 */
#include "stylelibrary/frmControlPanelSettings.h"
#include "common/WholeTextOnFocus.h"
#include "common/WidestText.h"
#include "common/OkCancelButtons.h"
#include "common/WrappedTextRoom.h"

#include "core/KdError.h"
#include "main/HelpAddress.h"
#include "platform/QtPlatform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The button pictures live in a resource file of the static ui library, so
// they are registered before first use.
static void LoadButtonPictures() {
    // A static local is initialised once, on the first call, so later dialogs skip the
    // registration. The macro declares a global function, so it has to stay outside any namespace.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(conpanel);
        return true;
    }();
    (void)loaded;
}

frmControlPanelSettings::frmControlPanelSettings(QWidget* owner) : HidingModalDialog(owner) {
    // Has to run before the pixmaps are loaded below, since a picture in an unregistered resource
    // comes out empty.
    LoadButtonPictures();
    setObjectName("frmControlPanelSettings");
    setWindowTitle("Control Panel Settings");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int letter = fontMetrics().averageCharWidth();

    auto* frToolTips = new QGroupBox("Tool Tips", this);
    frToolTips->setObjectName("frToolTips");
    auto* tips = new QGridLayout(frToolTips);
    auto* lblToolTips = new QLabel(
        "Tooltips are small text comments that appear when the cursor hovers over the controlpanel buttons.",
        frToolTips);
    lblToolTips->setObjectName("lblToolTips");
    lblToolTips->setWordWrap(true);
    // The window's least height holds the text at the width the label is given.
    ReserveRoomForTexts(lblToolTips, {lblToolTips->text()});
    tips->addWidget(lblToolTips, 0, 0, 1, 2);
    // The button table and txtToolTips_ must both have nine entries. A longer table would write
    // past the array; a shorter one would leave null pointers that Form_Load and cmdOK_Click,
    // which walk the whole array, would then use.
    for (size_t i = 0; i < ControlPanelSettings::Buttons().size(); ++i) {
        const ControlPanelSettings::Button& button = ControlPanelSettings::Buttons()[i];
        auto* picture = new QLabel(frToolTips);
        // Pictures are numbered from 1 and text boxes from 0: the first row holds Image1 and
        // txtToolTips_0.
        picture->setObjectName(QString("Image%1").arg(i + 1));
        picture->setPixmap(QPixmap(button.picture));
        picture->setToolTip(button.tooltip);
        txtToolTips_[i] = new QLineEdit(frToolTips);
        txtToolTips_[i]->setObjectName(QString("txtToolTips_%1").arg(i));
        txtToolTips_[i]->setToolTip("Text To Display");
        txtToolTips_[i]->setMinimumWidth(letter * 40);
        // Lets eventFilter see F1 in this box; the key check there applies to txtAuto_ alone.
        txtToolTips_[i]->installEventFilter(this);
        // Row 0 is taken by the explanation across both columns, so button i goes to row i + 1,
        // the ninth (i = 8) to row 9.
        tips->addWidget(picture, int(i) + 1, 0);
        tips->addWidget(txtToolTips_[i], int(i) + 1, 1);
    }

    auto* frAutoplay = new QGroupBox("Autoplay", this);
    frAutoplay->setObjectName("frAutoplay");
    auto* autoRow = new QHBoxLayout(frAutoplay);
    txtAuto_ = new QLineEdit(frAutoplay);
    txtAuto_->setObjectName("txtAuto");
    txtAuto_->setToolTip("Time between autoplayed moves");
    FitToWidestText(txtAuto_);
    txtAuto_->installEventFilter(this);
    SelectWholeTextOnFocus(*txtAuto_);
    auto* lblAuto = new QLabel("Milliseconds between moves", frAutoplay);
    lblAuto->setObjectName("lblAuto");
    lblAuto->setToolTip("Time between autoplayed moves");
    autoRow->addWidget(txtAuto_);
    autoRow->addWidget(lblAuto, 1);

    auto* frKeystrokes = new QGroupBox("Keypad control", this);
    frKeystrokes->setObjectName("frKeystrokes");
    auto* keys = new QVBoxLayout(frKeystrokes);
    auto* lblKeypad = new QLabel("Allow use of numeric key pad instead/as well as control panel.", frKeystrokes);
    lblKeypad->setObjectName("lblKeypad");
    lblKeypad->setWordWrap(true);
    chkKeypad_ = new QCheckBox("On/off", frKeystrokes);
    chkKeypad_->setObjectName("chkKeypad");
    chkKeypad_->installEventFilter(this);
    keys->addWidget(lblKeypad);
    keys->addWidget(chkKeypad_);

    // Fills in cmdOK_ and cmdCancel_, so it has to come before cmdOK_ is connected.
    QDialogButtonBox* buttons = OkCancelButtons(this, cmdOK_, cmdCancel_);

    auto* right = new QVBoxLayout;
    right->addWidget(frAutoplay);
    right->addWidget(frKeystrokes);
    right->addStretch(1);
    right->addWidget(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(frToolTips, 3);
    main->addLayout(right, 2);
    main->setSizeConstraint(QLayout::SetDefaultConstraint);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Form_Load();
}

void frmControlPanelSettings::ShowModal(QWidget* owner) {
    // The dialog lives on the stack for one showing, so the next opening loads the values afresh.
    frmControlPanelSettings dialog(owner);
    dialog.exec();
}

void frmControlPanelSettings::Form_Load() {
    try {
        // Everything is loaded before the first widget is touched. An exception is reported here
        // and does not leave the constructor, so the dialog still opens.
        ControlPanelSettings::Values values = ControlPanelSettings::Load();
        txtAuto_->setText(ToQt(values.autoTime));
        chkKeypad_->setChecked(values.keypad);
        for (size_t i = 0; i < txtToolTips_.size(); ++i) txtToolTips_[i]->setText(ToQt(values.tips[i]));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading frmControlPanelSettings.");
    }
}

void frmControlPanelSettings::cmdOK_Click() {
    ControlPanelSettings::Values values;
    // tips[i] belongs to the button in row i, the same index Form_Load uses; changing the order in
    // one place would move texts to other buttons.
    for (size_t i = 0; i < txtToolTips_.size(); ++i) values.tips[i] = FromQt(txtToolTips_[i]->text());
    // Passed on as text, not as a number. The key filter does not see text pasted with the mouse,
    // so other characters than AcceptsAutoKey allows can arrive here.
    values.autoTime = FromQt(txtAuto_->text());
    values.keypad = chkKeypad_->isChecked();
    ControlPanelSettings::Accept(values);
    accept();
}

// The help viewer comes up over the main window while this dialog is hidden.
void frmControlPanelSettings::ShowHelpPage(const HelpLink& page) {
    // The page is captured by value, so the lambda does not hang on the reference parameter.
    // Exceptions are caught inside it and do not pass through RunHidden, which has the hidden
    // dialog to look after.
    RunHidden([page] {
        try {
            ShowHelpSubject(page);
        } catch (const std::exception& e) {
            ReportError(e.what(), "Error displaying help.");
        }
    });
}

// Sees the events of the text boxes and the check box before they do; returning true means the
// widget does not get the event.
bool frmControlPanelSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAuto_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // The test covers single characters from code 32 up. Backspace comes as code 8 and the
        // arrow keys with empty text, so editing keys go through without asking AcceptsAutoKey.
        if (text.size() == 1 && text[0].unicode() >= 32 &&
            !ControlPanelSettings::AcceptsAutoKey(text[0].unicode()))
            return true;   // discarded as typed
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        using Help = ControlPanelSettings::HelpControl;
        // The filter is installed on the interval box, the check box and the tooltip boxes, so
        // whatever is not one of the first two is a tooltip box. The page is given as a lambda,
        // which leaves the lookup to the user of the link instead of doing it here.
        if (watched == txtAuto_)
            ShowHelpPage([] { return ControlPanelSettings::HelpPage(Help::AutoTime); });
        else if (watched == chkKeypad_)
            ShowHelpPage([] { return ControlPanelSettings::HelpPage(Help::Keypad); });
        else
            ShowHelpPage([] { return ControlPanelSettings::HelpPage(Help::ToolTip); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
