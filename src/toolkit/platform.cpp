#include "toolkit/platform.h"

#include <QGuiApplication>

#ifdef TOLVARA_WITH_X11
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace tolvara::ui {

#ifdef TOLVARA_WITH_X11

namespace {
QNativeInterface::QX11Application* X11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name);
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window named by the WINDOW property of w, or none. Through xcb, so that a
// window that no longer exists is an answer, not an X error.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1);
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A window manager that follows the freedesktop.org window-manager hints names a
// check window on the root window, and the check window names itself; a name
// left behind by a window manager that has gone fails the second test.
bool X11WindowManagerRuns(xcb_connection_t* c) {
    const xcb_atom_t check = InternAtom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    const xcb_window_t child = WindowProperty(c, screen->root, check);
    return child != XCB_WINDOW_NONE && WindowProperty(c, child, check) == child;
}
}  // namespace

bool WindowManagerActivates() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) return true;
    QNativeInterface::QX11Application* x11 = X11();
    return x11 && x11->connection() && X11WindowManagerRuns(x11->connection());
}

bool IndicatorOn(Indicator indicator) {
    QNativeInterface::QX11Application* x11 = X11();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const Atom atom = XInternAtom(display, indicator == Indicator::NumLock ? "Num Lock" : "Kana", True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}

#else

// Without the X libraries, only a compositor can decide.
bool WindowManagerActivates() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool IndicatorOn(Indicator) { return false; }

#endif

}  // namespace tolvara::ui
