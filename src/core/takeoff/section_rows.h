// What a row knows of its section beyond the weight: which section it is (its
// identity), the surface per metre, the cross-section and the face a slab covers.
// Rows of quick entry take them from the section they were weighed as; rows of the
// calculator and of the H-beam worksheet carry their size as those windows write it,
// and the section is found again from that text where it tells the section whole.
// Where it does not (a light channel, whose table gives no flange), the row has no
// identity and its surface stays unknown: never a guess.
#pragma once

#include "core/sections/identity.h"
#include "core/sections/section.h"
#include "core/takeoff/list.h"

#include <optional>
#include <string_view>

namespace tolvara::takeoff {

// The section's surface per metre, area and top face, into the row; one out of its range
// (list.h, RangeProblem) is left unknown (0).
void TakeFaces(Item& row, const sections::Section& section);
// Its faces and its identity: what a row learns from the section it was weighed as.
void TakeSection(Item& row, const sections::Section& section);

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

// The section a row's 类型 and 规格 name, as the calculator, the worksheet or quick
// entry wrote them, where the unit weight agrees: the calculator's as CalculatorSection
// finds it; the worksheet's plates, their welds added where its size counts them; a
// size as quick entry reads it ("L50*4", the size alone; a plate's with its length as
// the third number, "-20*400*400") under its family's type or one of its names
// ("热轧等边角钢", "角钢"), within 3 percent of today's weight. A unit weight of 0 (a
// row typed by hand, its weight not yet given) is not compared.
std::optional<sections::Section> SectionOfText(std::string_view kind, std::string_view size, double unitWeight);
std::optional<sections::SectionId> IdentityOfText(std::string_view kind, std::string_view size, double unitWeight);

// The length a plate's 规格 gives as its third number ("-20*400*400", "PL16*300*520"),
// as quick entry reads it; nothing where the size gives none.
std::optional<double> LengthOfText(std::string_view size);

}  // namespace tolvara::takeoff
