// The plates of a list as a nesting problem: every plate row (钢板 and 花纹钢板, and
// the flanges and web of every welded H) as rectangular parts, grouped by kind,
// thickness and material, each group with the sheets to buy, the offcut plates on
// hand, the kerf, the margin and the way it is cut; every length an exact whole
// number of tenths of a millimetre, as the bars' (problem.h).
//
// A sheet W × L (W across the rolling, L along it) holds parts within its usable
// rectangle (L − 2·margin) × (W − 2·margin); a part l × w occupies [x, x + l] ×
// [y, y + w] there, x along the sheet's length, and two parts are at least the kerf
// apart. A part may turn by 90° unless its row's note says 不可旋转 or the settings
// forbid it. A mill sheet's rolled edges are a part's own where it is as wide as the
// sheet (it runs the full width: no margin on those two sides), and a part as large
// as the sheet is that sheet, whole (整张: no margin, no kerf).
#pragma once

#include "core/cutting/units.h"
#include "core/takeoff/list.h"
#include "core/takeoff/plate_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

using PlateMode = takeoff::PlateMode;

// Parts of one size from one or more rows.
struct PlatePart {
    Length length = 0, width = 0;  // along the part's own length, across it
    std::int64_t count = 0;
    bool turn = true;             // may be placed turned by 90°
    std::vector<RowPieces> rows;  // in row order; a welded H row gives two flanges and one web per piece
    bool operator==(const PlatePart&) const = default;
};

struct SheetStock {
    Length length = 0, width = 0;
    std::optional<std::int64_t> on_hand;
    std::optional<double> price;  // 元 per sheet: given, or from the rows' 元/t by weight
    bool offcut = false;          // on hand from earlier work: free
    bool price_given = false;     // the price per sheet is the user's, not the rows' 元/t
    bool operator==(const SheetStock&) const = default;
};

struct PlateGroup {
    std::string kind;  // 钢板 or 花纹钢板
    double thickness_mm = 0;
    std::string material;
    double unit_weight = 0;           // kg/m² of the material; the heaviest of the rows
    double price_per_tonne = 0;       // 元/t; the highest of the rows
    double net_kg = 0;                // the parts' own weights
    std::vector<std::size_t> rows;    // 序号, ascending
    std::vector<PlatePart> parts;     // distinct sizes, the largest first
    std::vector<SheetStock> sheets;   // to buy, the largest first
    std::vector<SheetStock> offcuts;  // on hand, the largest first
    Length kerf = 0, margin = 0;
    PlateMode mode = PlateMode::kCnc;
    Objective objective = Objective::kLength;  // kLength here: the least sheet area bought
    std::vector<std::string> notes;
    std::string error;  // when set, nothing is planned for the group
    Marks marks;        // of its rows that have one
    bool operator==(const PlateGroup&) const = default;
};

// The usable rectangle of a sheet, and a part's footprint in it (the part and one
// kerf along each of its two far sides): footprints that do not overlap inside the
// usable rectangle grown by one kerf are parts at least a kerf apart inside it.
inline Length UsableLength(const PlateGroup& g, const SheetStock& s) { return s.length - 2 * g.margin; }
inline Length UsableWidth(const PlateGroup& g, const SheetStock& s) { return s.width - 2 * g.margin; }

// How a part lying along × across a sheet takes it: within the margin, across its full
// width (a mill sheet as wide as the part), or whole (as large as the part). The
// layouts are built in the usable rectangle, where a part that runs to the sheet's
// edges takes the usable width (and length): `along` and `across` are its extent there.
enum class Edges { kInside, kFullWidth, kWhole };
struct Lying {
    Length along = 0, across = 0;
    Edges edges = Edges::kInside;
};
Lying LieOn(const PlateGroup& g, Length sheetLength, Length sheetWidth, bool offcut, Length along, Length across);
inline Lying LieOn(const PlateGroup& g, const SheetStock& s, const PlatePart& p, bool turned) {
    return LieOn(g, s.length, s.width, s.offcut, turned ? p.width : p.length, turned ? p.length : p.width);
}
// Whether the part fits the sheet lying so, or in either way it may lie.
bool Fits(const PlateGroup& g, const SheetStock& s, const Lying& lying);
bool Fits(const PlateGroup& g, const SheetStock& s, const PlatePart& p);

// Whether a kind's row is a plate to nest (钢板, 花纹钢板 and the families they are).
bool IsPlateRow(const takeoff::Item& item);
// Whether a row is a welded H, bought as plates.
bool IsWeldedHRow(const takeoff::Item& item);

// The plate groups of a list, and the plate rows that cannot be nested, with why.
struct PlateProblem {
    std::vector<PlateGroup> groups;
    std::vector<NotCut> not_cut;
};
PlateProblem PlatesFromList(const takeoff::List& list, const Settings& settings);

// "2,000 × 8,000", a sheet or part size as plans write it.
std::string SizeText(Length a, Length b);

}  // namespace tolvara::cutting
