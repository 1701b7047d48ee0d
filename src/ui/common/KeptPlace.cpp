#include "common/KeptPlace.h"

#include "common/Twips.h"

#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <limits>

KeptPlace::KeptPlace(QWidget& window, std::function<void(const PixelRect&)> keep)
    : QObject(&window), window_(window), keep_(std::move(keep)) {
    window.installEventFilter(this);
}

void KeptPlace::Restore(const PixelRect& place, int minWidth, int minHeight) {
    PlaceFrameOnScreen(window_, place, minWidth, minHeight);
}

void KeptPlace::KeepNow() {
    if (window_.isVisible() && !window_.isMinimized()) keep_(FrameOnScreen(window_));
}

bool KeptPlace::eventFilter(QObject*, QEvent* event) {
    // Before the window manager has framed a newly shown window its frame is
    // a guess; the move that framing makes follows and is kept instead.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) KeepNow();
    return false;
}

namespace {

void KeepTwips(int& target, int pixels) {
    const long long twips = static_cast<long long>(pixels) * kTwipsPerPixel;
    if (twips >= std::numeric_limits<std::int16_t>::min() && twips <= std::numeric_limits<std::int16_t>::max())
        target = static_cast<int>(twips);
}

}  // namespace

std::function<void(const PixelRect&)> KeepInTwips(int& left, int& top, int& width, int& height) {
    return [&left, &top, &width, &height](const PixelRect& r) {
        KeepTwips(left, r.left);
        KeepTwips(top, r.top);
        KeepTwips(width, r.width);
        KeepTwips(height, r.height);
    };
}

PixelRect PlaceFromTwips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}
