#include "takeoff/material_delegate.h"

#include "takeoff/list_session.h"
#include "toolkit/text.h"

#include <QComboBox>

namespace tolvara::takeoff {

MaterialDelegate::MaterialDelegate(const ListSession* session, QObject* parent)
    : QStyledItemDelegate(parent), session_(session) {}

QWidget* MaterialDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("MaterialEditor"));
    for (const Material& m : session_->list().materials) box->addItem(ui::FromUtf8(m.name));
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
