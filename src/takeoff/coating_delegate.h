// The 涂装 cell is picked from the list's coating systems, the list's default, or none.
#pragma once

#include <QStyledItemDelegate>

namespace tolvara::takeoff {

class ListSession;

class CoatingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CoatingDelegate(const ListSession* session, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    const ListSession* session_;
};

}  // namespace tolvara::takeoff
