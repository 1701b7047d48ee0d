/*
 * Reads and sets a window's frame by talking to the X server over Qt's own connection. Reading and
 * writing both start from the frame extents that the window manager keeps as a property on the
 * window, and give up without them. Reading adds the extents to the inside's place and size;
 * writing takes them off the size again. Reads wait for the server's reply, while the write is
 * only sent.
 */
#include "common/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// xcb allocates its replies with malloc, so they must go back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The 32-bit values of a window's property; none when it is not set.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // Offset and length count 32-bit units, so at most 32 values come back.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ANY, 0, 32), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The frame the window manager drew around the window, as it told it.
std::optional<Extents> FrameExtents(xcb_connection_t* c, xcb_window_t window) {
    static const char name[] = "_NET_FRAME_EXTENTS";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr));
    // The atom is only looked up, not made, so it is none while no client has named it.
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    const std::vector<uint32_t> v = Cardinals(c, window, atom->atom);
    if (v.size() < 4) return std::nullopt;
    return Extents{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// internalWinId, unlike winId, does not create a native window as a side effect.
xcb_window_t NativeWindow(const QWidget& window) {
    return window.isWindow() && window.isVisible() ? xcb_window_t(window.internalWinId()) : 0;
}

}  // namespace

std::optional<PixelRect> FrameOnDisplay(const QWidget& window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t id = NativeWindow(window);
    if (!c || !id) return std::nullopt;
    const std::optional<Extents> frame = FrameExtents(c, id);
    Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!frame || !size) return std::nullopt;
    // The geometry's own x and y count from the parent, which may be the manager's frame, so the
    // inside's corner is translated to the root.
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, size->root, 0, 0), nullptr));
    if (!at) return std::nullopt;
    // An inside of 800 x 600 at 105, 130 with extents 5, 5, 30, 5 gives a frame of 810 x 635 at
    // 100, 100.
    return PixelRect{at->dst_x - frame->left, at->dst_y - frame->top, size->width + frame->left + frame->right,
                     size->height + frame->top + frame->bottom};
}

bool PutFrameOnDisplay(QWidget& window, const PixelRect& frame) {
    xcb_connection_t* c = Connection();
    const xcb_window_t id = NativeWindow(window);
    // Before the window manager has framed the window there is no frame to put.
    const std::optional<Extents> framed = c && id ? FrameExtents(c, id) : std::nullopt;
    if (!framed) return false;
    const Extents extents = *framed;
    // The window manager reads the place asked for by the window's gravity
    // (its size hints): the inside's own corner when static, else the
    // frame's top left corner.
    const std::vector<uint32_t> hints = Cardinals(c, id, XCB_ATOM_WM_NORMAL_HINTS);
    const uint32_t winGravityGiven = 1u << 9;
    // Value 0 holds the flags and value 17 the gravity; a shorter property or an unset flag counts
    // as not static.
    const bool inside = hints.size() >= 18 && (hints[0] & winGravityGiven) && hints[17] == XCB_GRAVITY_STATIC;
    // The size is at least 1, as X refuses a zero size and a negative one would wrap to a huge
    // unsigned value.
    const uint32_t values[] = {
        uint32_t(inside ? frame.left + extents.left : frame.left),
        uint32_t(inside ? frame.top + extents.top : frame.top),
        uint32_t(std::max(1, frame.width - extents.left - extents.right)),
        uint32_t(std::max(1, frame.height - extents.top - extents.bottom)),
    };
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    // xcb buffers requests, so without the flush this one could wait unsent. True means asked for,
    // not yet carried out.
    xcb_flush(c);
    return true;
}
