/*
 * Measures windows by parsing what xwininfo and xprop print, so the tests see the X server's
 * geometry and not Qt's own idea of it. MeasureShown widens the inside rectangle from
 * MeasureMapped by the frame extents, and SettledWindow repeats that until the result holds still.
 * A missing value gives an empty result at each stage.
 */
#include "ShownWindow.h"

#include "BuiltProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <regex>

namespace {

// The name goes into the pattern unescaped, so it must hold no regex characters. A minus sign is
// accepted because a window can start left of or above the screen.
std::optional<int> Field(const std::string& info, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(name + ":\\s+(-?\\d+)"))) return std::nullopt;
    return std::stoi(m[1]);
}

}  // namespace

std::optional<QRect> MeasureMapped(WId window) {
    const std::string info = CommandOutput("xwininfo -id " + std::to_string(window) + " 2>/dev/null");
    if (info.find("Map State: IsViewable") == std::string::npos) return std::nullopt;
    auto x = Field(info, "Absolute upper-left X"), y = Field(info, "Absolute upper-left Y");
    auto w = Field(info, "Width"), h = Field(info, "Height");
    if (!x || !y || !w || !h) return std::nullopt;
    return QRect(*x, *y, *w, *h);
}

std::optional<ShownWindow> MeasureShown(WId window) {
    const std::string id = std::to_string(window);
    const std::optional<QRect> inside = MeasureMapped(window);
    if (!inside) return std::nullopt;
    std::smatch m;
    const std::string extents = CommandOutput("xprop -id " + id + " _NET_FRAME_EXTENTS 2>/dev/null");
    static const std::regex four("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)");
    if (!std::regex_search(extents, m, four)) return std::nullopt;
    // The property lists left, right, top, bottom, while adjusted takes left, top, right, bottom.
    // Extents 2, 2, 20, 2 turn an inside of 100,100 200x150 into a frame of 98,80 204x172.
    const int left = std::stoi(m[1]), right = std::stoi(m[2]), top = std::stoi(m[3]), bottom = std::stoi(m[4]);
    return ShownWindow{inside->adjusted(-left, -top, right, bottom), *inside};
}

std::optional<ShownWindow> SettledWindow(WId window, int seconds) {
    QElapsedTimer clock;
    clock.start();
    std::optional<ShownWindow> last;
    int still = 0;
    while (clock.elapsed() < seconds * 1000) {
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::optional<ShownWindow> now = MeasureShown(window);
        // Three matches in a row mean four equal readings; a missing or changed one starts the
        // count again.
        still = now && last && now->frame == last->frame && now->inside == last->inside ? still + 1 : 0;
        last = now;
        if (still >= 3) return last;
    }
    return std::nullopt;
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QPoint NativeAt(const QWidget* widget, QPoint at) {
    return (QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF()).toPoint();
}
