// Standard Qt widgets with the event behaviour the windows are written against:
// GotFocus/LostFocus only for focus moves inside the window, KeyUp only for a key
// that was pressed in the same control, Click only for the user's own picks.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tolvara::ui {

constexpr int kEnter = 13;

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int keyCode)>;

QString Q(std::string_view utf8);
std::string S(const QString& text);

// Focus and key plumbing shared by the input controls.
class InputHooks {
public:
    Handler GotFocus, LostFocus;
    KeyHandler KeyUp;

protected:
    void OnFocusIn(Qt::FocusReason reason);
    void OnFocusOut(Qt::FocusReason reason);
    // true when the event was an Enter release that belongs to this control.
    void OnKeyPress(const class QKeyEvent* e);
    void OnKeyRelease(const class QKeyEvent* e);

private:
    bool enterArmed_ = false;
};

class TextBox : public QLineEdit, public InputHooks {
public:
    explicit TextBox(QWidget* parent, const char* name);
    Handler Click;
    std::string Text() const { return S(text()); }
    void SetText(std::string_view t) { setText(Q(t)); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Editable list: the typed text stays exactly as typed (no completion, no
// insertion on Enter), removing the entries keeps the text, setting the text from
// code delivers nothing, and Click comes only from a pick in the popup or by the
// arrow keys.
class ComboBox : public QComboBox, public InputHooks {
public:
    explicit ComboBox(QWidget* parent, const char* name);
    Handler Click;
    std::string Text() const { return S(currentText()); }
    // Shows the start of the text, as a fresh list does. The text's entry, or
    // none, becomes the current one, so that the arrow keys walk on from there.
    void SetText(std::string_view t);
    void AddItem(std::string_view t);
    void RemoveAll();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class Edit;
    Edit* edit_;
};

// Option button: chosen from code or by a focus arrival other than a mouse press,
// it clears the others of its container and delivers Click before returning.
class OptionButton : public QRadioButton {
public:
    OptionButton(QWidget* parent, const char* name, std::string_view caption);
    Handler Click;
    bool Chosen() const { return isChecked(); }
    // Chooses it; nothing happens when it is chosen already.
    void Choose();
    void SetBackColor(const QColor& c);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class CommandButton : public QPushButton {
public:
    CommandButton(QWidget* parent, const char* name, std::string_view caption);
    Handler Click;
    void SetBackColor(const QColor& c);
};

// Label whose caption breaks lines at the character 13.
class Label : public QLabel {
public:
    Label(QWidget* parent, const char* name, std::string_view caption = {});
    std::string Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    void SetColors(const QColor& back, const QColor& fore);  // back invalid: transparent

private:
    std::string caption_;
};

// Group box whose caption is drawn in its own colour.
class Frame : public QGroupBox {
public:
    Frame(QWidget* parent, const char* name, std::string_view caption, const QColor& captionColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor captionColor_;
};

QFont SongFont(double points, bool bold = false, bool underline = false);

// What assistive technology says of a control: its name and, for one that shows
// a result, a sentence on what it shows. A list's own line edit and popup carry
// the list's name; a label keeps giving what it shows as its value and text.
struct AccessibleText {
    QWidget* control;
    std::string_view name;
    std::string_view description = {};
};
void SetAccessibleTexts(std::initializer_list<AccessibleText> table);

}  // namespace tolvara::ui
