#include "common/ScreenPlacement.h"

#include "common/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

PixelRect ClampToScreen(PixelRect r, const PixelRect& screen, int minWidth, int minHeight) {
    r.width = std::clamp(r.width, std::min(minWidth, screen.width), screen.width);
    r.height = std::clamp(r.height, std::min(minHeight, screen.height), screen.height);
    r.left = std::clamp(r.left, screen.left, screen.left + screen.width - r.width);
    r.top = std::clamp(r.top, screen.top, screen.top + screen.height - r.height);
    return r;
}

QRect FrameOnFreeArea(const QRect& frame, const QScreen& screen, const QSize& least) {
    QRect area = screen.availableGeometry();
    // At a fractional scale Qt's last pixel lies partly off the screen and
    // the frame's width in Qt's pixels is rounded: one pixel is kept spare.
    const double ratio = screen.devicePixelRatio();
    if (ratio != std::floor(ratio)) area.adjust(0, 0, -1, -1);
    const PixelRect kept = ClampToScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                         {area.x(), area.y(), area.width(), area.height()}, least.width(),
                                         least.height());
    return {kept.left, kept.top, kept.width, kept.height};
}

QRect ShownFrame(const QWidget& window) {
    // The window's own geometry may lag a move or resize made since; the
    // widget's is the one the program last gave.
    const QWindow* handle = window.windowHandle();
    return window.isWindow() && handle ? window.geometry().marginsAdded(handle->frameMargins())
                                       : window.frameGeometry();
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

bool EdgesWithin(const PixelRect& a, const PixelRect& b, int slack) {
    auto near = [slack](int x, int y) { return std::abs(x - y) <= slack; };
    return near(a.left, b.left) && near(a.top, b.top) && near(a.left + a.width, b.left + b.width) &&
           near(a.top + a.height, b.top + b.height);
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

// At a fractional scale Qt rounds the inside's place and size and each side
// of the frame to its own pixels apart, so the frame it reports may be a
// screen pixel or two short of the one shown. Once a window is framed, its
// inside is moved (or, larger than the area, shrunk) by Qt's pixels until
// the frame lies on area whatever the sides stand for; a frame that lies on
// it already is not touched. Measured along one direction of the screen.
struct Span {
    int start = 0, length = 0;
};

Span KeepFrameSpanOn(Span inside, int frameBefore, int frameAfter, Span area, double ratio) {
    // The fewest and the most screen pixels that Qt's rounding gives n of its own.
    auto fewest = [ratio](int n) { return int(std::ceil(ratio * (n - 0.5))); };
    auto most = [ratio](int n) { return int(std::ceil(ratio * (n + 0.5))) - 1; };
    auto shown = [ratio](int n) { return int(std::lround(n * ratio)); };
    const int areaStart = most(area.start), areaEnd = fewest(area.start) + fewest(area.length);
    for (int step = 0; step < 8; ++step) {
        // Qt places the inside at its own pixels times the ratio; the window
        // manager may have left it a pixel short of that.
        const int start = shown(inside.start) - most(frameBefore);
        const int end = most(inside.start) + most(inside.length) + most(frameAfter);
        if (end > areaEnd && start > areaStart)
            --inside.start;
        else if (end > areaEnd)
            --inside.length;
        else if (start < areaStart)
            ++inside.start;
        else
            break;
    }
    return inside;
}

void KeepFrameOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    const double ratio = screen ? screen->devicePixelRatio() : 1;
    if (!screen || ratio == std::floor(ratio)) return;
    const QRect inside = window.geometry(), outer = ShownFrame(window), area = screen->availableGeometry();
    const QPoint origin = screen->geometry().topLeft();
    const Span across = KeepFrameSpanOn({inside.x() - origin.x(), inside.width()}, inside.left() - outer.left(),
                                        outer.right() - inside.right(), {area.x() - origin.x(), area.width()}, ratio);
    const Span down = KeepFrameSpanOn({inside.y() - origin.y(), inside.height()}, inside.top() - outer.top(),
                                      outer.bottom() - inside.bottom(), {area.y() - origin.y(), area.height()}, ratio);
    const QRect kept(across.start + origin.x(), down.start + origin.y(), across.length, down.length);
    if (kept != inside) window.setGeometry(kept);
}

// Qt's pixels carry a framed window only to within a few screen pixels
// of the frame wanted at a fractional scale: the window manager is asked
// for the frame itself where the one Qt gave is that near it and it lies on
// the free area, so a kept frame comes back to the pixel. A frame moved or
// grown further than that (kept on the screen, to the least size) stays.
void PutFrameExactly(QWidget& window, const PixelRect& wanted) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const ScreenScale scale(screen);
    const PixelRect given = scale.ToScreen(ShownFrame(window));
    if (given == wanted) return;
    // Each of the frame's sides and the inside are rounded apart, so at a
    // fractional scale an edge may be off by a rounding on both sides.
    if (!EdgesWithin(given, wanted, 2 * int(std::ceil(scale.ratio)))) return;
    QRect area = screen->availableGeometry();
    if (scale.ratio != std::floor(scale.ratio)) area.adjust(0, 0, -1, -1);
    if (ClampToScreen(wanted, scale.ToScreen(area), 0, 0) == wanted) PutFrameOnDisplay(window, wanted);
}

// Until the window manager has framed a window, its frame is a guess (none
// at all for the first window of a run). Once the frame is known the inside
// takes the size that gives the frame the wanted one; the frame's place
// needs no such care, as Qt puts the frame at the point a window is moved to.
// A window placed again before it is framed keeps only its last placement.
class FrameSizeKeeper : public QObject {
public:
    FrameSizeKeeper(QWidget& window, const PixelRect& wanted, const QSize& frame, const QSize& minimum)
        : QObject(&window), wanted_(wanted), frame_(frame), minimum_(minimum) {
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
                KeepFrameOnScreen(*window);
                PutFrameExactly(*window, wanted_);
            }
        }
        return false;
    }

private:
    PixelRect wanted_;   // screen pixels
    QSize frame_, minimum_;
};

}  // namespace

PixelRect FrameOnScreen(const QWidget& window) {
    const QMargins frame = FrameAround(window);
    const QRect outer = window.isVisible() ? ShownFrame(window) : window.geometry().marginsAdded(frame);
    const ScreenScale scale(window.screen());
    const PixelRect given = scale.ToScreen(outer);
    // The display's own frame, unless it lags a place the program gave
    // since by more than Qt's rounding.
    const std::optional<PixelRect> shown = FrameOnDisplay(window);
    return shown && EdgesWithin(*shown, given, int(std::ceil(scale.ratio))) ? *shown : given;
}

void PlaceFrameOnScreen(QWidget& window, const PixelRect& r, int minWidth, int minHeight) {
    const QScreen* screen = ScreenShowing(r);
    PixelRect placed = ScreenScale(screen).ToQt(r);
    const QMargins frame = FrameAround(window);
    const int frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
    if (screen) {
        const QRect kept = FrameOnFreeArea({placed.left, placed.top, placed.width, placed.height}, *screen,
                                           {minWidth + frameWidth, minHeight + frameHeight});
        placed = {kept.x(), kept.y(), kept.width(), kept.height()};
    }
    // A window's place is its frame's: Qt puts the frame of a window not yet
    // shown at the point moved to. A shown one is moved by as much as its
    // frame is off, which holds whatever frame Qt last knew for it.
    const QPoint to(placed.left, placed.top);
    window.move(window.isVisible() ? window.pos() + to - ShownFrame(window).topLeft() : to);
    window.resize(placed.width - frameWidth, placed.height - frameHeight);
    const bool framed = window.isVisible() && ShownFrame(window) != window.geometry();
    if (framed) {
        KeepFrameOnScreen(window);
        PutFrameExactly(window, r);
    } else {
        new FrameSizeKeeper(window, r, QSize(placed.width, placed.height), QSize(minWidth, minHeight));
    }
}
