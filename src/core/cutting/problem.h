// The cutting problem of a list: its rows grouped by section, each group with the
// pieces to cut, the stock to cut them from and the saw's rules, every length an
// exact whole number of tenths of a millimetre.
//
// Rows of one section and material are cut together, whichever way they came into
// the list (the calculator's 等边角钢 50*4 and a typed L50*4 are one group); rows the
// program cannot identify are grouped by their kind and size. Plates (钢板, 花纹钢板)
// and welded H (its flanges and web) are nested on sheets, grouped by kind,
// thickness and material (plates.h). Rows whose count is not a whole number are not
// pieces, a row whose pieces no bar holds cannot be cut, and a plate without a
// width cannot be nested; each is listed as not cut, with the reason, and the rest of
// its group is planned.
//
// Lengths off the 0.1 mm grid are moved to it in the direction that keeps every
// plan cuttable, and the group says so in its notes: pieces, kerf, trim and the
// shortest kept offcut round up; stock and offcuts on hand round down.
#pragma once

#include "core/cutting/plates.h"
#include "core/cutting/units.h"
#include "core/takeoff/list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

// Pieces of one length in a group, from one or more rows.
struct Piece {
    Length length = 0;
    std::int64_t count = 0;
    std::vector<RowPieces> rows;  // in row order
    bool operator==(const Piece&) const = default;
};

struct Stock {
    Length length = 0;
    std::optional<std::int64_t> on_hand;  // at most this many
    std::optional<double> price;          // 元 per bar: given, or from the rows' 元/t
    bool offcut = false;                  // on hand from earlier work: free
    bool price_given = false;             // the price per bar is the user's, not the rows' 元/t
    bool operator==(const Stock&) const = default;
};

struct Group {
    std::string kind, size, material;            // the section as today's catalogue names it, or as its rows do
    std::optional<sections::SectionId> section;  // nothing: rows the program does not know, grouped by text
    double unit_weight = 0;                      // kg/m of the material; the heaviest of the rows
    double price_per_tonne = 0;                  // 元/t; the highest of the rows
    double net_kg = 0;                           // the rows' own weights, summed
    std::vector<std::size_t> rows;               // 序号, ascending
    std::vector<Piece> pieces;                   // distinct lengths, longest first
    std::vector<Stock> stock;                    // to buy, longest first
    std::vector<Stock> offcuts;                  // on hand, longest first
    Length kerf = 0, trim = 0, min_offcut = 0;
    Objective objective = Objective::kLength;
    std::vector<std::string> notes;  // lengths moved to the grid, prices missing
    std::string error;               // when set, nothing is planned for the group
    Marks marks;                     // of its rows that have one
    bool operator==(const Group&) const = default;
};

struct Groups {
    Settings settings;
    std::vector<Group> groups;  // in the order of the list's summary
    std::vector<NotCut> not_cut;
    std::vector<PlateGroup> plates;  // the plates, nested on sheets (plates.h)
};

// The groups of a list under the settings, which must pass takeoff::CheckCuttingSettings.
Groups FromList(const takeoff::List& list, const Settings& settings);

// What a bar of this stock holds: its length less the trim at both ends.
inline Length Usable(const Group& group, const Stock& stock) { return stock.length - 2 * group.trim; }

}  // namespace tolvara::cutting
