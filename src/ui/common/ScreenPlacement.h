#pragma once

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

// Places a window at the stored rectangle r, moved and shrunk onto the
// available area of its screen: a place kept from a larger screen, or from a
// first start on a small or scaled desktop, never puts it partly out of sight.
void PlaceOnScreen(QWidget& window, const PixelRect& r);
