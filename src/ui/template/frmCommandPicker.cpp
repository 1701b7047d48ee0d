/*
 * Builds a small choice dialog from a PickerForm description, with tick boxes or option buttons,
 * and leaves the answer in sDialogResult. OK turns the button states into an answer through
 * PickerAnswer; leaving by reject clears it, so an empty result tells the caller that nothing was
 * chosen. RegisterCommandPickers makes the forms of PickerForms available by name to the code that
 * shows main dialogs.
 */
#include "template/frmCommandPicker.h"

#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "template/rules/CommandPickers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmCommandPicker::frmCommandPicker(const PickerForm& form, QWidget* owner) : QDialog(owner), form_(form) {
    setObjectName(form.form);
    setWindowTitle(form.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    if (form.labelName) {
        auto* label = new QLabel(form.label, this);
        label->setObjectName(form.labelName);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* frame = new QGroupBox(form.frameCaption, this);
    frame->setObjectName(form.frameName);
    if (form.frameTip) frame->setToolTip(form.frameTip);
    auto* inFrame = new QVBoxLayout(frame);
    // Option buttons start with none selected (auto-exclusive buttons allow that).
    for (const PickerChoice& c : form.choices) {
        // Tick boxes allow several choices at once, option buttons in the same frame only one.
        QAbstractButton* button = form.ticks ? static_cast<QAbstractButton*>(new QCheckBox(c.caption, frame))
                                             : new QRadioButton(c.caption, frame);
        button->setObjectName(c.name);
        if (c.tooltip) button->setToolTip(c.tooltip);
        inFrame->addWidget(button);
        // Kept in the order of form.choices, because focusOrder and the answer both refer to a
        // choice by its index.
        choices_.push_back(button);
    }
    layout->addWidget(frame);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Goes through the reject override below, as Escape and the close box do, so these ways out
    // clear the answer too.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buttons, 1);
    QWidget* last = ok;
    if (form.help) {
        auto* help = new QToolButton(this);
        help->setObjectName("cmdHelp");
        help->setToolTip("Help");
        help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
        connect(help, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
        bottom->addWidget(help);
        setTabOrder(ok, help);
        last = help;
    }
    layout->addLayout(bottom);
    QWidget* previous = nullptr;
    // focusOrder must hold at least one valid index, as its first entry is used without a check.
    // An order of 1, 0 gives choice 1, choice 0, Cancel, OK and then the help button if there is
    // one.
    for (int i : form.focusOrder) {
        if (previous) setTabOrder(previous, choices_[size_t(i)]);
        previous = choices_[size_t(i)];
    }
    setTabOrder(previous, cancel);
    setTabOrder(cancel, ok);
    // OK has just moved behind Cancel, so the help button is placed after it again.
    if (last != ok) setTabOrder(ok, last);
    choices_[size_t(form.focusOrder.front())]->setFocus();
}

void frmCommandPicker::cmdOK_Click() {
    std::vector<bool> chosen;
    for (QAbstractButton* b : choices_) chosen.push_back(b->isChecked());
    // Stored before accept, which ends exec and lets the caller read the result. With no button
    // checked, PickerAnswer gets a list of false values.
    sDialogResult = PickerAnswer(form_, chosen);
    accept();
}

void frmCommandPicker::cmdHelp_Click() {
    // The viewer opens over the picker, which keeps its choice.
    ShowHelpSubject(sPathVanManual + "v4magazine.htm#datetime");
}

void frmCommandPicker::reject() {
    sDialogResult.clear();
    QDialog::reject();
}

void RegisterCommandPickers() {
    for (const PickerForm& form : PickerForms()) {
        RegisterMainDialog(
            form.form,
            [&form](QWidget* owner) {
                frmCommandPicker picker(form, owner);
                picker.exec();
            },
            [&form](QWidget* owner) -> std::unique_ptr<QWidget> {
                return std::make_unique<frmCommandPicker>(form, owner);
            });
    }
}
