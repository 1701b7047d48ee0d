/*
 * Switches Netscape 4 compatible output on or off and gives access to the border colour that goes
 * with it. The rules object decides what a click means and reaches the rest of the program only
 * through two callbacks set in the constructor, one that opens the colour dialog and one that
 * updates the main menu. Push shows the form after loading and after each click on the check box.
 */
#include "options/frmNS4Comp.h"

#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "main/MainWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

frmNS4Comp::frmNS4Comp(QWidget* owner) : OptionDialog("frmNS4Comp", "Netscape 4.* Compatibility", owner) {
    auto* frame = Named(new QFrame(this), "Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* lblNs4Comp = Named(new QLabel(frame), "lblNs4Comp");
    lblNs4Comp->setWordWrap(true);
    lblNs4Comp->setText("You can choose to make the pages compatible with NS 4. However then you cannot use I-frames "
                        "and some other features that depend on certain CSS commands. For instance the chess board "
                        "border color and style cannot be defined in the stylesheet.");
    (new QVBoxLayout(frame))->addWidget(lblNs4Comp);
    chkNs4Comp_ = Named(new QCheckBox("Make page compatible with Netscape 4.*", this), "chkNs4Comp");
    SetManualKey(chkNs4Comp_, "ns4comp");
    cmdBorderColor_ = Named(new QPushButton("Border Color", this), "cmdBorderColor");
    // Push buttons in a QDialog are auto-default, so without this the Enter key could open the
    // colour dialog instead of confirming.
    cmdBorderColor_->setAutoDefault(false);

    connect(chkNs4Comp_, &QCheckBox::clicked, this, [this](bool checked) {
        rules_.form.ns4 = checked;
        rules_.ClickNs4();
        Push();
    });
    connect(cmdBorderColor_, &QPushButton::clicked, this, [this] { rules_.ClickBorderColor(); });
    rules_.pickColour = [this] { ShowMainDialog("frmColor", this); };
    rules_.updateMenu = [] {
        // MainWindow may return null, in which case there is no menu to update and the call does
        // nothing.
        if (MainWindowServices* main = MainWindow()) main->UpdateMenu();
    };
    auto* help = MakeHelpButton("Vantrel Manual Help",
                                [this](Qt::MouseButton) { ShowHelpPage(ManualIniLink("ns4comp")); });
    SetF1Response([this] { ShowHelpPage(ManualIniLink("ns4comp")); });

    auto* buttons = MakeButtons(true, help);
    // Position 0 puts the colour button in front of the buttons that MakeButtons has already
    // placed in the row.
    buttons->insertWidget(0, cmdBorderColor_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(chkNs4Comp_);
    layout->addLayout(buttons);
    // In a vertical layout a strut sets a least width, here 60 average characters, which keeps the
    // wrapped explanation from becoming a narrow column.
    layout->addStrut(fontMetrics().averageCharWidth() * 60);
}

void frmNS4Comp::Load() {
    Guard("Error loading form for Netscape 4 compatibility.", [this] { rules_.Load(); });
    Push();
}

void frmNS4Comp::Push() {
    chkNs4Comp_->setChecked(rules_.form.ns4);
    cmdBorderColor_->setEnabled(rules_.form.borderEnabled);
}

void frmNS4Comp::cmdOK_Click() {
    // The state is read again from the box, so OK does not depend on an earlier click having
    // stored it.
    rules_.form.ns4 = chkNs4Comp_->isChecked();
    bool close = false;
    Guard("Error setting Netscape 4 compatibility.", [&] { close = rules_.Ok(); });
    if (close) accept();
}
