// A cell picked from choices that are read when its editor opens: the 材质 cell from
// the material table, the 涂装 cell from the coating systems.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

namespace tolvara::takeoff {

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // choices: the entries, in order; a cell whose edit text is empty starts on the first.
    ChoiceDelegate(std::function<QStringList()> choices, QString editorName, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QStringList()> choices_;
    QString editorName_;
};

}  // namespace tolvara::takeoff
