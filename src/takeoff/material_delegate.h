// The 材质 cell is picked from the list's material table.
#pragma once

#include <QStyledItemDelegate>

namespace tolvara::takeoff {

class ItemsModel;

class MaterialDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    MaterialDelegate(const ItemsModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const ItemsModel* model_;
};

}  // namespace tolvara::takeoff
