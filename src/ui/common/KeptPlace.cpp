#include "common/KeptPlace.h"

#include "common/Twips.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Tries at putting a newly framed window back at its place: the window
// manager answers a move and a resize one at a time.
constexpr int kPlacingTries = 4;

bool Framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry() != window.geometry() &&
           !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Equal, but for the rounding of Qt's pixels where Qt scales a window by a fraction.
bool SamePlace(const PixelRect& a, const PixelRect& b, const QWidget& window) {
    const double ratio = window.screen() ? window.screen()->devicePixelRatio() : 1;
    const int slack = ratio == std::floor(ratio) ? 0 : 2;
    return std::abs(a.left - b.left) <= slack && std::abs(a.top - b.top) <= slack &&
           std::abs(a.width - b.width) <= slack && std::abs(a.height - b.height) <= slack;
}

}  // namespace

KeptPlace::KeptPlace(QWidget& window, std::function<void(const PixelRect&)> keep)
    : QObject(&window), window_(window), keep_(std::move(keep)) {
    window.installEventFilter(this);
}

void KeptPlace::Restore(const PixelRect& place, int minWidth, int minHeight) {
    place_ = place;
    minWidth_ = minWidth;
    minHeight_ = minHeight;
    placingTries_ = kPlacingTries;
    PlaceFrameOnScreen(window_, place, minWidth, minHeight);
}

void KeptPlace::KeepNow() {
    if (!Framed(window_) || placingTries_ > 0) return;
    place_ = FrameOnScreen(window_);
    keep_(*place_);
}

bool KeptPlace::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    // Each showing is framed anew, and Qt does not always put the new frame
    // where the last one was: the window is put back at its place.
    if (type == QEvent::Show && place_) placingTries_ = kPlacingTries;
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show) return false;
    if (placingTries_ > 0 && Framed(window_)) {
        if (SamePlace(FrameOnScreen(window_), ClampedPlace(), window_)) {
            placingTries_ = 0;
        } else {
            --placingTries_;
            PlaceFrameOnScreen(window_, *place_, minWidth_, minHeight_);
            return false;
        }
    }
    KeepNow();
    return false;
}

PixelRect KeptPlace::ClampedPlace() const {
    // Where PlaceFrameOnScreen puts the frame: on the screen, at least the minimum size.
    const QScreen* screen = window_.screen();
    if (!screen) return *place_;
    const double ratio = screen->devicePixelRatio();
    const QRect area = screen->availableGeometry();
    const QRect frame = window_.frameGeometry(), inner = window_.geometry();
    const int frameWidth = int(std::lround((frame.width() - inner.width()) * ratio));
    const int frameHeight = int(std::lround((frame.height() - inner.height()) * ratio));
    const PixelRect onScreen{int(std::lround(area.x() * ratio)), int(std::lround(area.y() * ratio)),
                             int(std::lround(area.width() * ratio)), int(std::lround(area.height() * ratio))};
    return ClampToScreen(*place_, onScreen, int(std::lround(minWidth_ * ratio)) + frameWidth,
                         int(std::lround(minHeight_ * ratio)) + frameHeight);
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
