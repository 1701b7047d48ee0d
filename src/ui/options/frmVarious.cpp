/*
 * Builds the options window and carries its values between the widgets and rules_, which decides
 * what is allowed. Pull copies the widgets into rules_.form and Push copies the form back; a click
 * on a technical box, leaving the table width box and OK all run as Pull, rule, Push, so the
 * window shows whatever the rule changed. The Iframe width and padding boxes skip that path and
 * have their text checked at each change. The constructor loads no settings, so Load has to run
 * before the window shows stored values.
 */
#include "options/frmVarious.h"

#include "common/WrappedTextRoom.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<void()> frmVarious::showJsFile;

frmVarious::frmVarious(QWidget* owner) : OptionDialog("frmVarious", "Miscellaneous Options", owner) {
    // One recipe for the three number boxes, so that name, number handling and manual key go
    // together. The tip is optional, and only the Iframe box passes one.
    auto numberBox = [this](QWidget* parent, const char* name, const char* key, const char* tip = nullptr) {
        auto* box = Named(new QLineEdit(parent), name, tip);
        MakeNumberBox(box);
        SetManualKey(box, key);
        return box;
    };
    // A wrapped label keeps the height its text needs at the width it is
    // given, which the window's least height then holds.
    auto wrapped = [](QLabel* label) {
        label->setWordWrap(true);
        ReserveRoomForTexts(label, {label->text()});
        return label;
    };

    auto* frIframe = Named(new QGroupBox("Iframe width", this), "frIframeWidth");
    txtIframeWidth_ = numberBox(frIframe, "txtIframeWidth", "iframewidth", "Write Number");
    auto* iframeGrid = new QGridLayout(frIframe);
    iframeGrid->addWidget(txtIframeWidth_, 0, 0, Qt::AlignTop);
    iframeGrid->addWidget(
        wrapped(Named(new QLabel("Set the width of the Iframe in pixels. Accepted range 200-1000. Default 300.",
                                 frIframe),
                      "Label1")),
        0, 1);
    iframeGrid->setColumnStretch(1, 1);

    auto* frTable = Named(new QGroupBox("Table holding chess board and moves", this), "frTable");
    txtTableWidth_ = numberBox(frTable, "txtTableWidth", "tablewidth");
    txtPadding_ = numberBox(frTable, "txtPadding", "padding");
    auto* tableGrid = new QGridLayout(frTable);
    tableGrid->addWidget(txtTableWidth_, 0, 0, Qt::AlignTop);
    tableGrid->addWidget(
        wrapped(Named(new QLabel("Width of table holding chess board and move text. 75-100%", frTable),
                      "lblTableWidth")),
        0, 1);
    tableGrid->addWidget(txtPadding_, 1, 0);
    tableGrid->addWidget(Named(new QLabel("Cellpadding", frTable), "lblPadding"), 1, 1);
    tableGrid->setColumnStretch(1, 1);

    auto* frTechnical = Named(new QGroupBox("Technical", this), "frTechnical");
    // The indexes don't follow the order on screen: 0 is the separate script file and 1 is SSI,
    // although SSI stands on top. Pull and Push rely on these numbers.
    chkTechnical_[1] = Named(new QCheckBox("Use SSI (Server Side Includes)", frTechnical), "chkTechnical_1");
    chkTechnical_[0] = Named(new QCheckBox("Put JavaScript in separate file", frTechnical), "chkTechnical_0");
    optScriptLoc_[0] = Named(new QRadioButton("Place script in <HEAD>", frTechnical), "optScriptLoc_0");
    optScriptLoc_[1] = Named(new QRadioButton("Place script in <BODY>", frTechnical), "optScriptLoc_1");
    SetManualKey(chkTechnical_[0], "jsfile");
    SetManualKey(chkTechnical_[1], "ssi");
    auto* technical = new QVBoxLayout(frTechnical);
    technical->addWidget(chkTechnical_[1]);
    technical->addWidget(chkTechnical_[0]);
    // Both buttons stay disabled until Push sets them from scriptLocEnabled. They share a parent,
    // so Qt makes them exclude each other.
    for (QRadioButton* option : optScriptLoc_) {
        option->setEnabled(false);
        SetManualKey(option, "scriptloc");
        technical->addWidget(option);
    }
    for (QCheckBox* box : chkTechnical_) {
        // Uses clicked and not toggled: Qt doesn't emit clicked for setChecked, so the Push at the
        // end can set these boxes without starting this handler again.
        connect(box, &QCheckBox::clicked, this, [this] {
            Pull();
            Guard("Procedure chkTechnical_Click", [this] { rules_.ClickTechnical(); });
            Push();
        });
    }

    lblHelp_ = Named(new QLabel(this), "lblHelp");
    SetHintLabel(lblHelp_);
    AddHint(frIframe, "Here you can set the width of the Iframe. Default is 300, but up to 500 is usually safe. "
                      "See the help and preview!");
    AddHint(frTable, "Most single-page styles have a table with two cells: a cell to the left with the chess board "
                     "and a cell to the right holding the game's move text. You can control the table's "
                     "cellpadding and the overall width in percent of the page width.");
    AddHint(frTechnical, "If SSI (Server Side Includes) is on, Vantrel will suppress all HTML, HEAD and BODY tags "
                         "allowing you to include the page dynamically. See the documentation!\r\n\r\n"
                         "The JavaScript can be in a separate JS-file or in the HTML (HEAD or BODY).");
    // Keeps at least six text lines free, so a short hint doesn't let the label shrink below that
    // height.
    lblHelp_->setMinimumHeight(fontMetrics().lineSpacing() * 6);
    SetF1Response([] {
        platform().MsgBox("To get help click on a subject and press F1.", MsgButtons::OK, MsgIcon::Information, "");
    });

    // textChanged also fires when code calls setText, which is why NumberChanged has to look at
    // pushing_.
    connect(txtIframeWidth_, &QLineEdit::textChanged, this,
            [this] { NumberChanged(txtIframeWidth_, &Various::IframeWidthChanged); });
    connect(txtPadding_, &QLineEdit::textChanged, this,
            [this] { NumberChanged(txtPadding_, &Various::PaddingChanged); });
    // This box has no check while the user types: on the way to 75 the text is 7 for a moment,
    // which is outside 75-100. The event filter runs the rule once the focus leaves.
    txtTableWidth_->installEventFilter(this);
    // Hands over the callback as it is now; one set later reaches only dialogs built after that.
    rules_.showJsFile = showJsFile;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frIframe);
    layout->addWidget(frTable);
    layout->addWidget(frTechnical);
    layout->addWidget(lblHelp_);
    layout->addLayout(MakeButtons());
    // In a vertical layout a strut sets the least width, here about 60 average characters.
    layout->addStrut(fontMetrics().averageCharWidth() * 60);
}

// Push stands outside the Guard, so after a failed load the widgets still show what the form holds
// by then.
void frmVarious::Load() {
    Guard("Error loading form", [this] { rules_.Load(); });
    Push();
}

// The rule gets the new text and returns the text to keep. A correction through setText fires
// textChanged again, so the rule also sees its own result and must return that unchanged for the
// calls to end.
void frmVarious::NumberChanged(QLineEdit* box, std::string (Various::*rule)(const std::string&)) {
    if (pushing_) return;
    const std::string text = FromQt(box->text());
    const std::string kept = (rules_.*rule)(text);
    // Writing only on a difference keeps the cursor where the user is typing, as setText moves it
    // to the end.
    if (kept != text) box->setText(ToQt(kept));
}

bool frmVarious::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTableWidth_ && event->type() == QEvent::FocusOut) {
        Pull();
        rules_.TableWidthLeft();
        Push();
    }
    // The event always goes on to the base class, so the box still gets its focus change and the
    // base filter keeps working.
    return OptionDialog::eventFilter(watched, event);
}

void frmVarious::Pull() {
    Various::Form& f = rules_.form;
    f.jsFile = chkTechnical_[0]->isChecked();
    f.ssi = chkTechnical_[1]->isChecked();
    f.scriptLoc = optScriptLoc_[1]->isChecked() ? 1 : 0;
    f.iframeWidth = FromQt(txtIframeWidth_->text());
    f.tableWidth = FromQt(txtTableWidth_->text());
    f.padding = FromQt(txtPadding_->text());
    // The help text is fetched because Push writes it back; without this a hint on display would
    // be replaced by the older text in the form.
    f.help = FromQt(lblHelp_->text());
}

void frmVarious::Push() {
    // The rules have already seen these texts.
    pushing_ = true;
    const Various::Form& f = rules_.form;
    chkTechnical_[0]->setChecked(f.jsFile);
    chkTechnical_[0]->setEnabled(f.jsFileEnabled);
    chkTechnical_[1]->setChecked(f.ssi);
    // Checking one button unchecks the other. scriptLoc is used as an index, so it must be 0 or 1.
    optScriptLoc_[f.scriptLoc]->setChecked(true);
    for (QRadioButton* option : optScriptLoc_) option->setEnabled(f.scriptLocEnabled);
    txtIframeWidth_->setText(ToQt(f.iframeWidth));
    txtTableWidth_->setText(ToQt(f.tableWidth));
    txtPadding_->setText(ToQt(f.padding));
    lblHelp_->setText(ToQt(f.help));
    pushing_ = false;
}

void frmVarious::cmdOK_Click() {
    Pull();
    bool close = true;
    // A failure while storing closes the dialog with what was stored so far.
    Guard("Error setting selected options.", [&] { close = rules_.Ok(); });
    // Runs before the dialog decides to close, so that after a refused OK the user sees the form
    // as the rules left it.
    Push();
    if (close) accept();
}
