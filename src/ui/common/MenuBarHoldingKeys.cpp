#include "common/MenuBarHoldingKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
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

bool OwnMenuOpen(const QMenuBar* bar) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && bar->actions().contains(menu->menuAction());
}

// Lets go of the keys once a key has left the bar with no entry chosen, and
// of the chosen entry once the keys went elsewhere: the bar itself keeps an
// entry chosen without a menu (one that runs on its key) lit, and would
// count the keys as its own at the next Alt.
class EmptyHandedBar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* bar = static_cast<QMenuBar*>(watched);
        if (event->type() == QEvent::KeyRelease && bar->hasFocus() && !bar->activeAction()) bar->clearFocus();
        if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != bar && !OwnMenuOpen(bar))
            LetGoOfKeys(bar);
        return false;
    }
};

// F10 comes to the widget with the keys as Alt pressed and let go, so that
// whichever bar Alt alone reaches there takes the keys, or gives them back.
class F10AsLoneAlt : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) PressAlt(static_cast<QWidget*>(watched));
        return true;
    }

private:
    // (The event of a modifier key counts that key as held or let go by itself.)
    static void PressAlt(QWidget* target) {
        QPointer<QWidget> alive = target;
        QKeyEvent offered(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        offered.ignore();   // as the window system offers it: each widget up to the window may take it
        QApplication::sendEvent(target, &offered);
        if (!alive) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(target, &release);
    }
};

}  // namespace

void ShowWhenHoldingKeys(QMenuBar* bar) {
    static QPointer<HoldingKeysLook> look;
    if (!look) {
        look = new HoldingKeysLook;
        look->setParent(qApp);
        auto* f10 = new F10AsLoneAlt;
        f10->setParent(look);
        qApp->installEventFilter(f10);
    }
    bar->setStyle(look);
    bar->installEventFilter(new EmptyHandedBar(bar));
}

void LetGoOfKeys(QMenuBar* bar) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar, &escape);
}
