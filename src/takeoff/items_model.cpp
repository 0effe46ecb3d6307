#include "takeoff/items_model.h"

#include "takeoff/list_session.h"
#include "text/qt_text.h"

#include <QFont>

#include <algorithm>

namespace tolvara::takeoff {

using text::FromUtf8;

namespace {
constexpr int kColumnCount = static_cast<int>(kItemColumns.size());
const int kNumberColumn = ItemColumnIndex("number");
const int kSizeColumn = ItemColumnIndex("size");

int Alignment(Figure figure) {
    return figure == Figure::kText ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
}
}  // namespace

QColor UnknownSizeColour() { return QColor(0x9a, 0x67, 0x00); }
QString UnknownSizeTip() { return QStringLiteral("未识别的规格：汇总时按类型与规格的文字归类"); }

ItemsModel::ItemsModel(std::function<bool(int, int, const QString&)> editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(std::move(editor)), list_(NewList()) {}

RowFigures ItemsModel::Figures(int row) const {
    const auto r = static_cast<std::size_t>(row);
    const Item& item = list_.items[r];
    const Cached& c = cached_[r];
    return {item,
            r + 1,
            RealUnitWeight(item, DensityOf(list_, item.material)) * item.members,
            c.weight,
            c.amount,
            c.surface,
            c.coating < 0 ? nullptr : &list_.coatings[static_cast<std::size_t>(c.coating)],
            item.members > 1 ? SizeText(item) : std::string()};
}

int ItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
}

int ItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    const ItemColumn& column = kItemColumns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return FromUtf8(Heading(column));
    if (role == Qt::TextAlignmentRole && column.figure != Figure::kText) return Alignment(column.figure);
    return {};
}

QVariant ItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
    const ItemColumn& column = kItemColumns[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) return Alignment(column.figure);
    // A size the program does not know is marked, quietly: 汇总 goes by its text.
    if (index.column() == kSizeColumn && !list_.items[static_cast<std::size_t>(index.row())].section) {
        if (role == Qt::ForegroundRole) return UnknownSizeColour();
        if (role == Qt::ToolTipRole) return UnknownSizeTip();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole && role != kSortRole &&
        role != Qt::FontRole)
        return {};
    const RowFigures figures = Figures(index.row());  // the cell's text may point into it
    const Cell cell = column.cell(figures);
    // The list's default where a row has no value of its own: set apart, and edited from nothing.
    if (role == Qt::FontRole) {
        if (!cell.implied) return {};
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    if (cell.implied && role == Qt::EditRole) return QString();
    if (cell.implied && role == Qt::ToolTipRole)
        return cell.text.empty() ? QStringLiteral("清单默认：不涂装")
                                 : QStringLiteral("清单默认：") + FromUtf8(cell.text);
    if (column.figure == Figure::kText) return FromUtf8(cell.text);
    // A figure the row does not know shows as nothing and sorts below every known one.
    if (role == kSortRole) return cell.blank ? -1.0 : cell.number;
    if (cell.blank) return QString();
    // What an editor starts from: the value itself, without separators.
    if (role == Qt::EditRole) return QString::number(cell.number, 'g', 15);
    return FromUtf8(Shown(column.figure, cell.number));
}

Qt::ItemFlags ItemsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsEditable(list_.items[static_cast<std::size_t>(index.row())], static_cast<std::size_t>(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ItemsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    return editor_(index.row(), index.column(), value.toString());
}

// ---- changes

ItemsModel::Cached ItemsModel::CachedOf(const Item& item) const {
    const double density = DensityOf(list_, item.material);
    return {item.pieces,
            ItemWeight(item, density),
            ItemAmount(item, density),
            ItemSurface(item),
            SystemOf(list_, item, defaultSystem_),
            item.surface_per_m > 0};
}

// As ComputeTotals adds them up, from the figures kept per row.
void ItemsModel::SumTotals() {
    totals_ = {};
    totals_.items = list_.items.size();
    std::vector<double> coated(list_.coatings.size());
    for (const Cached& c : cached_) {
        totals_.pieces += c.pieces;
        totals_.weight += c.weight;
        totals_.amount += c.amount;
        totals_.surface += c.surface;
        totals_.withoutSurface += c.surfaceKnown ? 0 : 1;
        if (c.coating >= 0) {
            coated[static_cast<std::size_t>(c.coating)] += c.surface;
            totals_.coated = true;
        }
    }
    totals_.coating = CoatingMoney(list_.coatings, coated);
}

void ItemsModel::Refigure() {
    defaultSystem_ = CoatingNamed(list_, list_.default_coating);
    cached_.resize(list_.items.size());
    for (std::size_t i = 0; i < list_.items.size(); ++i) cached_[i] = CachedOf(list_.items[i]);
    SumTotals();
}

void ItemsModel::Changed() {
    SumTotals();
    emit changed();
}

void ItemsModel::InsertItems(int row, std::span<const Item> items) {
    if (items.empty()) return;
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row + static_cast<int>(items.size()) - 1);
    list_.items.insert(list_.items.begin() + row, items.begin(), items.end());
    std::vector<Cached> added;
    added.reserve(items.size());
    for (const Item& item : items) added.push_back(CachedOf(item));
    cached_.insert(cached_.begin() + row, added.begin(), added.end());
    endInsertRows();
    // The numbers of the rows below changed.
    if (row + static_cast<int>(items.size()) < rowCount())
        emit dataChanged(index(row, kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
    Changed();
}

std::vector<Item> ItemsModel::RemoveItems(std::span<const int> rows) {
    std::vector<Item> removed;
    removed.reserve(rows.size());
    for (int row : rows) removed.push_back(list_.items[static_cast<std::size_t>(row)]);
    // The last run first, so that the rows above keep their numbers.
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t first = end - 1;
        while (first > 0 && rows[first - 1] == rows[first] - 1) --first;
        const int from = rows[first], to = rows[end - 1];
        beginRemoveRows({}, from, to);
        list_.items.erase(list_.items.begin() + from, list_.items.begin() + to + 1);
        cached_.erase(cached_.begin() + from, cached_.begin() + to + 1);
        endRemoveRows();
        end = first;
    }
    if (!rows.empty() && rows.front() < rowCount())
        emit dataChanged(index(rows.front(), kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
    Changed();
    return removed;
}

void ItemsModel::ReplaceItem(int row, const Item& item) {
    list_.items[static_cast<std::size_t>(row)] = item;
    cached_[static_cast<std::size_t>(row)] = CachedOf(item);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    Changed();
}

void ItemsModel::MoveItem(int from, int to) {
    if (from == to) return;
    // Qt counts the destination before the move: down by one means past the next row.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    const auto at = [](auto& v, int i) { return v.begin() + i; };
    if (to > from) {
        std::rotate(at(list_.items, from), at(list_.items, from + 1), at(list_.items, to + 1));
        std::rotate(at(cached_, from), at(cached_, from + 1), at(cached_, to + 1));
    } else {
        std::rotate(at(list_.items, to), at(list_.items, from), at(list_.items, from + 1));
        std::rotate(at(cached_, to), at(cached_, from), at(cached_, from + 1));
    }
    endMoveRows();
    emit dataChanged(index(std::min(from, to), kNumberColumn), index(std::max(from, to), kNumberColumn),
                     {Qt::DisplayRole});
    Changed();
}

void ItemsModel::ReplaceList(List list) {
    beginResetModel();
    list_ = std::move(list);
    Refigure();
    endResetModel();
    emit changed();
}

void ItemsModel::SetCutting(std::optional<CuttingSettings> cutting) {
    list_.cutting = std::move(cutting);
    emit changed();
}

void ItemsModel::SetProject(std::string project) {
    list_.project = std::move(project);
    emit changed();
}

void ItemsModel::SetMaterials(std::vector<Material> materials, const Renames& renames) {
    list_.materials = std::move(materials);
    if (!renames.empty()) {
        for (Item& item : list_.items) {
            if (const auto to = renames.find(item.material); to != renames.end()) item.material = to->second;
        }
    }
    Refigure();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    emit changed();
}

void ItemsModel::SetCoatings(std::vector<CoatingSystem> coatings, std::string defaultCoating,
                             std::span<const int> moves) {
    list_.coatings = std::move(coatings);
    list_.default_coating = std::move(defaultCoating);
    for (Item& item : list_.items) {
        if (item.coating < 0) continue;
        const auto from = static_cast<std::size_t>(item.coating);
        item.coating = from < moves.size() && moves[from] >= 0 ? moves[from] : kFollowsDefault;
    }
    Refigure();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    emit changed();
}

}  // namespace tolvara::takeoff
