// The plan as text: the JSON document of the command line (docs/cutting.md), a
// readable plan for standard output, and CSV for spreadsheets.
#pragma once

#include "core/cutting/plan.h"

#include <string>

namespace tolvara::cutting {

// {"format": "tolvara-cutting-plan", "version": 1, "settings": …, "groups": […],
//  "not_cut": […], "totals": {…}}, one line, UTF-8, ending in a newline.
std::string PlanJson(const Plan& plan);

// For people: each group with what to buy, its ways of cutting, weights, waste
// and how far it can be from the best; then the rows not cut and the totals.
std::string PlanText(const Plan& plan);

// UTF-8 with a byte order mark, CRLF, RFC 4180 quoting, texts guarded against
// formulas: the cutting list (下料单), one row per set of bars cut alike; an empty
// line; the purchase order (采购单) with its totals; and the rows not cut.
std::string PlanCsv(const Plan& plan);

// Pieces of the writers that windows and pages show too:
// "2、7" (等 N 项 after eight of many), the rows of a group;
std::string RowsText(const std::vector<std::size_t>& rows);
// "5800 ×2（第 2 项）+ 3000（第 7 项）", the cuts of a bar;
std::string CutsText(const Bars& bars);
// "最优（下界 36000 mm）" or "距最优至多 6000 mm（下界 …）".
std::string GapText(const GroupPlan& group);

inline constexpr std::string_view kPlanFormat = "tolvara-cutting-plan";
inline constexpr int kPlanVersion = 1;

}  // namespace tolvara::cutting
