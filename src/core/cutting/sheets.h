// How the plates of a group are cut from sheets: layouts (sheets cut alike, with
// the place of every part), the group's plan with its figures and its bound, the
// one check of a plan against its problem, the baseline every plan is measured
// against (shelves, first fit, on the cheapest sheet) and the free rectangles of a
// layout (what is left, and the remnant kept).
#pragma once

#include "core/cutting/plates.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

// A part on its sheet: [x, x + along] × [y, y + across], from the sheet's corner,
// x along the sheet's length; turned, its width lies along the sheet.
struct Placement {
    std::size_t part = 0;  // index into the group's parts
    Length x = 0, y = 0;
    bool turned = false;
    std::size_t row = 0;  // the 序号 it is cut for
    bool operator==(const Placement&) const = default;
};

// A rectangle on a sheet: the remnant kept, a free space.
struct Rect {
    Length x = 0, y = 0, length = 0, width = 0;  // length along the sheet
    bool operator==(const Rect&) const = default;
};

// Sheets cut alike.
struct SheetLayout {
    Length length = 0, width = 0;  // the sheet
    bool offcut = false;           // an offcut plate on hand
    std::optional<double> price;   // 元 a sheet, where known (offcuts: none)
    std::int64_t count = 0;
    std::vector<Placement> parts;
    // The largest empty rectangle of at least 500 × 500 mm, kept as 余料.
    std::optional<Rect> remnant;
    bool price_given = false;  // the price per sheet is the user's, not the rows' 元/t
    bool operator==(const SheetLayout&) const = default;
};

inline constexpr Length kLeastRemnant = 500 * kUnitsPerMm;

struct PlateGroupPlan {
    std::string kind;
    double thickness_mm = 0;
    std::string material;
    double unit_weight = 0;  // kg/m²
    std::vector<std::size_t> rows;
    std::string error;
    std::vector<std::string> notes;
    Marks marks;  // of its rows that have one
    Length kerf = 0, margin = 0;
    PlateMode mode = PlateMode::kCnc;
    Objective objective = Objective::kLength;
    std::vector<PlatePart> parts;  // the group's, that the placements name
    std::vector<SheetLayout> sheets;

    double area_bought = 0;  // tenths of mm squared, over the sheets bought
    double offcut_area = 0;  // of the offcut plates on hand used
    std::int64_t sheets_bought = 0;
    std::optional<double> cost;  // 元, when every sheet bought has a price
    // The objective's lower bound (area bought, or 元), optimal when the plan meets it.
    double lower_bound = 0;
    bool optimal = false;
    std::optional<double> baseline_area, baseline_cost;  // shelves on the cheapest sheet
    double net_kg = 0, purchase_kg = 0, waste_percent = 0;
};

// Tenths of mm squared in a square metre.
inline constexpr double kAreaPerSquareMetre = 1e8;

// Along and across the sheet, as placed.
Length Along(const PlateGroup& g, const Placement& p);
Length Across(const PlateGroup& g, const Placement& p);
Length Along(const PlateGroupPlan& g, const Placement& p);
Length Across(const PlateGroupPlan& g, const Placement& p);

// The rectangle a placed part takes of its sheet's usable rectangle: the part itself,
// or, where it runs to the sheet's edges and lies where they put it (a part as wide as
// the sheet at y = 0, the sheet whole at its corner), the part of it within the margin.
Rect Occupied(const PlateGroup& g, const SheetLayout& sheet, const Placement& p);
// A sheet that is one part as large as it: bought and used whole (整张), not cut.
bool WholeSheet(const PlateGroupPlan& g, const SheetLayout& sheet);

// The free rectangles of a layout (maximal, in the usable rectangle, at least a kerf
// from every part), and the largest of them of at least 500 × 500 mm.
std::vector<Rect> FreeRectangles(const PlateGroup& g, const SheetLayout& sheet);
// Free space less a used rectangle, as maximal rectangles: each free rectangle split
// around it, and only those no other one contains kept.
std::vector<Rect> SubtractFree(std::vector<Rect> free, const Rect& used);
std::optional<Rect> Remnant(const PlateGroup& g, const SheetLayout& sheet);

// The objective of a plan: area bought (tenths of mm squared), or 元.
double ObjectiveValue(const PlateGroupPlan& plan);
std::string PlateObjectiveText(Objective objective, double value);  // "32.000 m²" or "¥ 1,234.00"

// Fills in the figures that follow from the layouts and the bound already set.
void Summarize(const PlateGroup& group, PlateGroupPlan& plan);

// Shelves across the sheet, filled first fit with the parts widest first, each sheet
// the offcut on hand that holds the part, else the cheapest sheet per area that does:
// edge to edge in three stages, so it serves both ways of cutting. Nothing when the
// sheets on hand run out.
std::optional<std::vector<SheetLayout>> ShelfLayouts(const PlateGroup& group);
PlateGroupPlan ShelfPlan(const PlateGroup& group);

// Whether the parts on a sheet can be cut apart by straight cuts from edge to edge
// in at most three stages, each part's piece then trimmed to it.
bool ThreeStageGuillotine(const PlateGroup& g, const SheetLayout& sheet);

// What is wrong with the plan, one message each: a part outside its sheet's usable
// rectangle (save where it runs to the sheet's edges), two parts closer than the kerf, a turn the part may not take, a layout
// the shear cannot cut, a row with more or fewer parts than it asks, more sheets than
// on hand, figures that do not follow from the layouts.
std::vector<std::string> CheckPlateGroup(const PlateGroup& group, const PlateGroupPlan& plan);

}  // namespace tolvara::cutting

namespace tolvara::cutting {

// Layouts whose placements name their part but not yet their row, given the rows:
// each part's pieces are taken from its rows in order, and sheets alike are split
// where their rows differ.
std::vector<SheetLayout> WithRows(const PlateGroup& group, const std::vector<SheetLayout>& layouts);

}  // namespace tolvara::cutting
