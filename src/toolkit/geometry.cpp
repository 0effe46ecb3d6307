#include "toolkit/geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tolvara::ui {

int Tw(int twips) {
    static const double pixelsPerTwip = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        return (dpi > 0 ? dpi : 96.0) / 1440.0;
    }();
    return static_cast<int>(std::lround(twips * pixelsPerTwip));
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QPoint centred = area.center() - QPoint(window->width() / 2, window->height() / 2);
    window->move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

}  // namespace tolvara::ui
