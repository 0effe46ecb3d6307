#include "toolkit/events.h"

#include "toolkit/platform.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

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

namespace {
// Up to a second and more goes by before a compositor has faded a closed box out
// and hands the keyboard back (weston); a window manager answers at once.
constexpr int kActivationWaitMs = 2000;

// Runs a local event loop, the user's input held back, until the window is
// active or the time is up.
class ActivationWait : public QObject {
public:
    explicit ActivationWait(QWidget* window) : window_(window) {
        window_->installEventFilter(this);
        QObject::connect(&timer_, &QTimer::timeout, &loop_, &QEventLoop::quit);
        timer_.setSingleShot(true);
    }
    ~ActivationWait() override { window_->removeEventFilter(this); }
    void Run(int ms) {
        // Not isActiveWindow(): under Wayland that follows the keyboard at once,
        // while Qt moves its active window, and delivers focus, a round trip later.
        if (QApplication::activeWindow() == window_) return;
        timer_.start(ms);
        loop_.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) loop_.quit();
        return false;
    }
    QWidget* window_;
    QEventLoop loop_;
    QTimer timer_;
};
}  // namespace

void Activate(QWidget* window) {
    window->activateWindow();
    if (!WindowManagerActivates()) {
        // An X server without a window manager activates nothing by itself, and
        // after a modal box closes no window is active at all: Qt is told.
        QApplication::setActiveWindow(window);
        return;
    }
    // Where a window manager or the compositor decides, Qt must not be told
    // otherwise: a focused field would draw itself as having the keyboard while
    // it has not, and under Wayland with no seat Qt 6.4 crashes on it. The
    // activation is awaited instead, so that the handler's next focus move is
    // delivered as it is without a window manager; a compositor without a seat
    // never answers, and the wait ends.
    ActivationWait(window).Run(kActivationWaitMs);
}

}  // namespace tolvara::ui
