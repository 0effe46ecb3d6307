#include "takeoff/choice_delegate.h"

#include <QComboBox>

namespace tolvara::takeoff {

ChoiceDelegate::ChoiceDelegate(std::function<QStringList()> choices, QString editorName, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), editorName_(std::move(editorName)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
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
