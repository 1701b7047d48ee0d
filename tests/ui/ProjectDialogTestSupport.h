#pragma once

#include "../project/PgnFilesDialogTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace projectdialogs {

template <class W>
W* Control(QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void Key(QWidget* target, int key, QEvent::Type type) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void MouseUp(QWidget* target, Qt::MouseButton button) {
    QPoint at(2, 2);
    QMouseEvent event(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Acts on modal dialogs while they run: every few milliseconds it hands a
// modal window it has not seen yet to act, which answers whether it took it.
// The act runs from its own timer, since it may open the next modal window,
// and a timer does not fire again while its own call is still running.
class ModalDriver {
public:
    explicit ModalDriver(std::function<bool(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || seen_.contains(modal)) return;
            seen_.insert(modal);
            // A later dialog may be made at the address of one destroyed.
            QObject::connect(modal, &QObject::destroyed, &timer_, [this, modal] { seen_.remove(modal); });
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, [this, target] {
                if (target && act_(target)) ++handled;
            });
        });
        timer_.start(5);
    }
    int handled = 0;

private:
    std::function<bool(QWidget*)> act_;
    QSet<QWidget*> seen_;
    QTimer timer_;
};

}  // namespace projectdialogs
