#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <QWindow>

// Moves and resizes a shown top-level window as the window manager does
// when the user drags it: the window system tells the window of its new
// place, which the program did not ask for.
inline void MovedByTheUser(QWidget& window, const QPoint& frameAt, const QSize& inside) {
    QWindow* handle = window.windowHandle();
    handle->resize(inside);
    handle->setFramePosition(frameAt);
    QCoreApplication::processEvents();
}
