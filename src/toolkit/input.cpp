#include "toolkit/input.h"

#include "toolkit/events.h"

#include <QMouseEvent>

namespace tolvara::ui {

namespace {
bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
}  // namespace

bool IsFocusMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// ---- InputHooks

void InputHooks::OnFocusIn(Qt::FocusReason reason) {
    if (IsFocusMove(reason)) Run(GotFocus);
}

void InputHooks::OnFocusOut(Qt::FocusReason reason) {
    enterOffered_ = enterArmed_ = false;
    if (IsFocusMove(reason)) Run(LostFocus);
}

void InputHooks::OnShortcutOverride(const QKeyEvent* e) { enterOffered_ = IsEnter(e) && !e->isAutoRepeat(); }

// Enter counts as pressed here only when Qt offered its stroke here first. A
// list's popup acts on the ShortcutOverride of Enter: it closes, and the pick
// moves the focus, before Qt delivers the press itself. On X11 that press still
// goes to the popup, whose window held the keyboard grab; under Wayland the
// keyboard stays with the main window, so the press lands in the control the pick
// has just focused, and its release would run that control's KeyUp.
void InputHooks::OnKeyPress(const QKeyEvent* e) {
    if (!IsEnter(e) || e->isAutoRepeat()) return;
    enterArmed_ = enterOffered_;
    enterOffered_ = false;
}

void InputHooks::OnKeyRelease(const QKeyEvent* e) {
    if (e->isAutoRepeat() || !KeyUp) return;
    if (IsEnter(e)) {
        // The release of an Enter pressed elsewhere (the one that closed a
        // message box) is not an Enter in this control.
        if (!enterArmed_) return;
        enterArmed_ = false;
        Run([this] { KeyUp(kEnter); });
    } else {
        const int key = e->key();
        Run([this, key] { KeyUp(key); });
    }
}

// ---- TextBox

TextBox::TextBox(QWidget* parent, const char* name) : Hooked(parent) { setObjectName(QString::fromUtf8(name)); }

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Run(Click);
}

}  // namespace tolvara::ui
