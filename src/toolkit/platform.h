// What the desktop tells that Qt does not: the keyboard's lock indicators. The
// one place that speaks to a windowing system directly.
#pragma once

namespace tolvara::ui {

enum class Indicator { NumLock, Kana };

// Whether the indicator is lit; false wherever it cannot be read (another Qt
// platform than xcb, or a build without the X libraries).
bool IndicatorOn(Indicator indicator);

}  // namespace tolvara::ui
