// The controls of the windows: fields and lists (input.h, list.h), option and
// command buttons, labels and frames, with the event behaviour the windows are
// written against.
#pragma once

#include "toolkit/input.h"
#include "toolkit/list.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tolvara::ui {

// Option button: chosen from code or by a focus arrival other than a mouse press,
// it clears the others of its container and delivers Click before returning.
class OptionButton : public QRadioButton {
    Q_OBJECT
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
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const char* name, std::string_view caption);
    Handler Click;
    void SetBackColor(const QColor& c);
    // Clicked by keys from anywhere in its window, named in its tooltip. It takes
    // no focus then: a click leaves the focus, and the tab order, where they were.
    void SetShortcut(const QKeySequence& keys);
};

// Label whose caption breaks lines at the character 13.
class Label : public QLabel {
    Q_OBJECT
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
    Q_OBJECT
public:
    Frame(QWidget* parent, const char* name, std::string_view caption, const QColor& captionColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor captionColor_;
};

}  // namespace tolvara::ui
