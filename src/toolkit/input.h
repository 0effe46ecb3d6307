// Text fields with the event behaviour the windows are written against:
// GotFocus/LostFocus only for focus moves inside the window, KeyUp only for a key
// that was pressed in the same control.
#pragma once

#include "text/qt_text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

namespace tolvara::ui {

constexpr int kEnter = 13;

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int keyCode)>;

// Opening or closing a message box or a popup, and the window losing or gaining
// activation, are not focus moves inside the window.
bool IsFocusMove(Qt::FocusReason reason);

// Focus and key plumbing shared by the input controls.
class InputHooks {
public:
    Handler GotFocus, LostFocus;
    KeyHandler KeyUp;

protected:
    void OnFocusIn(Qt::FocusReason reason);
    void OnFocusOut(Qt::FocusReason reason);
    // Qt offers every key press first as a ShortcutOverride to the control that has
    // the focus at that moment; the press proper may land elsewhere.
    void OnShortcutOverride(const QKeyEvent* e);
    // Arms Enter on its press here, so that only its release here runs KeyUp.
    void OnKeyPress(const QKeyEvent* e);
    void OnKeyRelease(const QKeyEvent* e);

private:
    bool enterOffered_ = false;  // this Enter stroke began in this control
    bool enterArmed_ = false;
};

// A Qt input control with the hooks attached to its focus and key events.
template <class Control> class Hooked : public Control, public InputHooks {
public:
    using Control::Control;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) OnShortcutOverride(static_cast<QKeyEvent*>(e));
        return Control::event(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        Control::focusInEvent(e);
        OnFocusIn(e->reason());
    }
    void focusOutEvent(QFocusEvent* e) override {
        Control::focusOutEvent(e);
        OnFocusOut(e->reason());
    }
    void keyPressEvent(QKeyEvent* e) override {
        Control::keyPressEvent(e);
        OnKeyPress(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        Control::keyReleaseEvent(e);
        OnKeyRelease(e);
    }
};

class TextBox : public Hooked<QLineEdit> {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent, const char* name);
    Handler Click;
    std::string Text() const { return text::ToUtf8(text()); }
    void SetText(std::string_view t) { setText(text::FromUtf8(t)); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace tolvara::ui
