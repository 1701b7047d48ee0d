#include "DisplayUser.h"

#include "BuiltProgram.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

namespace DisplayUser {

namespace {

// xdotool, given up on after a while so that a window that never comes cannot hang the test.
std::string Xdotool(const std::string& arguments) {
    return CommandOutput("timeout 20 xdotool " + arguments + " 2>/dev/null");
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Anchored(const std::string& title) { return Quoted("^" + title + "$"); }

bool PollFor(int seconds, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    do {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::string At(const QPoint& p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

int TitleHeight(const ShownWindow& shown) { return shown.inside.top() - shown.frame.top(); }

// Waits until no client holds the pointer grabbed. The window manager holds
// it from a drag's press until it has read the release, and only then tells
// the window where it now is: a window measured before that may still move,
// and the program may not know its new place yet.
void WaitWindowManagerDone(int seconds = 60) {
    xcb_connection_t* display = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(display)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
        PollFor(seconds, [&] {
            xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
                display,
                xcb_grab_pointer(display, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                 XCB_NONE, XCB_CURRENT_TIME),
                nullptr);
            const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(reply);
            if (grabbed) {
                xcb_ungrab_pointer(display, XCB_CURRENT_TIME);
                xcb_flush(display);
            }
            return grabbed;
        });
    }
    xcb_disconnect(display);
}

// Presses the first mouse button at grip, moves it by a quarter of by (past
// the window manager's threshold for a drag), then by the whole of it, and
// lets go; returns once the window manager has ended the drag.
void Drag(const QPoint& grip, const QPoint& by) {
    // No waiting for the pointer to arrive: it may be there already, and the server keeps the order.
    Xdotool("mousemove " + At(grip) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + At(grip + by / 4) +
            " sleep 0.1 mousemove " + At(grip + by) + " sleep 0.1 mouseup 1");
    WaitWindowManagerDone();
}

}  // namespace

std::optional<WId> WaitShown(const std::string& title, int seconds) {
    std::optional<WId> found;
    PollFor(seconds, [&] {
        std::istringstream ids(Xdotool("search --onlyvisible --name " + Anchored(title)));
        unsigned long id = 0;
        if (ids >> id) found = WId(id);
        return found.has_value();
    });
    return found;
}

bool WaitActive(const std::string& title, int seconds) {
    const std::regex wanted("^" + title + "\n?$");
    return PollFor(seconds, [&] { return std::regex_match(Xdotool("getactivewindow getwindowname"), wanted); });
}

bool WaitGone(WId window, int seconds) {
    return PollFor(seconds, [&] { return !MeasureShown(window); });
}

std::string ShownTitles() {
    std::string titles = Xdotool("search --onlyvisible --name . getwindowname %@");
    for (char& c : titles)
        if (c == '\n') c = '|';
    return titles;
}

void Activate(WId window) { Xdotool("windowactivate --sync " + std::to_string(window)); }

void Keys(const std::string& keys) { Xdotool("key --delay 50 " + keys); }

void Type(const std::string& text) { Xdotool("type --delay 10 " + Quoted(text)); }

std::string AnswerFirstStart(const std::string& converter, const std::string& mainTitle) {
    if (!WaitActive("Welcome to Kordane")) return "no welcome; shown: " + ShownTitles();
    Keys("Return");
    if (!WaitActive("Show path to vantrel")) return "no question for the converter; shown: " + ShownTitles();
    Type(converter);
    Keys("Return");
    if (!WaitActive(mainTitle)) return "the main window was not active after the first start; shown: " + ShownTitles();
    return "";
}

QRect Screen() {
    const std::string info = ScreenInfo();
    std::smatch w, h;
    std::regex_search(info, w, std::regex("Width:\\s+(\\d+)"));
    std::regex_search(info, h, std::regex("Height:\\s+(\\d+)"));
    return QRect(0, 0, std::stoi(w[1]), std::stoi(h[1]));
}

std::optional<ShownWindow> Settled(WId window, int seconds) {
    std::optional<ShownWindow> last;
    int still = 0;
    PollFor(seconds, [&] {
        std::optional<ShownWindow> now = MeasureShown(window);
        still = now && last && now->frame == last->frame && now->inside == last->inside ? still + 1 : 0;
        last = now;
        return still >= 3;
    });
    if (still < 3) return std::nullopt;
    return last;
}

void DragTitleBar(const ShownWindow& shown) {
    // On the title, clear of the window menu's icon at its left end.
    const QPoint grip(shown.frame.left() + 2 * TitleHeight(shown), shown.frame.top() + TitleHeight(shown) / 2);
    const QPoint middle = Screen().center();
    const QPoint by(shown.frame.center().x() < middle.x() ? 41 : -41,
                    shown.frame.center().y() < middle.y() ? 27 : -27);
    Drag(grip, by);
}

void DragBottomLeftCorner(const ShownWindow& shown) {
    // On the grip at the left end of the frame's bottom edge.
    const int edge = shown.frame.bottom() - shown.inside.bottom();
    const QPoint grip(shown.frame.left() + 2, shown.frame.bottom() - edge / 2);
    const QRect screen = Screen();
    const QPoint by(grip.x() - 41 >= screen.left() ? -41 : 41, grip.y() + 27 <= screen.bottom() ? 27 : -27);
    Drag(grip, by);
}

void ClickCloseBox(const ShownWindow& shown) {
    const QPoint box(shown.frame.right() - TitleHeight(shown) / 2, shown.frame.top() + TitleHeight(shown) / 2);
    Xdotool("mousemove " + At(box) + " sleep 0.1 click 1");
}

void SelectByDrag(const QPoint& from, const QPoint& to) {
    Xdotool("mousemove " + At(from) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " + At(to) + " sleep 0.1 mouseup 1");
}

void MoveMouse(const QPoint& at) { Xdotool("mousemove " + At(at)); }

void Click(const QPoint& at) { Xdotool("mousemove " + At(at) + " sleep 0.1 click 1"); }

}  // namespace DisplayUser
