// The list's columns as one table: each column's title, unit, how its figures are
// written, how it is aligned, how a row gives its value, whether the totals add it
// up, and how it is edited. The window's table, the CSV/TSV/HTML writers, the
// workbook and the PDF all read it, so that a column is added in one place.
#pragma once

#include "core/takeoff/coating.h"
#include "core/takeoff/list.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::takeoff {

// How a column's values are written.
enum class Figure {
    kText,     // as it stands, left-aligned
    kOrdinal,  // 1, 2, 3, without separators
    kCount,    // lengths and pieces: at most 15 significant digits
    kKg,       // 3 decimals, as weights, metres and square metres are shown
    kYuan,     // 2 decimals
    kWhole,    // rounded to a whole number, as section factors are read
};

// One row of the list with what is worked out from it.
struct RowFigures {
    const Item& item;
    std::size_t number;                      // 1-based, as 序号 shows it
    double unitWeight;                       // kg/m of the row's material, of a whole piece (both angles of 2L50*5)
    double weight;                           // kg
    double amount;                           // 元
    double surface;                          // m², 0 when unknown
    const CoatingSystem* coating = nullptr;  // the row's own or the list's default; nullptr: not painted
    std::string pair_size{};                 // 规格 of members side by side ("2L50*5"), else empty
    std::string_view Size() const { return item.members > 1 ? std::string_view(pair_size) : item.size; }
};
RowFigures FiguresOf(const List& list, std::size_t index);

// A cell's value: the text of a text column, the number of any other.
struct Cell {
    std::string_view text;
    double number = 0;
    bool blank = false;    // a figure not known: shown and written as nothing
    bool implied = false;  // not the row's own value but the list's (its default coating)
};

// Which rows may have the column edited in place.
enum class Editing { kNever, kAlways, kHandMade };

// Whether the printed page shows the column: an A4 portrait page holds the list's
// figures and texts, not every reference figure (the files and the window have them
// all), and a column that no row fills only where one does.
enum class Printing { kAlways, kWhereFilled, kNever };

template <typename Row>
struct Column {
    std::string_view key;    // how code and tests name it: "length"
    std::string_view title;  // 长度
    std::string_view unit;   // mm; empty for none
    Figure figure;
    bool summed;        // the totals add it up
    bool yields;        // a long text that gives way first where the page is too narrow
    double excelWidth;  // in characters
    Cell (*cell)(const Row&);
    Editing editing = Editing::kNever;
    // The row after the typed text, or why it cannot take it.
    std::optional<std::string> (*edit)(const List&, std::string_view typed, Item& row) = nullptr;
    Printing printing = Printing::kAlways;
};

using ItemColumn = Column<RowFigures>;
using SummaryColumn = Column<SummaryRow>;

namespace columns {
constexpr Cell Text(std::string_view text) { return {text, 0}; }
constexpr Cell Number(double value) { return {{}, value}; }
constexpr Cell Blank() { return {{}, 0, true}; }
// A figure known where it is above 0.
constexpr Cell Known(double value, bool known) { return known ? Number(value) : Blank(); }
constexpr Cell Optional(std::optional<double> value) { return value ? Number(*value) : Blank(); }
// The row's coating system by name, implied where it follows the list's default;
// 不涂装 where the row has none of its own.
inline Cell Coating(const RowFigures& r) {
    if (r.item.coating == kNotPainted) return Text(kNotCoated);
    return {r.coating ? std::string_view(r.coating->name) : std::string_view(), 0, false,
            r.item.coating == kFollowsDefault};
}
// How the editable columns take a typed text (columns.cpp).
std::optional<std::string> EditKind(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditSize(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditMaterial(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditLength(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditPieces(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditUnitWeight(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditPrice(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditNote(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditMark(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditSurfacePerMetre(const List&, std::string_view typed, Item& row);
std::optional<std::string> EditCoating(const List&, std::string_view typed, Item& row);
std::optional<double> FourSided(const Item& row);   // F/V, m⁻¹
std::optional<double> ThreeSided(const Item& row);  // F/V under a slab, m⁻¹
}  // namespace columns

// The 明细 columns, in their order; the 汇总 columns below.
// clang-format off
inline constexpr auto kItemColumns = std::to_array<ItemColumn>({
    {"number", "序号", "", Figure::kOrdinal, false, false, 6,
     [](const RowFigures& r) { return columns::Number(static_cast<double>(r.number)); }},
    {"mark", "编号", "", Figure::kText, false, false, 10, [](const RowFigures& r) { return columns::Text(r.item.mark); },
     Editing::kAlways, columns::EditMark, Printing::kWhereFilled},
    {"kind", "类型", "", Figure::kText, false, true, 14, [](const RowFigures& r) { return columns::Text(r.item.kind); },
     Editing::kHandMade, columns::EditKind},
    {"size", "规格", "", Figure::kText, false, true, 14, [](const RowFigures& r) { return columns::Text(r.Size()); },
     Editing::kHandMade, columns::EditSize},
    {"standard", "标准", "", Figure::kText, false, true, 16, [](const RowFigures& r) { return columns::Text(r.item.standard); }},
    {"material", "材质", "", Figure::kText, false, false, 12, [](const RowFigures& r) { return columns::Text(r.item.material); },
     Editing::kAlways, columns::EditMaterial},
    {"length", "长度", "mm", Figure::kCount, false, false, 11,
     [](const RowFigures& r) { return columns::Number(r.item.length_mm); }, Editing::kAlways, columns::EditLength},
    {"pieces", "数量", "", Figure::kCount, true, false, 10, [](const RowFigures& r) { return columns::Number(r.item.pieces); },
     Editing::kAlways, columns::EditPieces},
    {"unit_weight", "单重", "kg/m", Figure::kKg, false, false, 12,
     [](const RowFigures& r) { return columns::Number(r.unitWeight); }, Editing::kHandMade, columns::EditUnitWeight},
    {"weight", "总重", "kg", Figure::kKg, true, false, 15, [](const RowFigures& r) { return columns::Number(r.weight); }},
    {"price", "单价", "元/t", Figure::kYuan, false, false, 13, [](const RowFigures& r) { return columns::Number(r.item.price); },
     Editing::kAlways, columns::EditPrice},
    {"amount", "金额", "元", Figure::kYuan, true, false, 15, [](const RowFigures& r) { return columns::Number(r.amount); }},
    {"surface_per_m", "每米面积", "m²/m", Figure::kKg, false, false, 12,
     [](const RowFigures& r) { return columns::Known(r.item.surface_per_m, r.item.surface_per_m > 0); },
     Editing::kHandMade, columns::EditSurfacePerMetre, Printing::kNever},
    {"surface", "表面积", "m²", Figure::kKg, true, false, 13,
     [](const RowFigures& r) { return columns::Known(r.surface, r.item.surface_per_m > 0); }},
    {"coating", "涂装", "", Figure::kText, false, true, 16, columns::Coating, Editing::kAlways, columns::EditCoating,
     Printing::kWhereFilled},
    {"factor4", "F/V 四面", "1/m", Figure::kWhole, false, false, 11,
     [](const RowFigures& r) { return columns::Optional(columns::FourSided(r.item)); }, Editing::kNever, nullptr, Printing::kNever},
    {"factor3", "F/V 三面", "1/m", Figure::kWhole, false, false, 11,
     [](const RowFigures& r) { return columns::Optional(columns::ThreeSided(r.item)); }, Editing::kNever, nullptr, Printing::kNever},
    {"note", "备注", "", Figure::kText, false, true, 24, [](const RowFigures& r) { return columns::Text(r.item.note); },
     Editing::kAlways, columns::EditNote},
});

inline constexpr auto kSummaryColumns = std::to_array<SummaryColumn>({
    {"kind", "类型", "", Figure::kText, false, true, 14, [](const SummaryRow& r) { return columns::Text(r.kind); }},
    {"size", "规格", "", Figure::kText, false, true, 14, [](const SummaryRow& r) { return columns::Text(r.size); }},
    {"material", "材质", "", Figure::kText, false, false, 12, [](const SummaryRow& r) { return columns::Text(r.material); }},
    {"length", "总长", "m", Figure::kKg, true, false, 13, [](const SummaryRow& r) { return columns::Number(r.length_m); }},
    {"pieces", "数量", "", Figure::kCount, true, false, 10, [](const SummaryRow& r) { return columns::Number(r.pieces); }},
    {"weight", "总重", "kg", Figure::kKg, true, false, 15, [](const SummaryRow& r) { return columns::Number(r.weight); }},
    {"amount", "金额", "元", Figure::kYuan, true, false, 15, [](const SummaryRow& r) { return columns::Number(r.amount); }},
    {"surface", "表面积", "m²", Figure::kKg, true, false, 13, [](const SummaryRow& r) { return columns::Number(r.surface); }},
});

// The grades' part of 汇总: a line per material grade, and the grand total.
inline constexpr auto kGradeColumns = std::to_array<Column<GradeRow>>({
    {"material", "材质", "", Figure::kText, false, false, 14, [](const GradeRow& r) { return columns::Text(r.material); }},
    {"length", "总长", "m", Figure::kKg, true, false, 13, [](const GradeRow& r) { return columns::Number(r.length_m); }},
    {"pieces", "数量", "", Figure::kCount, true, false, 10, [](const GradeRow& r) { return columns::Number(r.pieces); }},
    {"weight", "总重", "kg", Figure::kKg, true, false, 15, [](const GradeRow& r) { return columns::Number(r.weight); }},
    {"amount", "金额", "元", Figure::kYuan, true, false, 15, [](const GradeRow& r) { return columns::Number(r.amount); }},
});

// The coating part of 汇总: a line per coat of each system the rows take.
inline constexpr auto kCoatingColumns = std::to_array<Column<CoatingLine>>({
    {"system", "涂装体系", "", Figure::kText, false, true, 16, [](const CoatingLine& r) { return columns::Text(r.system); }},
    {"coat", "涂层", "", Figure::kText, false, true, 16, [](const CoatingLine& r) { return columns::Text(r.coat); }},
    {"area", "面积", "m²", Figure::kKg, false, false, 13, [](const CoatingLine& r) { return columns::Number(r.area); }},
    {"rate", "涂布率", "m²/L", Figure::kKg, false, false, 11,
     [](const CoatingLine& r) { return columns::Known(r.rate, r.kind == CoatKind::kPaint); }},
    {"litres", "用量", "L", Figure::kKg, false, false, 13,
     [](const CoatingLine& r) { return columns::Known(r.litres, r.kind == CoatKind::kPaint); }},
    {"kg", "用量", "kg", Figure::kKg, false, false, 13,
     [](const CoatingLine& r) { return columns::Known(r.kg, r.kind == CoatKind::kFire); }},
    {"money", "金额", "元", Figure::kYuan, true, false, 15, [](const CoatingLine& r) { return columns::Number(r.money); }},
});
// clang-format on

using ItemSumArray = std::array<double, kItemColumns.size()>;

// The index of the item column with that key, or -1.
constexpr int ItemColumnIndex(std::string_view key) {
    for (std::size_t c = 0; c < kItemColumns.size(); ++c)
        if (kItemColumns[c].key == key) return static_cast<int>(c);
    return -1;
}

// "长度(mm)"
template <typename Row>
std::string Heading(const Column<Row>& column) {
    std::string heading(column.title);
    if (!column.unit.empty()) heading.append("(").append(column.unit).append(")");
    return heading;
}

// For people: thousands separators ("12,345.678"); plain for files ("12345.678").
std::string Shown(Figure figure, double value);
std::string Plain(Figure figure, double value);

// The column's sums over the rows, 0 for a column not summed.
template <typename Row, std::size_t N, typename Rows>
std::array<double, N> Sums(const std::array<Column<Row>, N>& table, std::size_t count, const Rows& rowAt) {
    std::array<double, N> sums{};
    for (std::size_t r = 0; r < count; ++r) {
        const Row row = rowAt(r);
        for (std::size_t c = 0; c < N; ++c)
            if (table[c].summed) sums[c] += table[c].cell(row).number;
    }
    return sums;
}

// Each summed column's total over the list's rows, in row order; 0 elsewhere.
ItemSumArray ItemSums(const List& list);
std::array<double, kSummaryColumns.size()> SummarySums(std::span<const SummaryRow> rows);
std::array<double, kCoatingColumns.size()> CoatingSums(std::span<const CoatingLine> lines);

// The edited row, or why the cell keeps its value; a column or row that is not
// edited in place is refused.
std::optional<std::string> EditCell(const List& list, const Item& before, std::size_t column, std::string_view typed,
                                    Item& after);
bool IsEditable(const Item& row, std::size_t column);

}  // namespace tolvara::takeoff
