#include "takeoff/summary_model.h"

#include "takeoff/items_model.h"
#include "text/qt_text.h"

namespace tolvara::takeoff {

using text::FromUtf8;

namespace {
QVariant Alignment(Figure figure) {
    return figure == Figure::kText ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
}
}  // namespace

template <typename Row, std::size_t N>
ColumnModel<Row, N>::ColumnModel(const std::array<Column<Row>, N>& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

template <typename Row, std::size_t N>
void ColumnModel<Row, N>::SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

template <typename Row, std::size_t N>
int ColumnModel<Row, N>::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

template <typename Row, std::size_t N>
int ColumnModel<Row, N>::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(N);
}

template <typename Row, std::size_t N>
QVariant ColumnModel<Row, N>::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(N)) return {};
    const Column<Row>& column = table_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return FromUtf8(Heading(column));
    if (role == Qt::TextAlignmentRole && column.figure != Figure::kText) return Alignment(column.figure);
    return {};
}

template <typename Row, std::size_t N>
QVariant ColumnModel<Row, N>::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= static_cast<int>(N)) return {};
    const Column<Row>& column = table_[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) return Alignment(column.figure);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const Cell cell = column.cell(rows_[static_cast<std::size_t>(index.row())]);
    if (column.figure == Figure::kText) return FromUtf8(cell.text);
    return cell.blank ? QString() : FromUtf8(Shown(column.figure, cell.number));
}

template class ColumnModel<SummaryRow, kSummaryColumns.size()>;

QVariant SummaryModel::data(const QModelIndex& index, int role) const {
    static const int size = [] {
        for (std::size_t c = 0; c < kSummaryColumns.size(); ++c)
            if (kSummaryColumns[c].key == "size") return static_cast<int>(c);
        return -1;
    }();
    if (index.isValid() && index.column() == size && index.row() < rowCount() &&
        !rows()[static_cast<std::size_t>(index.row())].section) {
        if (role == Qt::ForegroundRole) return UnknownSizeColour();
        if (role == Qt::ToolTipRole) return UnknownSizeTip();
    }
    return ColumnModel::data(index, role);
}
template class ColumnModel<CoatingLine, kCoatingColumns.size()>;
template class ColumnModel<GradeRow, kGradeColumns.size()>;

void GradeModel::Recompute(const List& list, const std::vector<SummaryRow>& summary) {
    std::vector<GradeRow> rows = SummarizeGrades(list, summary);
    GradeRow total{"合计"};
    for (const GradeRow& g : rows) {
        total.length_m += g.length_m;
        total.pieces += g.pieces;
        total.weight += g.weight;
        total.amount += g.amount;
    }
    if (!rows.empty()) rows.push_back(total);
    SetRows(std::move(rows));
}

}  // namespace tolvara::takeoff
