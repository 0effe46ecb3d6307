#include "toolkit/accessibility.h"

#include "toolkit/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace tolvara::ui {

using text::FromUtf8;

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
    if (auto* label = qobject_cast<Label*>(object)) return new LabelAccessible(label);
    // A list's popup is built only when something first asks for it; it takes
    // the list's name then, and Qt's own interface serves it.
    if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->accessibleName().isEmpty()) {
        for (QObject* up = view->parent(); up; up = up->parent()) {
            if (auto* list = qobject_cast<ComboBox*>(up)) {
                view->setAccessibleName(list->accessibleName());
                break;
            }
        }
    }
    return nullptr;
}
}  // namespace

void InstallAccessibility() { QAccessible::installFactory(AccessibleFor); }

void SetAccessibleTexts(std::initializer_list<AccessibleText> table) {
    for (const auto& [control, name, description] : table) {
        control->setAccessibleName(FromUtf8(name));
        if (!description.empty()) control->setAccessibleDescription(FromUtf8(description));
        // The popup's list is named when first asked for (AccessibleFor):
        // building eleven popups at start-up would cost more than the names.
        if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
            list->lineEdit()->setAccessibleName(FromUtf8(name));
    }
}

}  // namespace tolvara::ui
