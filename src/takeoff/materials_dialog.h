// 材料与单价: the list's material table, with the usual densities of Chinese
// weight tables to start from.
#pragma once

#include "core/takeoff/list.h"
#include "takeoff/items_model.h"

#include <QDialog>

class QTableWidget;

namespace tolvara::takeoff {

class MaterialsDialog : public QDialog {
    Q_OBJECT
public:
    MaterialsDialog(const List& list, QWidget* parent);

    // What was accepted: the table, and the materials renamed in it.
    std::vector<Material> Materials() const { return materials_; }
    Renames Renamed() const { return renames_; }

    QTableWidget* Table;

    void accept() override;

private:
    void AddRow(const Material& material, const QString& original);
    const List& list_;
    std::vector<Material> materials_;
    Renames renames_;
};

}  // namespace tolvara::takeoff
