/*
 * Makes the button pair in one place: OkCancelButtons gets it from MakeOkCancel, then adds it to a
 * box and connects Cancel alone.
 */
#include "common/OkCancelButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

void MakeOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, const char* okText) {
    ok = new QPushButton(okText, parent);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", parent);
    cancel->setObjectName("cmdCancel");
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it instead of OK.
    cancel->setAutoDefault(false);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                                  const char* okText) {
    auto* buttons = new QDialogButtonBox(dialog);
    MakeOkCancel(buttons, ok, cancel, okText);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
