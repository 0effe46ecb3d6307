#include "toolkit/controls.h"

#include "toolkit/events.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tolvara::ui {

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
std::string S(const QString& text) { return text.toStdString(); }

QFont SongFont(double points, bool bold, bool underline) {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

namespace {
// Opening or closing a message box or a popup, and the window losing or gaining
// activation, are not focus moves inside the window.
bool IsMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void SetBack(QWidget* w, const QColor& c, QPalette::ColorRole role) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
}  // namespace

// ---- InputHooks

void InputHooks::OnFocusIn(Qt::FocusReason reason) {
    if (IsMove(reason)) Run(GotFocus);
}

void InputHooks::OnFocusOut(Qt::FocusReason reason) {
    enterArmed_ = false;
    if (IsMove(reason)) Run(LostFocus);
}

void InputHooks::OnKeyPress(const QKeyEvent* e) {
    if (IsEnter(e) && !e->isAutoRepeat()) enterArmed_ = true;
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

TextBox::TextBox(QWidget* parent, const char* name) : QLineEdit(parent) { setObjectName(QString::fromUtf8(name)); }

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    OnFocusIn(e->reason());
}
void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    OnFocusOut(e->reason());
}
void TextBox::keyPressEvent(QKeyEvent* e) {
    QLineEdit::keyPressEvent(e);
    OnKeyPress(e);
}
void TextBox::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    OnKeyRelease(e);
}
void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Run(Click);
}

// ---- ComboBox

// The list's own line edit. Qt reports Enter, and leaving the list, as a pick
// when the text equals an entry; those come through here and are not picks.
class ComboBox::Edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool busy = false;

protected:
    void keyPressEvent(QKeyEvent* e) override { Guard([&] { QLineEdit::keyPressEvent(e); }); }
    void focusOutEvent(QFocusEvent* e) override { Guard([&] { QLineEdit::focusOutEvent(e); }); }

private:
    template <class F> void Guard(F f) {
        const bool was = busy;
        busy = true;
        f();
        busy = was;
    }
};

ComboBox::ComboBox(QWidget* parent, const char* name) : QComboBox(parent) {
    setObjectName(QString::fromUtf8(name));
    // Giving it a line edit makes it editable; setEditable would build one first.
    edit_ = new Edit(this);
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!edit_->busy) Run(Click);
    });
}

// Appending never changes the text; the first entry would otherwise replace it.
void ComboBox::AddItem(std::string_view t) {
    const QString text = currentText();
    addItem(Q(t));
    if (currentText() != text) SetText(S(text));
}

void ComboBox::SetText(std::string_view t) {
    const QString text = Q(t);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
    lineEdit()->setCursorPosition(0);
}

void ComboBox::RemoveAll() {
    const QString text = currentText();
    clear();
    setEditText(text);
}

void ComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    OnFocusIn(e->reason());
}
void ComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    OnFocusOut(e->reason());
}
void ComboBox::keyPressEvent(QKeyEvent* e) {
    QComboBox::keyPressEvent(e);
    OnKeyPress(e);
}
void ComboBox::keyReleaseEvent(QKeyEvent* e) {
    QComboBox::keyReleaseEvent(e);
    OnKeyRelease(e);
}
// The wheel over a closed list would change its text and act as a pick.
void ComboBox::wheelEvent(QWheelEvent* e) { e->ignore(); }

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent, const char* name, std::string_view caption)
    : QRadioButton(Q(caption), parent) {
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

void OptionButton::SetBackColor(const QColor& c) { SetBack(this, c, backgroundRole()); }

void OptionButton::focusInEvent(QFocusEvent* e) {
    QRadioButton::focusInEvent(e);
    // A mouse press chooses on release, through clicked().
    if (IsMove(e->reason()) && e->reason() != Qt::MouseFocusReason) Choose();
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
    } while (w != this && !(dynamic_cast<OptionButton*>(w) && w->parentWidget() == parentWidget() && w->isEnabled()));
    if (w != this) w->setFocus(Qt::OtherFocusReason);
}

// ---- CommandButton

CommandButton::CommandButton(QWidget* parent, const char* name, std::string_view caption)
    : QPushButton(Q(caption), parent) {
    setObjectName(QString::fromUtf8(name));
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Run(Click); });
}

void CommandButton::SetBackColor(const QColor& c) { SetBack(this, c, backgroundRole()); }

// ---- Label

namespace {
// Qt's own interface of a label with a name gives that name only; the result
// labels are named ("单重") and what they show must stay readable: it is their
// value and their text.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Shown();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Shown();
        return QAccessibleWidget::text(t);
    }

    // Read-only text: no caret, no selection.
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<Label*>(object)) return new LabelAccessible(label);
    // A list's popup is built only when something first asks for it; it takes
    // the list's name then, and Qt's own interface serves it.
    if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->accessibleName().isEmpty()) {
        for (QObject* up = view->parent(); up; up = up->parent()) {
            if (auto* list = dynamic_cast<ComboBox*>(up)) {
                view->setAccessibleName(list->accessibleName());
                break;
            }
        }
    }
    return nullptr;
}
}  // namespace

Label::Label(QWidget* parent, const char* name, std::string_view caption) : QLabel(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleFor), true);
    (void)factoryInstalled;
    if (name) setObjectName(QString::fromUtf8(name));
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    QString shown = Q(caption);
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
    : QGroupBox(Q(caption), parent), captionColor_(captionColor) {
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

// ---- accessible texts

void SetAccessibleTexts(std::initializer_list<AccessibleText> table) {
    for (const auto& [control, name, description] : table) {
        control->setAccessibleName(Q(name));
        if (!description.empty()) control->setAccessibleDescription(Q(description));
        // The popup's list is named when first asked for (AccessibleFor):
        // building eleven popups at start-up would cost more than the names.
        if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
            list->lineEdit()->setAccessibleName(Q(name));
    }
}

}  // namespace tolvara::ui
