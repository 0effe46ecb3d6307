#include "takeoff/items_model.h"

#include "core/takeoff/format.h"
#include "takeoff/commands.h"
#include "toolkit/text.h"

#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace tolvara::takeoff {

using ui::Q;
using ui::S;

namespace {

const char* const kHeaders[ItemsModel::kColumnCount] = {
    "序号", "类型", "规格", "标准", "材质", "长度(mm)", "数量", "单重(kg/m)", "总重(kg)", "单价(元/t)", "金额(元)", "备注"};

bool IsNumeric(int column) {
    return column == ItemsModel::kNumber || (column >= ItemsModel::kLength && column <= ItemsModel::kAmount);
}

// A whole cell as a number: blanks around and thousands separators allowed,
// nothing else after it; nothing for text or a value beyond the double range.
std::optional<double> CellNumber(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString Plain(double value) { return QString::number(value, 'g', 15); }

}  // namespace

ItemsModel::ItemsModel(QUndoStack* undo, QObject* parent) : QAbstractTableModel(parent), undo_(undo), list_(NewList()) {}

int ItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
}

int ItemsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant ItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return Q(kHeaders[section]);
    if (role == Qt::TextAlignmentRole && IsNumeric(section)) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Item& item = list_.items[static_cast<std::size_t>(index.row())];
    const Figures& figures = figures_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        return IsNumeric(column) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const double density = DensityOf(list_, item.material);
    if (role == kSortRole) {
        switch (column) {
        case kNumber: return index.row();
        case kLength: return item.length_mm;
        case kPieces: return item.pieces;
        case kUnitWeight: return RealUnitWeight(item, density);
        case kWeight: return figures.weight;
        case kPrice: return item.price;
        case kAmount: return figures.amount;
        default: break;
        }
        return data(index, Qt::DisplayRole);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
    const bool edit = role == Qt::EditRole;
    switch (column) {
    case kNumber: return index.row() + 1;
    case kKind: return Q(item.kind);
    case kSize: return Q(item.size);
    case kStandard: return Q(item.standard);
    case kMaterial: return Q(item.material);
    case kLength: return edit ? Plain(item.length_mm) : Q(FormatCount(item.length_mm));
    case kPieces: return edit ? Plain(item.pieces) : Q(FormatCount(item.pieces));
    case kUnitWeight: {
        const double real = RealUnitWeight(item, density);
        return edit ? Plain(real) : Q(FormatKg(real));
    }
    case kWeight: return Q(FormatKg(figures.weight));
    case kPrice: return edit ? Plain(item.price) : Q(FormatYuan(item.price));
    case kAmount: return Q(FormatYuan(figures.amount));
    case kNote: return Q(item.note);
    default: return {};
    }
}

Qt::ItemFlags ItemsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    bool editable = column == kMaterial || column == kLength || column == kPieces || column == kPrice || column == kNote;
    if (list_.items[static_cast<std::size_t>(index.row())].standard == kHandMade)
        editable = editable || column == kKind || column == kSize || column == kUnitWeight;
    if (editable) f |= Qt::ItemIsEditable;
    return f;
}

std::optional<QString> ItemsModel::Edited(const Item& before, int column, const QString& text, Item& after) const {
    after = before;
    const auto number = [&](auto check, double& field, double scale = 1) -> std::optional<QString> {
        const auto value = CellNumber(text);
        if (!value) return QStringLiteral("“%1”不是数字").arg(text.trimmed());
        const double stored = *value * scale;
        if (const auto problem = check(stored)) return Q(*problem);
        field = stored;
        return std::nullopt;
    };
    switch (column) {
    case kKind:
        if (text.trimmed().isEmpty()) return QStringLiteral("类型不能为空");
        after.kind = S(text.trimmed());
        return std::nullopt;
    case kSize: after.size = S(text.trimmed()); return std::nullopt;
    case kMaterial:
        if (!FindMaterial(list_, S(text))) return QStringLiteral("材料表中没有“%1”").arg(text);
        after.material = S(text);
        // A row takes its new material's price unless it had its own.
        if (const Material* old = FindMaterial(list_, before.material); old && before.price == old->price)
            after.price = FindMaterial(list_, after.material)->price;
        return std::nullopt;
    case kLength: return number(CheckLength, after.length_mm);
    case kPieces: return number(CheckPieces, after.pieces);
    case kPrice: return number(CheckPrice, after.price);
    // What is typed is the row's own unit weight; the list keeps it for steel.
    case kUnitWeight: return number(CheckUnitWeight, after.unit_weight, kSteelDensity / DensityOf(list_, before.material));
    case kNote: after.note = S(text); return std::nullopt;
    default: return QStringLiteral("此列不能编辑");
    }
}

bool ItemsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
    const Item& before = list_.items[static_cast<std::size_t>(index.row())];
    Item after;
    if (const auto problem = Edited(before, index.column(), value.toString(), after)) {
        emit refused(index, *problem);
        return false;
    }
    if (after == before) return true;
    undo_->push(new EditItem(this, index.row(), std::move(after)));
    return true;
}

// ---- changes

ItemsModel::Figures ItemsModel::FiguresOf(const Item& item) const {
    const double density = DensityOf(list_, item.material);
    return {ItemWeight(item, density), ItemAmount(item, density)};
}

void ItemsModel::SumTotals() {
    totals_ = {};
    totals_.items = list_.items.size();
    for (std::size_t i = 0; i < list_.items.size(); ++i) {
        totals_.pieces += list_.items[i].pieces;
        totals_.weight += figures_[i].weight;
        totals_.amount += figures_[i].amount;
    }
}

void ItemsModel::Refigure() {
    figures_.resize(list_.items.size());
    for (std::size_t i = 0; i < list_.items.size(); ++i) figures_[i] = FiguresOf(list_.items[i]);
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
    std::vector<Figures> added;
    added.reserve(items.size());
    for (const Item& item : items) added.push_back(FiguresOf(item));
    figures_.insert(figures_.begin() + row, added.begin(), added.end());
    endInsertRows();
    // The numbers of the rows below changed.
    if (row + static_cast<int>(items.size()) < rowCount())
        emit dataChanged(index(row, kNumber), index(rowCount() - 1, kNumber), {Qt::DisplayRole});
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
        figures_.erase(figures_.begin() + from, figures_.begin() + to + 1);
        endRemoveRows();
        end = first;
    }
    if (!rows.empty() && rows.front() < rowCount())
        emit dataChanged(index(rows.front(), kNumber), index(rowCount() - 1, kNumber), {Qt::DisplayRole});
    Changed();
    return removed;
}

void ItemsModel::ReplaceItem(int row, const Item& item) {
    list_.items[static_cast<std::size_t>(row)] = item;
    figures_[static_cast<std::size_t>(row)] = FiguresOf(item);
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
        std::rotate(at(figures_, from), at(figures_, from + 1), at(figures_, to + 1));
    } else {
        std::rotate(at(list_.items, to), at(list_.items, from), at(list_.items, from + 1));
        std::rotate(at(figures_, to), at(figures_, from), at(figures_, from + 1));
    }
    endMoveRows();
    emit dataChanged(index(std::min(from, to), kNumber), index(std::max(from, to), kNumber), {Qt::DisplayRole});
    Changed();
}

void ItemsModel::ReplaceList(List list) {
    beginResetModel();
    list_ = std::move(list);
    Refigure();
    endResetModel();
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

}  // namespace tolvara::takeoff
