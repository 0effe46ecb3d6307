#include "takeoff/choice_delegate.h"

#include <QComboBox>
#include <QKeyEvent>

namespace tolvara::takeoff {

namespace {

// Alt+Down opens the list, as in every combo box; the window's 上移 and 下移 (Alt+Up,
// Alt+Down) would take those keys from an editor without this.
class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::AltModifier) {
                e->accept();
                return true;
            }
        }
        return QComboBox::event(e);
    }
};

}  // namespace

ChoiceDelegate::ChoiceDelegate(std::function<QStringList()> choices, QString editorName, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), editorName_(std::move(editorName)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new ChoiceBox(parent);
    box->setObjectName(editorName_);
    box->addItems(choices_());
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    box->setCurrentIndex(text.isEmpty() ? 0 : box->findText(text));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace tolvara::takeoff
