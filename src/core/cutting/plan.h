// A cutting plan: for each group the bars to cut and how, what is bought, what is
// left, and how far the plan can be from the best possible.
#pragma once

#include "core/cutting/problem.h"
#include "core/cutting/sheets.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

// Bars cut alike: `count` bars of `stock`, each cut into `cuts`.
struct Bars {
    Length stock = 0;
    bool offcut = false;          // taken from the offcuts on hand
    std::optional<double> price;  // 元 per bar, where known (offcuts: none)
    std::int64_t count = 0;
    std::vector<Length> cuts;       // from the bar's start, longest first
    std::vector<std::size_t> rows;  // the row (序号) each cut is for
    // What is left of each bar after its last cut, less the kerf that separates it:
    // kept as an offcut (余料) when at least the group's min_offcut, else scrap.
    Length offcut_kept = 0;
    Length scrap = 0;
    bool price_given = false;  // the price per bar is the user's, not the rows' 元/t
    // One piece as long as the bar: bought as that stock and used whole (整根), with
    // no trim and no kerf.
    bool Whole() const { return cuts.size() == 1 && cuts[0] == stock; }
    bool operator==(const Bars&) const = default;
};

// The leftover of a bar holding `cuts` (what it holds less the pieces and the kerfs
// between them; after the last cut one more kerf, unless nothing is left); nothing
// of a whole bar.
Length Leftover(const Group& group, Length stock, const std::vector<Length>& cuts);

struct GroupPlan {
    std::string kind, size, material;
    double unit_weight = 0;  // kg/m
    std::vector<std::size_t> rows;
    std::string error;  // nothing planned: why
    std::vector<std::string> notes;
    Marks marks;                // of its rows that have one
    Length kerf = 0, trim = 0;  // as cut (on the grid), for drawing the bars to scale

    Objective objective = Objective::kLength;
    std::vector<Bars> bars;
    Length stock_length = 0;   // bought: stock × count over the bars not from offcuts
    Length offcut_length = 0;  // taken from the offcuts on hand
    std::int64_t bars_bought = 0;
    std::int64_t patterns = 0;   // distinct ways of cutting
    Length offcuts_kept = 0;     // total of the kept offcuts
    std::optional<double> cost;  // 元, when every bar bought has a price

    // The objective's lower bound (tenths of mm bought, or 元 when the objective
    // is the cost), from the linear relaxation; optimal when the plan meets it.
    double lower_bound = 0;
    bool optimal = false;
    // First-fit decreasing on the longest stock: the baseline the plan never loses to.
    std::optional<Length> ffd_stock_length;
    std::optional<double> ffd_cost;
    std::int64_t ffd_bars = 0;

    double net_kg = 0;         // the rows' weights
    double purchase_kg = 0;    // stock_length × unit_weight
    double used_kg = 0;        // bought and taken from the offcuts on hand
    double waste_percent = 0;  // of the material used (bought and offcuts): not in a piece
};

struct PlanTotals {
    std::int64_t bars = 0;    // bought
    std::int64_t sheets = 0;  // of plate, bought
    double net_kg = 0, purchase_kg = 0, waste_percent = 0;
    std::optional<double> cost;  // 元, when every group has one
};

struct Plan {
    Settings settings;
    std::vector<GroupPlan> groups;             // as Groups::groups
    std::vector<PlateGroupPlan> plate_groups;  // as Groups::plates
    std::vector<NotCut> not_cut;
    // Steps whose solver ended abnormally, a line each ("group：why"): the search went
    // on without them, and the group's notes say so too.
    std::vector<std::string> failures;
    PlanTotals totals;
    bool cancelled = false;  // stopped by the user before the time was up
    bool time_up = false;    // some group was still searching when the time was up
    double seconds = 0;
};

// Every row the plan leaves out, with why, in row order: the rows not cut (a
// fraction of a piece, a plate without a width, a piece no bar holds) and every row
// of a group that could not be planned (stock that runs out, a plate larger than
// every sheet). The one list of warnings that the window, every export and the
// command line show.
std::vector<NotCut> NotPlanned(const Plan& plan);

// A line of the purchase order (采购单): bars of one stock length for one group, or
// sheets of one size for one plate group.
struct PurchaseRow {
    std::string kind, size, material;  // a plate group's size is its thickness: "-12"
    Length stock = 0;                  // the bar's length, the sheet's length
    Length width = 0;                  // the sheet's width; 0 for a bar
    std::int64_t bars = 0;             // bars, or sheets
    double kg = 0;
    std::optional<double> amount;  // 元, where the stock has a price
    std::string stock_text;        // "12000", "2000×8000": the stock as the order names it, in mm
    // 元 per bar or sheet, where the user gave it (not where it follows the rows' 元/t).
    std::optional<double> unit_price;
    bool Sheet() const { return width > 0; }
};

// The purchase order's subtotals by material grade, in the order the grades first
// come in it.
struct GradePurchase {
    std::string material;
    double kg = 0;
    std::optional<double> amount;  // 元, where every line of the grade has one
};
std::vector<GradePurchase> PurchaseGrades(const std::vector<PurchaseRow>& rows);
// Longest stock first (the largest sheet); the plan's bars group by group, then its
// sheets.
std::vector<PurchaseRow> PurchaseRows(const GroupPlan& group);
std::vector<PurchaseRow> PurchaseRows(const PlateGroupPlan& group);
std::vector<PurchaseRow> PurchaseRows(const Plan& plan);
// 采购单 as it is read: grade by grade (in the order the grades first come), each
// grade's lines, then its 小计 (the grade in material, its kg and 元 only), then the 合计.
struct PurchaseLine {
    enum class Kind { kItem, kSubtotal, kTotal } kind = Kind::kItem;
    PurchaseRow row;  // a subtotal's or the total's: kind "小计"/"合计", material, kg and amount
};
std::vector<PurchaseLine> PurchaseLines(const Plan& plan);
// "-12": a plate group's thickness as its 规格.
std::string ThicknessText(double thickness_mm);

// The group's objective: tenths of mm bought, or 元.
double ObjectiveValue(const GroupPlan& plan);
// The objective written in the plan's words: "36000 mm" or "¥ 1,234.00".
std::string ObjectiveText(Objective objective, double value);

// Fills in what follows from the bars: lengths, counts, weights, waste, cost,
// optimality against the bound already set, and the plan's totals.
void Summarize(const Group& group, GroupPlan& plan);
void SummarizeTotals(Plan& plan);

}  // namespace tolvara::cutting
