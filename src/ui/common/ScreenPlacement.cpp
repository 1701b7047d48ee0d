#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

PixelRect ClampToScreen(PixelRect r, const PixelRect& screen, int minWidth, int minHeight) {
    r.width = std::clamp(r.width, std::min(minWidth, screen.width), screen.width);
    r.height = std::clamp(r.height, std::min(minHeight, screen.height), screen.height);
    r.left = std::clamp(r.left, screen.left, screen.left + screen.width - r.width);
    r.top = std::clamp(r.top, screen.top, screen.top + screen.height - r.height);
    return r;
}

QRect ShownFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return window.isWindow() && handle ? handle->frameGeometry() : window.frameGeometry();
}

QMargins FrameAround(const QWidget& window) {
    auto frameOf = [](const QWidget* w) -> QMargins {
        if (!w->isVisible()) return {};
        const QRect outer = ShownFrame(*w), inner = w->geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    };
    if (QMargins own = frameOf(&window); !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (QMargins frame = frameOf(other); !frame.isNull()) return frame;
    return {};
}

namespace {

// Qt's pixels and the screen's: Qt scales each screen's area about its
// top left corner, which both count alike.
struct ScreenScale {
    QPoint origin;
    double ratio = 1;

    explicit ScreenScale(const QScreen* screen)
        : origin(screen ? screen->geometry().topLeft() : QPoint()), ratio(screen ? screen->devicePixelRatio() : 1) {}

    int ToScreen(int length) const { return int(std::lround(length * ratio)); }
    int ToQt(int length) const { return int(std::lround(length / ratio)); }
    PixelRect ToScreen(const QRect& r) const {
        return {origin.x() + ToScreen(r.x() - origin.x()), origin.y() + ToScreen(r.y() - origin.y()),
                ToScreen(r.width()), ToScreen(r.height())};
    }
    PixelRect ToQt(const PixelRect& r) const {
        return {origin.x() + ToQt(r.left - origin.x()), origin.y() + ToQt(r.top - origin.y()), ToQt(r.width),
                ToQt(r.height)};
    }
};

// The screen that shows the middle of r (screen pixels), else the primary one.
QScreen* ScreenShowing(const PixelRect& r) {
    const QPoint middle(r.left + r.width / 2, r.top + r.height / 2);
    for (QScreen* screen : QGuiApplication::screens()) {
        const ScreenScale scale(screen);
        const PixelRect area = scale.ToScreen(screen->geometry());
        if (QRect(area.left, area.top, area.width, area.height).contains(middle)) return screen;
    }
    return QGuiApplication::primaryScreen();
}

// Until the window manager has framed a window, its frame is a guess (none
// at all for the first window of a run). Once the frame is known the inside
// takes the size that gives the frame the wanted one; the frame's place
// needs no such care, as Qt puts the frame at the point a window is moved to.
// A window placed again before it is framed keeps only its last placement.
class FrameSizeKeeper : public QObject {
public:
    FrameSizeKeeper(QWidget& window, const QSize& frame, const QSize& minimum)
        : QObject(&window), frame_(frame), minimum_(minimum) {
        delete window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
        setObjectName(kName);
        window.installEventFilter(this);
    }
    static constexpr const char* kName = "FrameSizeKeeper";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && window->isVisible()) {
            const QRect outer = ShownFrame(*window), inner = window->geometry();
            if (outer != inner) {
                const QSize inside = (frame_ - (outer.size() - inner.size())).expandedTo(minimum_);
                window->removeEventFilter(this);
                deleteLater();
                if (inside != inner.size()) window->resize(inside);
            }
        }
        return false;
    }

private:
    QSize frame_, minimum_;
};

}  // namespace

PixelRect FrameOnScreen(const QWidget& window) {
    const QMargins frame = FrameAround(window);
    const QRect outer = window.isVisible() ? ShownFrame(window) : window.geometry().marginsAdded(frame);
    return ScreenScale(window.screen()).ToScreen(outer);
}

void PlaceFrameOnScreen(QWidget& window, const PixelRect& r, int minWidth, int minHeight) {
    const QScreen* screen = ScreenShowing(r);
    PixelRect placed = ScreenScale(screen).ToQt(r);
    const QMargins frame = FrameAround(window);
    const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
    if (screen) {
        QRect area = screen->availableGeometry();
        // At a fractional scale Qt's last pixel lies partly off the screen and
        // the frame's width in Qt's pixels is rounded: one pixel is kept spare.
        const double ratio = screen->devicePixelRatio();
        if (ratio != std::floor(ratio)) area.adjust(0, 0, -1, -1);
        placed = ClampToScreen(placed, {area.x(), area.y(), area.width(), area.height()}, minWidth + frameWidth,
                               minHeight + frameHeight);
    }
    // A window's place is its frame's: Qt puts the frame of a window not yet
    // shown at the point moved to. A shown one is moved by as much as its
    // frame is off, which holds whatever frame Qt last knew for it.
    const QPoint to(placed.left, placed.top);
    window.move(window.isVisible() ? window.pos() + to - ShownFrame(window).topLeft() : to);
    window.resize(placed.width - frameWidth, placed.height - frameHeight);
    const bool framed = window.isVisible() && ShownFrame(window) != window.geometry();
    if (!framed) new FrameSizeKeeper(window, QSize(placed.width, placed.height), QSize(minWidth, minHeight));
}
