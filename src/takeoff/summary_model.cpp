#include "takeoff/summary_model.h"

#include "core/takeoff/format.h"
#include "toolkit/text.h"

namespace tolvara::takeoff {

using ui::FromUtf8;

namespace {
const char* const kHeaders[SummaryModel::kColumnCount] = {"类型", "规格",     "材质",    "总长(m)",
                                                          "数量", "总重(kg)", "金额(元)"};
}  // namespace

void SummaryModel::Recompute(const List& list) {
    beginResetModel();
    rows_ = Summarize(list);
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return FromUtf8(kHeaders[section]);
    if (role == Qt::TextAlignmentRole && section >= kLength) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SummaryRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() >= kLength ? int(Qt::AlignRight | Qt::AlignVCenter)
                                         : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
    case kKind: return FromUtf8(row.kind);
    case kSize: return FromUtf8(row.size);
    case kMaterial: return FromUtf8(row.material);
    case kLength: return FromUtf8(FormatKg(row.length_m));  // metres to 3 decimals, like the weights
    case kPieces: return FromUtf8(FormatCount(row.pieces));
    case kWeight: return FromUtf8(FormatKg(row.weight));
    case kAmount: return FromUtf8(FormatYuan(row.amount));
    default: return {};
    }
}

}  // namespace tolvara::takeoff
