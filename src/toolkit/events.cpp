#include "toolkit/events.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tolvara::ui {
namespace {
int depth = 0;
bool selectPending = false;

void SelectFocusedText() {
    QWidget* w = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->selectAll();
    }
}
}  // namespace

void Run(const std::function<void()>& handler) {
    if (!handler) return;
    ++depth;
    handler();
    --depth;
    if (depth == 0 && selectPending) {
        selectPending = false;
        SelectFocusedText();
    }
}

void SelectFieldText() {
    if (depth == 0) SelectFocusedText();
    else selectPending = true;
}

int Tw(int twips) {
    static const double pixelsPerTwip = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        return (dpi > 0 ? dpi : 96.0) / 1440.0;
    }();
    return static_cast<int>(std::lround(twips * pixelsPerTwip));
}

void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QPoint centred = area.center() - QPoint(window->width() / 2, window->height() / 2);
    window->move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

}  // namespace tolvara::ui
