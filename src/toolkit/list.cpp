#include "toolkit/list.h"

#include "toolkit/events.h"

#include <QWheelEvent>

namespace tolvara::ui {

using text::FromUtf8;
using text::ToUtf8;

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

ComboBox::ComboBox(QWidget* parent, const char* name) : Hooked(parent) {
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
    addItem(FromUtf8(t));
    if (currentText() != text) SetText(ToUtf8(text));
}

void ComboBox::SetText(std::string_view t) {
    const QString text = FromUtf8(t);
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
    lineEdit()->setCursorPosition(0);
}

void ComboBox::RemoveAll() {
    const QString text = currentText();
    clear();
    setEditText(text);
}

// The wheel over a closed list would change its text and act as a pick.
void ComboBox::wheelEvent(QWheelEvent* e) { e->ignore(); }

}  // namespace tolvara::ui
