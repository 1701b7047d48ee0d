/*
 * Edits whether a page is for live broadcast and how many seconds pass between its refreshes. The
 * rules object holds both values in its form, and Push shows that form, including which controls
 * are enabled. There is no separate step for reading the widgets: the check box handler and the OK
 * handler each copy the two values into the form themselves before they call the rules.
 */
#include "options/frmLiveBroadcast.h"

#include "common/WholeTextOnFocus.h"
#include "main/MainWindow.h"
#include "platform/QtPlatform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

frmLiveBroadcast::frmLiveBroadcast(QWidget* owner) : OptionDialog("frmLiveBroadcast", "Live Broadcast Options", owner) {
    chkLivePage_ = Named(new QCheckBox("This webpage is for live broadcast", this), "chkLivePage");
    auto* frame = Named(new QGroupBox("Refresh Interval In Seconds", this), "frRefreshTime");
    txtRefreshTime_ = Named(new QLineEdit(frame), "txtRefreshTime");
    txtRefreshTime_->setAlignment(Qt::AlignCenter);
    MakeNumberBox(txtRefreshTime_);
    // The whole interval is selected when the box takes the focus.
    SelectWholeTextOnFocus(*txtRefreshTime_);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(Named(new QLabel("Refresh page automatically every", frame), "lblRefreshTime"));
    row->addWidget(txtRefreshTime_);
    row->addWidget(Named(new QLabel("seconds", frame), "Label1"));
    row->addStretch();

    connect(chkLivePage_, &QCheckBox::clicked, this, [this](bool checked) {
        // Both values go into the form before the rules run, because Push afterwards overwrites
        // the interval box with the form's text.
        rules_.form.live = checked;
        rules_.form.interval = FromQt(txtRefreshTime_->text());
        rules_.ClickLive();
        Push();
    });
    auto* help = MakeHelpButton("Left click for Kordane help; right click for Vantrel help.",
                                [this](Qt::MouseButton button) {
                                    const bool right = button == Qt::RightButton;
                                    // HelpPage is first run for its errors alone, so that a
                                    // failure is reported under this dialog's own sentence. Only
                                    // when that succeeds is the page shown, through a second call.
                                    if (Guard("Error displaying help.", [&] { rules_.HelpPage(right); }))
                                        ShowHelpPage([this, right] { return rules_.HelpPage(right); });
                                });
    rules_.menu = MainWindow();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkLivePage_);
    layout->addWidget(frame);
    layout->addLayout(MakeButtons(true, help));
}

void frmLiveBroadcast::Load() {
    Guard("Error loading form for live broadcast.", [this] { rules_.Load(); });
    Push();
}

void frmLiveBroadcast::Push() {
    const LiveBroadcast::Form& f = rules_.form;
    // In Qt setChecked does not emit clicked, so Push can run inside the click handler without
    // starting it again.
    chkLivePage_->setChecked(f.live);
    chkLivePage_->setEnabled(f.liveEnabled);
    chkLivePage_->setToolTip(ToQt(f.liveTip));
    txtRefreshTime_->setText(ToQt(f.interval));
    EnableTextBox(txtRefreshTime_, f.intervalEnabled);
}

void frmLiveBroadcast::cmdOK_Click() {
    rules_.form.live = chkLivePage_->isChecked();
    rules_.form.interval = FromQt(txtRefreshTime_->text());
    // This stays false if Ok fails before it gives an answer, which keeps the dialog open.
    bool close = false;
    Guard("Error writing settings for live broadcast.", [&] { close = rules_.Ok(); });
    if (close) accept();
}
