// The plan as text: the JSON document of the command line (docs/cutting.md), a
// readable plan for standard output, and CSV for spreadsheets.
#pragma once

#include "core/cutting/plan.h"

#include <string>

namespace tolvara::cutting {

// {"format": "tolvara-cutting-plan", "version": 1, "settings": …, "groups": […],
//  "not_cut": […], "totals": {…}, "complete": …, "cancelled": …}, one line, UTF-8,
// ending in a newline. not_cut is every row the plan leaves out (NotPlanned).
std::string PlanJson(const Plan& plan);

// For people: each group with what to buy, its ways of cutting, weights, waste
// and how far it can be from the best; then the rows not cut and the totals.
std::string PlanText(const Plan& plan);

// UTF-8 with a byte order mark, CRLF, RFC 4180 quoting, texts guarded against
// formulas: the cutting list (下料单), one row per set of bars cut alike; the plates'
// layouts (板材排版); the purchase order (采购单) with its totals; and the rows not
// cut (未下料), each after an empty line.
// The tables are those of the workbook (plan_columns.h).
std::string PlanCsv(const Plan& plan);
// 采购单 alone, for purchasing: its lines and the grades' subtotals, as in PlanCsv.
std::string PurchaseCsv(const Plan& plan);

// Pieces of the writers that windows and pages show too:
// "第 2、7 项" (等 N 项 after eight of many), the rows of a group;
std::string RowsText(const std::vector<std::size_t>& rows);
// "热轧H型钢 HN400*200*8*13 Q235B（第 2、7 项）", a group's heading;
std::string GroupHeading(const GroupPlan& group);
// "第 2 项", or the row's mark ("GL1") where it has one: a piece as the texts name it;
std::string PieceText(const Marks& marks, std::size_t row);
// "5800 ×2（GL1）+ 3000（第 7 项）", the cuts of a bar;
std::string CutsText(const GroupPlan& group, const Bars& bars);
// "最优（下界 36000 mm）" or "距最优至多 6000 mm（下界 …）".
std::string GapText(const GroupPlan& group);
// "净重 1,234.500 kg，采购 1,300.000 kg，损耗 5.03%，金额 ¥ 5,000.00", a group's weights;
std::string GroupFiguresText(const GroupPlan& group);
// "买入 12 根，净重 1,234.500 kg，采购 1,300.000 kg，损耗 5.03%，金额 ¥ 5,000.00", the plan's totals.
std::string TotalsText(const Plan& plan);
// "第 3 项 热轧H型钢 HN400*200（件数 2.5 不是整数）", a row left out and why.
std::string NotPlannedText(const NotCut& row);

// The same for a plate group: "钢板 -12 Q355B（第 4、9 项）", its weights and
// utilisation, how far from the best, a set of sheets ("2,000 × 8,000 mm × 2 张") and
// the parts on one ("400×300 ×4（第 4 项）+ …", or "整张，不切（GL1）": the part is the sheet).
std::string PlateGroupHeading(const PlateGroupPlan& group);
std::string PlateFiguresText(const PlateGroupPlan& group);
std::string PlateGapText(const PlateGroupPlan& group);
std::string SheetLabel(const SheetLayout& sheet);
std::string SheetPartsText(const PlateGroupPlan& group, const SheetLayout& sheet);
// Of the sheets' area, the share that the parts cover, in %.
double Utilisation(const PlateGroupPlan& group, const SheetLayout& sheet);

inline constexpr std::string_view kPlanFormat = "tolvara-cutting-plan";
inline constexpr int kPlanVersion = 1;

}  // namespace tolvara::cutting
