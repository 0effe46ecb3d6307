#include "toolkit/controls.h"

#include "toolkit/events.h"

#include <QAccessible>
#include <QShortcut>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tolvara::ui {

using text::FromUtf8;

namespace {
void SetBack(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), c);
    w->setPalette(p);
}
}  // namespace

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent, const char* name, std::string_view caption)
    : QRadioButton(FromUtf8(caption), parent) {
    setObjectName(QString::fromUtf8(name));
    setAutoFillBackground(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Run(Click); });
    // Tab stops at the chosen option of the group, also when it was chosen from
    // code; Qt moves that stop only when an option gets the focus.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on) return;
        for (auto* option : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            const int policy = option->focusPolicy();
            option->setFocusPolicy(Qt::FocusPolicy(option == this ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
        }
    });
}

void OptionButton::Choose() {
    if (isChecked()) return;
    setChecked(true);
    Run(Click);
}

void OptionButton::SetBackColor(const QColor& c) { SetBack(this, c); }

void OptionButton::focusInEvent(QFocusEvent* e) {
    QRadioButton::focusInEvent(e);
    // A mouse press chooses on release, through clicked().
    if (IsFocusMove(e->reason()) && e->reason() != Qt::MouseFocusReason) Choose();
}

// Arrow keys move to the neighbouring option, which the focus arrival chooses.
void OptionButton::keyPressEvent(QKeyEvent* e) {
    const bool forward = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
    const bool back = e->key() == Qt::Key_Up || e->key() == Qt::Key_Left;
    if (!forward && !back) {
        QRadioButton::keyPressEvent(e);
        return;
    }
    QWidget* w = this;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != this && !(qobject_cast<OptionButton*>(w) && w->parentWidget() == parentWidget() && w->isEnabled()));
    if (w != this) w->setFocus(Qt::OtherFocusReason);
}

// ---- CommandButton

CommandButton::CommandButton(QWidget* parent, const char* name, std::string_view caption)
    : QPushButton(FromUtf8(caption), parent) {
    setObjectName(QString::fromUtf8(name));
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Run(Click); });
}

void CommandButton::SetBackColor(const QColor& c) { SetBack(this, c); }

void CommandButton::SetShortcut(const QKeySequence& keys) {
    setFocusPolicy(Qt::NoFocus);
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled()) Run(Click);
    });
    setToolTip(QStringLiteral("%1 (%2)").arg(text(), keys.toString(QKeySequence::NativeText)));
    setAccessibleName(text());
}

// ---- Label

Label::Label(QWidget* parent, const char* name, std::string_view caption) : QLabel(parent) {
    if (name) setObjectName(QString::fromUtf8(name));
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    QString shown = FromUtf8(caption);
    shown.replace(QChar(13), QChar(10));
    const QString before = text();
    setText(shown);
    // QLabel tells of a new text as a new name, which a named label does not get.
    if (!accessibleName().isEmpty() && before != shown && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, shown);
        QAccessible::updateAccessibility(&event);
    }
}

void Label::SetColors(const QColor& back, const QColor& fore) {
    QPalette p = palette();
    if (fore.isValid()) p.setColor(QPalette::WindowText, fore);
    if (back.isValid()) p.setColor(QPalette::Window, back);
    setPalette(p);
    setAutoFillBackground(back.isValid());
}

// ---- Frame

Frame::Frame(QWidget* parent, const char* name, std::string_view caption, const QColor& captionColor)
    : QGroupBox(FromUtf8(caption), parent), captionColor_(captionColor) {
    setObjectName(QString::fromUtf8(name));
}

void Frame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Fusion draws the caption with the palette's text colour.
    option.palette.setColor(QPalette::WindowText, captionColor_);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tolvara::ui
