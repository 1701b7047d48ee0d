#pragma once

#include <QRect>
#include <QtGui/qwindowdefs.h>

#include <optional>
#include <string>

class QWidget;

// A top-level window as the X server shows it: the outer rectangle of its
// frame (the window manager's decoration included) and its inside, in
// screen coordinates.
struct ShownWindow {
    QRect frame;
    QRect inside;
};

// The rectangle of a window the window manager does not frame (a tool tip,
// a menu) as xwininfo tells it; nothing when it is not mapped.
std::optional<QRect> MeasureMapped(WId window);

// What xwininfo and the window manager's frame extents tell of the window
// now; nothing when it is not mapped or not yet framed.
std::optional<ShownWindow> MeasureShown(WId window);

// Runs events until the window manager has framed the window and it has
// held still for a few readings, then measures it; nothing when that does
// not happen within seconds.
std::optional<ShownWindow> SettledWindow(WId window, int seconds = 10);

std::string Describe(const QRect& r);

// A point of widget in the X server's pixels, where xdotool moves the mouse.
QPoint NativeAt(const QWidget* widget, QPoint at);
