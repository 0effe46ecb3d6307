#include "toolkit/events.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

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

void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

}  // namespace tolvara::ui
