/*
 * Talks to the X server over the connection Qt already holds, to read the window order and to send
 * pointer input. Nothing is kept between calls. Off X there is no connection: the order comes back
 * empty, a comparison gives false and a click does nothing.
 */
#include "x_display.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qv::test {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The root of the first screen the server lists.
xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

}  // namespace

bool onXServer() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::vector<WId> stackingOrder() {
    std::vector<WId> order;
    xcb_connection_t* c = connection();
    if (!c) return order;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, rootWindow(c), atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 4096);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    if (!r) return order;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    // The length is in bytes: 12 bytes make 3 windows. A root without the property gives 0 and an
    // empty order.
    const int n = xcb_get_property_value_length(r) / static_cast<int>(sizeof(xcb_window_t));
    order.assign(ids, ids + n);
    std::free(r);
    return order;
}

bool stackedAbove(const QWidget* upper, const QWidget* lower) {
    const std::vector<WId> order = stackingOrder();
    const auto at = [&](const QWidget* w) {
        // A widget inside a window counts as its window; one not in the list gets the index n,
        // which makes the result false.
        return std::find(order.begin(), order.end(), w->window()->winId()) - order.begin();
    };
    const auto u = at(upper), l = at(lower);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    return u < n && l < n && u > l;
}

void clickOnScreen(QPoint global) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_window_t root = rootWindow(c);
    // The motion comes first because the button events act where the pointer is.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    // Requests wait in xcb's buffer until flushed; this does not wait for the click's effect.
    xcb_flush(c);
}

}  // namespace qv::test
