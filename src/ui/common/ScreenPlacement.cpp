#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

PixelRect ClampToScreen(PixelRect r, const PixelRect& screen, int minWidth, int minHeight) {
    r.width = std::clamp(r.width, std::min(minWidth, screen.width), screen.width);
    r.height = std::clamp(r.height, std::min(minHeight, screen.height), screen.height);
    r.left = std::clamp(r.left, screen.left, screen.left + screen.width - r.width);
    r.top = std::clamp(r.top, screen.top, screen.top + screen.height - r.height);
    return r;
}

namespace {

// The frame the window manager puts around a window: as it framed the window
// itself or, before that is first shown, another window already on screen.
QMargins FrameAround(const QWidget& window) {
    auto frameOf = [](const QWidget* w) -> QMargins {
        if (!w->isVisible()) return {};
        const QRect outer = w->frameGeometry(), inner = w->geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    };
    if (QMargins own = frameOf(&window); !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (QMargins frame = frameOf(other); !frame.isNull()) return frame;
    return {};
}

}  // namespace

void PlaceOnScreen(QWidget& window, const PixelRect& r) {
    // r's left and top are the frame's, its size the inside's.
    const QMargins frame = FrameAround(window);
    const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
    PixelRect placed{r.left, r.top, r.width + frameWidth, r.height + frameHeight};
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        placed = ClampToScreen(placed, {area.x(), area.y(), area.width(), area.height()}, 0, 0);
    }
    window.move(placed.left, placed.top);
    window.resize(placed.width - frameWidth, placed.height - frameHeight);
}
