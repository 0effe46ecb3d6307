// The 汇总 tab: one row per type, size and material, the estimator's order list.
#pragma once

#include "core/takeoff/list.h"

#include <QAbstractTableModel>

#include <vector>

namespace tolvara::takeoff {

class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kKind, kSize, kMaterial, kLength, kPieces, kWeight, kAmount, kColumnCount };

    using QAbstractTableModel::QAbstractTableModel;
    void Recompute(const List& list);
    const std::vector<SummaryRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<SummaryRow> rows_;
};

}  // namespace tolvara::takeoff
