// What the window system does for the windows that Qt does not tell: whether a
// window manager hands out the activation, and the keyboard's lock indicators.
// The one place that speaks to a windowing system directly.
#pragma once

namespace tolvara::ui {

// Whether a window manager (X11) or the compositor (Wayland) decides which window
// is active. Not on an X server without a window manager, nor on a platform
// without a window system (offscreen): there Qt's own idea of the active window
// has to be set.
bool WindowManagerActivates();

enum class Indicator { NumLock, Kana };

// Whether the indicator is lit; false wherever it cannot be read (another Qt
// platform than xcb, or a build without the X libraries).
bool IndicatorOn(Indicator indicator);

}  // namespace tolvara::ui
