#pragma once

#include "common/ScreenPlacement.h"

#include <optional>

class QWidget;

// A top-level window's frame as the display server shows it, in the
// screen's own pixels: its inside where the server has it, within the frame
// extents the window manager told for it. Qt gives a frame only in its own
// pixels, each side rounded apart, which at a fractional scale may be a
// screen pixel or two off. Nothing off X11, or before the window manager
// has framed the window.
std::optional<PixelRect> FrameOnDisplay(const QWidget& window);

// Asks the window manager to put the framed window's frame at frame (screen
// pixels), to the pixel, past Qt's rounding. False, asking nothing, where
// FrameOnDisplay has nothing.
bool PutFrameOnDisplay(QWidget& window, const PixelRect& frame);
