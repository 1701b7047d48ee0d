/*
 * One event filter, owned by the area, sits on the viewport and on the document windows. Through
 * the viewport it learns of new windows and puts itself on them too; when a window gets a press,
 * it first sends that window a move without buttons to the same point.
 */
#include "common/TitleBarPresses.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QObject>

namespace {

class TitleBarPresses : public QObject {
public:
    explicit TitleBarPresses(QMdiArea& area) : QObject(&area) {
        // Document windows are children of the viewport; every new one is watched.
        area.viewport()->installEventFilter(this);
        for (QMdiSubWindow* window : area.subWindowList()) window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Polished, not added: a child is announced while it is still being made.
        if (event->type() == QEvent::ChildPolished) {
            if (auto* window = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                window->installEventFilter(this);
        } else if (event->type() == QEvent::MouseButtonPress && qobject_cast<QMdiSubWindow*>(watched)) {
            const auto* press = static_cast<QMouseEvent*>(event);
            QMouseEvent move(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                             Qt::NoButton, Qt::NoButton, press->modifiers());
            // sendEvent delivers at once, so the window has handled the move before the press
            // reaches it. The move passes this filter too, but is no press and so starts no
            // further one.
            QCoreApplication::sendEvent(watched, &move);
        }
        return false;
    }
};

}  // namespace

void PressTitleBarsWhereThePointerIs(QMdiArea& area) { new TitleBarPresses(area); }
