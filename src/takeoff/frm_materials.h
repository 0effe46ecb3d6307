// 材料与单价: the list's material table, with the usual densities of Chinese
// weight tables to start from.
#pragma once

#include "core/takeoff/list.h"

#include <QDialog>

class QTableWidget;

namespace tolvara::takeoff {

class FrmMaterials : public QDialog {
    Q_OBJECT
public:
    FrmMaterials(const List& list, QWidget* parent);

    // What was accepted: the table, and the materials renamed in it.
    std::vector<Material> Materials() const { return materials_; }
    Renames Renamed() const { return renames_; }

    void accept() override;

private:
    QTableWidget* Table;
    void AddRow(const Material& material, const QString& original);
    const List& list_;
    std::vector<Material> materials_;
    Renames renames_;
};

}  // namespace tolvara::takeoff
