#include "takeoff/material_delegate.h"

#include "takeoff/items_model.h"
#include "toolkit/text.h"

#include <QComboBox>

namespace tolvara::takeoff {

MaterialDelegate::MaterialDelegate(const ItemsModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* MaterialDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("MaterialEditor"));
    for (const Material& m : model_->list().materials) box->addItem(ui::Q(m.name));
    return box;
}

void MaterialDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
}

void MaterialDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace tolvara::takeoff
