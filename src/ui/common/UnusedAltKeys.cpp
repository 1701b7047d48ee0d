#include "common/UnusedAltKeys.h"

#include "common/AppEventFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Drops the key presses that would type a character held with Alt into a
// widget that takes typed text. Characters typed with AltGr do not come
// with the Alt modifier and pass.
class UnusedAltKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint() &&
               TypedInto(static_cast<QWidget*>(watched))->testAttribute(Qt::WA_InputMethodEnabled);
    }

private:
    // The widget that would type the key: a box's list of completions
    // hands the keys it does not use to the box (its focus proxy), past
    // this filter.
    static QWidget* TypedInto(QWidget* widget) {
        while (widget->focusProxy()) widget = widget->focusProxy();
        return widget;
    }
};

}  // namespace

void IgnoreUnusedAltKeys() { InstallAppEventFilterOnce<UnusedAltKeys>(); }
