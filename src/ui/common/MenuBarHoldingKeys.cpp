#include "common/MenuBarHoldingKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

class HoldingKeysLook : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem chosen = *item;
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Lets go of the keys once a key has left the bar with no entry chosen.
class EmptyHandedBar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* bar = static_cast<QMenuBar*>(watched);
        if (event->type() == QEvent::KeyRelease && bar->hasFocus() && !bar->activeAction()) bar->clearFocus();
        return false;
    }
};

}  // namespace

void ShowWhenHoldingKeys(QMenuBar* bar) {
    static QPointer<HoldingKeysLook> look;
    if (!look) {
        look = new HoldingKeysLook;
        look->setParent(qApp);
    }
    bar->setStyle(look);
    bar->installEventFilter(new EmptyHandedBar(bar));
}
