#include "core/takeoff/columns.h"

#include "core/sections/section.h"
#include "core/takeoff/format.h"
#include "core/takeoff/section_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvara::takeoff {

namespace {

// A whole cell as a number: blanks around and thousands separators allowed,
// nothing else after it; nothing for text or a value beyond the double range.
std::optional<double> CellNumber(std::string_view typed) {
    std::string plain;
    for (char c : typed)
        if (c != ',' && c != ' ' && c != '\t') plain += c;
    if (!plain.empty() && plain.front() == '+') plain.erase(0, 1);
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace

namespace columns {
namespace {

using Check = std::optional<std::string> (*)(double);

// A figure typed into a cell, checked as the file reader checks it.
std::optional<std::string> EditFigure(std::string_view typed, Check check, double& field, double scale = 1) {
    const auto value = CellNumber(typed);
    if (!value) return "“" + Trimmed(typed) + "”不是数字";
    const double stored = *value * scale;
    if (auto problem = check(stored)) return problem;
    field = stored;
    return std::nullopt;
}

}  // namespace

// A row typed by hand is what its 类型, 规格 and unit weight now name, or nothing known;
// its figures stay as typed.
namespace {
void IdentifyAgain(Item& row) { row.section = IdentityOfText(row.kind, row.size, row.unit_weight); }
}  // namespace

std::optional<std::string> EditKind(const List&, std::string_view typed, Item& row) {
    if (Trimmed(typed).empty()) return "类型不能为空";
    row.kind = Trimmed(typed);
    IdentifyAgain(row);
    return std::nullopt;
}

std::optional<std::string> EditSize(const List&, std::string_view typed, Item& row) {
    row.size = Trimmed(typed);
    IdentifyAgain(row);
    return std::nullopt;
}

// A row takes its new material's price unless it had its own.
std::optional<std::string> EditMaterial(const List& list, std::string_view typed, Item& row) {
    const Material* now = FindMaterial(list, typed);
    if (!now) return "材料表中没有“" + std::string(typed) + "”";
    if (const Material* old = FindMaterial(list, row.material); old && row.price == old->price) row.price = now->price;
    row.material = now->name;
    return std::nullopt;
}

std::optional<std::string> EditLength(const List&, std::string_view typed, Item& row) {
    return EditFigure(typed, CheckLength, row.length_mm);
}

std::optional<std::string> EditPieces(const List&, std::string_view typed, Item& row) {
    return EditFigure(typed, CheckPieces, row.pieces);
}

// What is typed is the row's own unit weight; the list keeps it for steel.
std::optional<std::string> EditUnitWeight(const List& list, std::string_view typed, Item& row) {
    auto problem = EditFigure(typed, CheckUnitWeight, row.unit_weight, kSteelDensity / DensityOf(list, row.material));
    if (!problem) IdentifyAgain(row);
    return problem;
}

std::optional<std::string> EditPrice(const List&, std::string_view typed, Item& row) {
    return EditFigure(typed, CheckPrice, row.price);
}

std::optional<std::string> EditMark(const List&, std::string_view typed, Item& row) {
    row.mark = std::string(Trimmed(typed));
    return std::nullopt;
}

std::optional<std::string> EditNote(const List&, std::string_view typed, Item& row) {
    row.note = std::string(typed);
    return std::nullopt;
}

// Left empty, the surface is unknown again.
std::optional<std::string> EditSurfacePerMetre(const List&, std::string_view typed, Item& row) {
    if (Trimmed(typed).empty()) {
        row.surface_per_m = 0;
        return std::nullopt;
    }
    return EditFigure(typed, CheckSurfacePerMetre, row.surface_per_m);
}

// A system's name, or the column's words: empty or 按清单默认 follows the list's default.
std::optional<std::string> EditCoating(const List& list, std::string_view typed, Item& row) {
    const std::string name = Trimmed(typed);
    if (name.empty() || name == kByDefault) {
        row.coating = kFollowsDefault;
    } else if (name == kNotCoated) {
        row.coating = kNotPainted;
    } else if (const int system = CoatingNamed(list, name); system >= 0) {
        row.coating = system;
    } else {
        return "涂装体系中没有“" + name + "”";
    }
    return std::nullopt;
}

std::optional<double> FourSided(const Item& row) { return sections::FourSidedFactor(row.surface_per_m, row.area_mm2); }

std::optional<double> ThreeSided(const Item& row) {
    return sections::ThreeSidedFactor(row.surface_per_m, row.area_mm2, row.top_face_mm);
}

}  // namespace columns

RowFigures FiguresOf(const List& list, std::size_t index) {
    const Item& item = list.items[index];
    const double density = DensityOf(list, item.material);
    const int system = SystemOf(list, item);
    return {item,
            index + 1,
            RealUnitWeight(item, density) * item.members,
            ItemWeight(item, density),
            ItemAmount(item, density),
            ItemSurface(item),
            system < 0 ? nullptr : &list.coatings[static_cast<std::size_t>(system)],
            item.members > 1 ? SizeText(item) : std::string()};
}

ItemSumArray ItemSums(const List& list) {
    return Sums(kItemColumns, list.items.size(), [&](std::size_t r) { return FiguresOf(list, r); });
}

std::array<double, kSummaryColumns.size()> SummarySums(std::span<const SummaryRow> rows) {
    return Sums(kSummaryColumns, rows.size(), [&](std::size_t r) { return rows[r]; });
}

std::array<double, kCoatingColumns.size()> CoatingSums(std::span<const CoatingLine> lines) {
    return Sums(kCoatingColumns, lines.size(), [&](std::size_t r) { return lines[r]; });
}

std::string Shown(Figure figure, double value) {
    switch (figure) {
    case Figure::kText: return {};
    case Figure::kOrdinal: return PlainCount(value);
    case Figure::kCount: return FormatCount(value);
    case Figure::kKg: return FormatKg(value);
    case Figure::kYuan: return FormatYuan(value);
    case Figure::kWhole: return FormatCount(std::nearbyint(value));
    }
    return {};
}

std::string Plain(Figure figure, double value) {
    switch (figure) {
    case Figure::kText: return {};
    case Figure::kOrdinal:
    case Figure::kCount: return PlainCount(value);
    case Figure::kKg: return PlainKg(value);
    case Figure::kYuan: return PlainYuan(value);
    case Figure::kWhole: return PlainCount(std::nearbyint(value));
    }
    return {};
}

bool IsEditable(const Item& row, std::size_t column) {
    if (column >= kItemColumns.size()) return false;
    switch (kItemColumns[column].editing) {
    case Editing::kNever: return false;
    case Editing::kAlways: return true;
    case Editing::kHandMade: return row.standard == kHandMade;
    }
    return false;
}

std::optional<std::string> EditCell(const List& list, const Item& before, std::size_t column, std::string_view typed,
                                    Item& after) {
    after = before;
    if (!IsEditable(before, column)) return "此列不能编辑";
    return kItemColumns[column].edit(list, typed, after);
}

}  // namespace tolvara::takeoff
