// The 汇总 tab's tables, each read from its column table: one row per type, size and
// material (the estimator's order list), and a line per coat of each coating system.
#pragma once

#include "core/takeoff/columns.h"
#include "core/takeoff/list.h"

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <vector>

namespace tolvara::takeoff {

template <typename Row, std::size_t N>
class ColumnModel : public QAbstractTableModel {
public:
    ColumnModel(const std::array<Column<Row>, N>& table, QObject* parent);

    void SetRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::array<Column<Row>, N>& table_;
    std::vector<Row> rows_;
};

// A line of rows whose section is not known has its 规格 marked as 明细 marks it.
class SummaryModel : public ColumnModel<SummaryRow, kSummaryColumns.size()> {
public:
    explicit SummaryModel(QObject* parent) : ColumnModel(kSummaryColumns, parent) {}
    void Recompute(const List& list) { SetRows(Summarize(list)); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// A line per material grade of the summary, and the grand total under them.
class GradeModel : public ColumnModel<GradeRow, kGradeColumns.size()> {
public:
    explicit GradeModel(QObject* parent) : ColumnModel(kGradeColumns, parent) {}
    void Recompute(const List& list, const std::vector<SummaryRow>& summary);
};

class CoatingModel : public ColumnModel<CoatingLine, kCoatingColumns.size()> {
public:
    explicit CoatingModel(QObject* parent) : ColumnModel(kCoatingColumns, parent) {}
    void Recompute(const List& list) { SetRows(SummarizeCoatings(list)); }
};

}  // namespace tolvara::takeoff
