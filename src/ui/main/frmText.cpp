/*
 * Shows a text read-only in a dialog and, when it goes, tells the active project that its
 * properties window is no longer visible. Finishing the dialog and destroying it both lead to
 * Form_Unload, which does its work once.
 */
#include "main/frmText.h"

#include "core/SharedState.h"
#include "project/WebPages.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmText::frmText(QWidget* owner) : QDialog(owner) {
    setObjectName("frmText");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtText_ = new QPlainTextEdit(this);
    txtText_->setObjectName("txtText");
    txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText_->setReadOnly(true);
    cmdClose_ = new QPushButton("Close", this);
    cmdClose_->setObjectName("cmdClose");
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtText_, 1);
    layout->addWidget(cmdClose_, 0, Qt::AlignRight);
    // finished covers the Close button and the close box alike.
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });

    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Half the width and 70% of the height: the 1024 by 768 fallback gives 512 by 537, the
    // fraction being cut off.
    resize(int(area.width() * 0.5), int(area.height() * 0.7));
    if (owner) move(owner->geometry().center() - rect().center());
}

frmText::~frmText() { Form_Unload(); }

void frmText::SetText(const std::string& text) {
    QString shown = QString::fromUtf8(text.c_str());
    shown.replace("\r\n", "\n");
    txtText_->setPlainText(shown);
}

void frmText::Form_Unload() {
    if (unloaded_) return;
    // Set first, so the destructor can't clear the mark again after a new window has been opened.
    unloaded_ = true;
    // Modal: the active project is the one whose properties were shown.
    if (cWebPages && lActivePage >= 1 && lActivePage <= cWebPages->Count())
        cWebPages->Item(lActivePage).SetPropWindowVisible(false);
}
