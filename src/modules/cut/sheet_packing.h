// Filling one sheet with parts: the placements the pricing and the heuristics of
// plate nesting build on. 数控切割 by maximal rectangles (each part where it leaves the
// least of its free rectangle's shorter side, in either way it may lie); 剪板 by
// shelves across the sheet (edge to edge in three stages). Parts in the order given,
// each as many times as wanted and room allows.
#pragma once

#include "core/cutting/sheets.h"

#include <cstdint>
#include <vector>

namespace tolvara::modules::cut {

using cutting::Placement;
using cutting::PlateGroup;
using cutting::SheetStock;

struct Want {
    std::size_t part = 0;
    std::int64_t most = 0;
};

// The placements on one sheet of the stock (rows not set), parts tried in `order`.
std::vector<Placement> FillSheet(const PlateGroup& g, const SheetStock& sheet, const std::vector<Want>& order);

// Footprint area of a part (the part and a kerf along two sides, within the usable
// rectangle: less where it runs to a mill sheet's edges), on a sheet in the way it
// takes least there, and the least over the group's sheets; and of a sheet's usable
// rectangle grown by a kerf: no layout puts more footprint on a sheet than it has.
// Each is worked out anew (the least, over every sheet): orders that compare them
// keep a table.
double Footprint(const PlateGroup& g, const SheetStock& sheet, std::size_t part);
double Footprint(const PlateGroup& g, std::size_t part);
double Room(const PlateGroup& g, const SheetStock& sheet);

// Whether the part fits the sheet at all, in either way it may lie.
bool FitsSheet(const PlateGroup& g, const SheetStock& sheet, std::size_t part);

}  // namespace tolvara::modules::cut
