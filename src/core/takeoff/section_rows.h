// What a row knows of its section beyond the weight: the surface per metre, the
// cross-section and the face a slab covers. Rows of quick entry take them from the
// section they were weighed as; rows of the calculator and of the H-beam worksheet
// carry their size as those windows write it, and the section is found again from
// that text where it tells the section whole. Where it does not (a light channel,
// whose table gives no flange), the row's surface stays unknown: never a guess.
#pragma once

#include "core/sections/section.h"
#include "core/takeoff/list.h"

#include <optional>
#include <string_view>

namespace tolvara::takeoff {

// The section's surface per metre, area and top face, into the row.
void TakeFaces(Item& row, const sections::Section& section);

// The calculator's row by its 类型 and 规格 as the panel shows them, and the unit
// weight that goes in. A catalogue size of the old tables is found in the current
// standard's table by its dimensions (its printed surface, its radii); a size the
// formulas weigh is taken apart and weighed again. Nothing unless the weight the
// section gives agrees with the row's, so that a panel line left from another kind
// of section cannot give a wrong surface.
std::optional<sections::Section> CalculatorSection(std::string_view kind, std::string_view size, double unitWeight);

// The worksheet's beam, "H400*200*8*13" or "H400*200*8*13 焊脚8", with the web and flange
// thickness its analysis used: the welded H of those plates (its welds not counted).
std::optional<sections::Section> WorksheetSection(std::string_view size, double web, double flange);

}  // namespace tolvara::takeoff
