#pragma once

class QMargins;
class QRect;
class QScreen;
class QSize;
class QWidget;

// A window rectangle in screen pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Moves and shrinks r so that it lies on the available screen area, and
// grows it to the minimum size, so a stored rectangle from another screen
// never puts the window out of reach.
PixelRect ClampToScreen(PixelRect r, const PixelRect& screen, int minWidth, int minHeight);

// The frame (Qt's pixels) moved, and shrunk to no less than least where it is
// larger, so that it lies whole on the screen's free area.
QRect FrameOnFreeArea(const QRect& frame, const QScreen& screen, const QSize& least);

// Each edge of a no further than slack pixels from b's.
bool EdgesWithin(const PixelRect& a, const PixelRect& b, int slack);

// Kept places are the rectangles of the windows' frames in the screen's own
// pixels, the ones the display server counts, whatever scale Qt gives the
// windows for the desktop's font size: a place kept at one scale comes back
// at the same spot of the screen at another.

// The top-level window's frame, in Qt's pixels: its inside as the program
// last placed it, within the frame the window manager told last. The
// widget's own frame geometry keeps the frame known at the
// window's last move or resize: when the manager tells the frame only after
// those (on a busy machine, now and then) it stays without one, and moving
// the window by it puts the inside where the frame should be.
QRect ShownFrame(const QWidget& window);

// The frame the window manager puts around a window, in Qt's pixels: as it
// framed the window itself or, before that, another window on screen now;
// none when no window shows a frame.
QMargins FrameAround(const QWidget& window);

// The window's frame, as the window manager draws it, in screen pixels: as
// the display shows it where it can be read (see FrameOnDisplay).
PixelRect FrameOnScreen(const QWidget& window);

// Places the window so that its frame takes r (screen pixels), moved and
// shrunk so that the whole frame lies on the available area of the screen
// (a place kept on a larger screen, or from a first start on a small or
// scaled desktop, never puts part of it out of reach), its inside at least
// minWidth x minHeight of Qt's pixels. Once framed, a frame that lies on
// the area comes to r to the screen pixel where the display allows.
void PlaceFrameOnScreen(QWidget& window, const PixelRect& r, int minWidth = 0, int minHeight = 0);
