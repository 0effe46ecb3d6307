// The colours the windows are drawn in, named as the designs name them.
#pragma once

#include <QColor>

namespace tolvara::ui::colours {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kDarkBlue(0, 0, 192);
inline const QColor kCyan(0, 255, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kGrey(128, 128, 128);
inline const QColor kLightGrey(192, 192, 192);

}  // namespace tolvara::ui::colours
