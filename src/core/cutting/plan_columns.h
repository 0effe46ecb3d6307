// The cutting plan's tables as columns, like the list's: the cutting list (下料单),
// one row per set of bars cut alike, the plates' layouts (板材排版), the purchase
// order (采购单) and the rows left out (未下料). The workbook, the CSV and the window
// read them.
#pragma once

#include "core/cutting/plan.h"
#include "core/takeoff/columns.h"

#include <array>
#include <string>

namespace tolvara::cutting {

// A set of bars cut alike, with its cuts and rows written out.
struct CutRow {
    const GroupPlan& group;
    const Bars& bars;
    std::string cuts;  // "5800+5800"
    std::string rows;  // "GL1 GL1 7": each cut's row by its mark, or its 序号
};
CutRow CutRowOf(const GroupPlan& group, const Bars& bars);

// A set of sheets cut alike, with its parts written out.
struct SheetRow {
    const PlateGroupPlan& group;
    const SheetLayout& sheet;
    std::string size;     // "2000×8000", width by length
    std::string parts;    // "400×300 ×4（第 4 项）+ 300×200（第 9 项）"
    std::string remnant;  // "1200×2600", or nothing
    double utilisation;   // % of the sheet in parts
};
SheetRow SheetRowOf(const PlateGroupPlan& group, const SheetLayout& sheet);

// clang-format off
inline constexpr auto kCutColumns = std::to_array<takeoff::Column<CutRow>>({
    {"kind", "类型", "", takeoff::Figure::kText, false, true, 14, [](const CutRow& r) { return takeoff::columns::Text(r.group.kind); }},
    {"size", "规格", "", takeoff::Figure::kText, false, true, 16, [](const CutRow& r) { return takeoff::columns::Text(r.group.size); }},
    {"material", "材质", "", takeoff::Figure::kText, false, false, 10, [](const CutRow& r) { return takeoff::columns::Text(r.group.material); }},
    {"stock", "定尺", "mm", takeoff::Figure::kCount, false, false, 10, [](const CutRow& r) { return takeoff::columns::Number(ToMm(r.bars.stock)); }},
    {"source", "来源", "", takeoff::Figure::kText, false, false, 6,
     [](const CutRow& r) { return takeoff::columns::Text(r.bars.offcut ? "余料" : "采购"); }},
    {"count", "根数", "", takeoff::Figure::kCount, true, false, 8,
     [](const CutRow& r) { return takeoff::columns::Number(static_cast<double>(r.bars.count)); }},
    {"cuts", "切法", "mm", takeoff::Figure::kText, false, true, 30, [](const CutRow& r) { return takeoff::columns::Text(r.cuts); }},
    {"rows", "编号/序号", "", takeoff::Figure::kText, false, true, 14, [](const CutRow& r) { return takeoff::columns::Text(r.rows); }},
    {"offcut", "余料", "mm", takeoff::Figure::kCount, false, false, 10,
     [](const CutRow& r) { return takeoff::columns::Number(ToMm(r.bars.offcut_kept)); }},
    {"scrap", "废料", "mm", takeoff::Figure::kCount, false, false, 10, [](const CutRow& r) { return takeoff::columns::Number(ToMm(r.bars.scrap)); }},
});

inline constexpr auto kPurchaseColumns = std::to_array<takeoff::Column<PurchaseRow>>({
    {"kind", "类型", "", takeoff::Figure::kText, false, true, 14, [](const PurchaseRow& r) { return takeoff::columns::Text(r.kind); }},
    {"size", "规格", "", takeoff::Figure::kText, false, true, 16, [](const PurchaseRow& r) { return takeoff::columns::Text(r.size); }},
    {"material", "材质", "", takeoff::Figure::kText, false, false, 10, [](const PurchaseRow& r) { return takeoff::columns::Text(r.material); }},
    {"stock", "定尺/板幅", "mm", takeoff::Figure::kText, false, false, 14, [](const PurchaseRow& r) { return takeoff::columns::Text(r.stock_text); }},
    {"count", "数量", "", takeoff::Figure::kCount, true, false, 8,
     [](const PurchaseRow& r) { return takeoff::columns::Number(static_cast<double>(r.bars)); }},
    {"unit", "单位", "", takeoff::Figure::kText, false, false, 6,
     [](const PurchaseRow& r) { return takeoff::columns::Text(r.Sheet() ? "张" : "根"); }},
    {"kg", "采购重量", "kg", takeoff::Figure::kKg, true, false, 14, [](const PurchaseRow& r) { return takeoff::columns::Number(r.kg); }},
    // Per bar or sheet (its 单位), only where the user priced it so.
    {"unit_price", "单价", "元", takeoff::Figure::kYuan, false, false, 12,
     [](const PurchaseRow& r) { return takeoff::columns::Optional(r.unit_price); }},
    // Without a price the amount is left empty, and counts as nothing in the 合计.
    {"amount", "金额", "元", takeoff::Figure::kYuan, true, false, 14,
     [](const PurchaseRow& r) { return takeoff::columns::Optional(r.amount); }},
});

// The plates' layouts (板材排版), a line per set of sheets cut alike.
inline constexpr auto kSheetColumns = std::to_array<takeoff::Column<SheetRow>>({
    {"kind", "类型", "", takeoff::Figure::kText, false, true, 10, [](const SheetRow& r) { return takeoff::columns::Text(r.group.kind); }},
    {"thickness", "厚度", "mm", takeoff::Figure::kCount, false, false, 8, [](const SheetRow& r) { return takeoff::columns::Number(r.group.thickness_mm); }},
    {"material", "材质", "", takeoff::Figure::kText, false, false, 10, [](const SheetRow& r) { return takeoff::columns::Text(r.group.material); }},
    {"sheet", "板幅", "mm", takeoff::Figure::kText, false, false, 14, [](const SheetRow& r) { return takeoff::columns::Text(r.size); }},
    {"source", "来源", "", takeoff::Figure::kText, false, false, 6,
     [](const SheetRow& r) { return takeoff::columns::Text(r.sheet.offcut ? "余料" : "采购"); }},
    {"count", "张数", "", takeoff::Figure::kCount, true, false, 8,
     [](const SheetRow& r) { return takeoff::columns::Number(static_cast<double>(r.sheet.count)); }},
    {"parts", "零件", "mm", takeoff::Figure::kText, false, true, 40, [](const SheetRow& r) { return takeoff::columns::Text(r.parts); }},
    {"utilisation", "利用率", "%", takeoff::Figure::kYuan, false, false, 9, [](const SheetRow& r) { return takeoff::columns::Number(r.utilisation); }},
    {"remnant", "余料", "mm", takeoff::Figure::kText, false, false, 12, [](const SheetRow& r) { return takeoff::columns::Text(r.remnant); }},
});

// The purchase order's subtotals by grade.
inline constexpr auto kPurchaseGradeColumns = std::to_array<takeoff::Column<GradePurchase>>({
    {"material", "材质", "", takeoff::Figure::kText, false, false, 14, [](const GradePurchase& r) { return takeoff::columns::Text(r.material); }},
    {"kg", "采购重量", "kg", takeoff::Figure::kKg, true, false, 14, [](const GradePurchase& r) { return takeoff::columns::Number(r.kg); }},
    {"amount", "金额", "元", takeoff::Figure::kYuan, true, false, 14,
     [](const GradePurchase& r) { return takeoff::columns::Optional(r.amount); }},
});

// The rows the plan leaves out (NotPlanned), and why.
inline constexpr auto kNotCutColumns = std::to_array<takeoff::Column<NotCut>>({
    {"row", "序号", "", takeoff::Figure::kOrdinal, false, false, 6,
     [](const NotCut& r) { return takeoff::columns::Number(static_cast<double>(r.row)); }},
    {"kind", "类型", "", takeoff::Figure::kText, false, true, 14, [](const NotCut& r) { return takeoff::columns::Text(r.kind); }},
    {"size", "规格", "", takeoff::Figure::kText, false, true, 16, [](const NotCut& r) { return takeoff::columns::Text(r.size); }},
    {"reason", "原因", "", takeoff::Figure::kText, false, true, 60, [](const NotCut& r) { return takeoff::columns::Text(r.reason); }},
});
// clang-format on

}  // namespace tolvara::cutting
