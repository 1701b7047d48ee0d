#pragma once

#include <QRect>
#include <QtGui/qwindowdefs.h>

#include <optional>
#include <string>

// A top-level window as the X server shows it: the outer rectangle of its
// frame (the window manager's decoration included) and its inside, in
// screen coordinates.
struct ShownWindow {
    QRect frame;
    QRect inside;
};

// What xwininfo and the window manager's frame extents tell of the window
// now; nothing when it is not mapped or not yet framed.
std::optional<ShownWindow> MeasureShown(WId window);

// Runs events until the window manager has framed the window and it has
// held still for a few readings, then measures it; nothing when that does
// not happen within seconds.
std::optional<ShownWindow> SettledWindow(WId window, int seconds = 10);

std::string Describe(const QRect& r);
