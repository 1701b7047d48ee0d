#include "common/KeptPlace.h"

#include "common/Twips.h"
#include "common/WindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

KeptPlace::KeptPlace(QWidget& window, std::function<void(const PixelRect&)> keep)
    : QObject(&window), window_(window), keep_(std::move(keep)) {
    window.installEventFilter(this);
}

void KeptPlace::Restore(const PixelRect& place, int minWidth, int minHeight) {
    restored_ = place;
    PlaceFrameOnScreen(window_, place, minWidth, minHeight);
}

void KeptPlace::KeepFirstPlace() { stored_ = false; }

void KeptPlace::KeepNow() {
    if (!stored_) Keep();
}

void KeptPlace::Keep() {
    if (!window_.isVisible() || window_.isMinimized()) return;
    keep_(FrameOnScreen(window_));
    stored_ = true;
    restored_.reset();
}

bool KeptPlace::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Follow(event->spontaneous());
    return false;
}

bool KeptPlace::AskedFor(const QRect& inside, const QRect& frame) const {
    // The window manager frames a window with its frame where the program
    // put the window, or, where Qt's pixels are a fraction of the screen's,
    // a pixel off it.
    auto framing = [&](const QRect& asked) {
        return inside.size() == asked.size() && std::abs(frame.x() - asked.x()) <= 1 &&
               std::abs(frame.y() - asked.y()) <= 1;
    };
    return std::any_of(askedFor_.begin(), askedFor_.end(),
                       [&](const QRect& asked) { return asked == inside || framing(asked); });
}

void KeptPlace::Follow(bool fromWindowSystem) {
    const QRect inside = window_.geometry();
    const QRect frame = window_.isVisible() ? ShownFrame(window_) : QRect();
    if (fromWindowSystem && !window_.isVisible()) {
        // The program hid the window while the user dragged it: the window
        // manager tells where the drag ended only now. Far from where the
        // window was (the window manager leaves a hidden window's inside
        // where its frame was), and not a place the program gave it, the
        // place is the user's, kept at the window's next keeping.
        const QMargins margins = FrameAround(window_);
        const auto far = [&](const QPoint& from) {
            return std::abs(inside.x() - from.x()) > margins.left() + 2 ||
                   std::abs(inside.y() - from.y()) > margins.top() + 2;
        };
        if (!shownFrame_.isNull() && far(shownFrame_.topLeft()) && far(lastInside_) && !AskedFor(inside, frame))
            stored_ = false;
    }
    lastInside_ = inside.topLeft();
    if (!fromWindowSystem) {
        // The window manager may yet tell of a place the program asked for before this one.
        askedFor_.push_back(inside);
        if (askedFor_.size() > 8) askedFor_.pop_front();
        shownFrame_ = frame;
        return;
    }
    // Only the user moves or resizes a framed window through the window manager.
    const bool framed = window_.isVisible() && !window_.isMinimized() && frame != inside;
    // The window manager putting the frame at the place put back, or, where
    // Qt's pixels are a fraction of the screen's, where Qt took it again a
    // screen pixel or two off.
    const std::optional<PixelRect> shown = restored_ ? FrameOnDisplay(window_) : std::nullopt;
    const double ratio = window_.screen() ? window_.screen()->devicePixelRatio() : 1;
    const int slack = ratio == std::floor(ratio) ? 0 : int(std::ceil(ratio));
    const bool putBack = shown && EdgesWithin(*shown, *restored_, slack);
    if (framed && frame != shownFrame_ && !AskedFor(inside, frame) && !putBack) {
        askedFor_.clear();
        Keep();
    }
    shownFrame_ = frame;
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
