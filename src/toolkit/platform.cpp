#include "toolkit/platform.h"

#ifdef TOLVARA_WITH_X11
#include <QGuiApplication>

#include <X11/XKBlib.h>
#endif

namespace tolvara::ui {

#ifdef TOLVARA_WITH_X11

namespace {
// The X display Qt runs on; nullptr under any other platform plugin.
Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
}  // namespace

bool IndicatorOn(Indicator indicator) {
    Display* display = XDisplay();
    if (!display) return false;
    const Atom atom = XInternAtom(display, indicator == Indicator::NumLock ? "Num Lock" : "Kana", True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}

#else

bool IndicatorOn(Indicator) { return false; }

#endif

}  // namespace tolvara::ui
