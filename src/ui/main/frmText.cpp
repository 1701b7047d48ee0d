#include "main/frmText.h"

#include "core/SharedState.h"
#include "main/WindowPlacement.h"
#include "project/WebPages.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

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
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });

    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    resize(int(area.width() * 0.5), int(area.height() * 0.7));
    if (owner) move(owner->geometry().center() - rect().center());
}

frmText::~frmText() { Form_Unload(); }

void frmText::SetText(const std::string& text) {
    QString shown = QString::fromUtf8(text.c_str());
    shown.replace("\r\n", "\n");
    txtText_->setPlainText(shown);
}

void frmText::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isMinimized() || isMaximized()) return;
    int margin = TwipsToPixels(30);
    int w = std::max(width() - TwipsToPixels(60), 1);
    int h = std::max(height() - TwipsToPixels(600), 1);
    txtText_->setGeometry(margin, margin, w, h);
    cmdClose_->move(margin + w - TwipsToPixels(1000), margin + h + TwipsToPixels(150));
}

void frmText::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Modal: the active project is the one whose properties were shown.
    if (cWebPages && lActivePage >= 1 && lActivePage <= cWebPages->Count())
        cWebPages->Item(lActivePage).SetPropWindowVisible(false);
}
