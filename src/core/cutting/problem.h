// The cutting problem of a list: its rows grouped by section, each group with the
// pieces to cut, the stock to cut them from and the saw's rules, every length an
// exact whole number of tenths of a millimetre.
//
// Rows of the same kind, size and material are cut together. Plates (a kind that
// ends in 板: 钢板, 花纹板, …) are cut by area, and rows whose count is not a whole
// number are not pieces; both are listed as not cut, with the reason.
//
// Lengths off the 0.1 mm grid are moved to it in the direction that keeps every
// plan cuttable, and the group says so in its notes: pieces, kerf, trim and the
// shortest kept offcut round up; stock and offcuts on hand round down.
#pragma once

#include "core/takeoff/cutting_settings.h"
#include "core/takeoff/list.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::cutting {

// The list keeps how its sections are cut as data of its own; the planner reads it.
using Settings = takeoff::CuttingSettings;
using StockLength = takeoff::StockLength;
using Offcut = takeoff::Offcut;
using GroupSettings = takeoff::GroupCutting;

// Tenths of a millimetre.
using Length = std::int64_t;
inline constexpr Length kUnitsPerMm = 10;

// The length in mm exactly on the grid, or nothing.
std::optional<Length> OnGrid(double mm);
// The shortest length on the grid at least / at most mm (mm finite, >= 0).
Length GridUp(double mm);
Length GridDown(double mm);
inline double ToMm(Length length) { return static_cast<double>(length) / kUnitsPerMm; }
// "1234.5", "6000": as a length is written everywhere.
std::string MmText(Length length);

// More pieces than this in one group are refused: every sum of lengths in a plan
// then stays far inside 64 bits.
inline constexpr std::int64_t kMaxGroupPieces = 1'000'000'000'000;

// Pieces of one row.
struct RowPieces {
    std::size_t row = 0;  // 序号: 1-based position in the list
    std::int64_t pieces = 0;
    bool operator==(const RowPieces&) const = default;
};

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
    bool operator==(const Stock&) const = default;
};

enum class Objective {
    kLength,  // least total length bought
    kCost,    // least amount paid: a price per bar was given for this group's stock
};

struct Group {
    std::string kind, size, material;
    double unit_weight = 0;         // kg/m of the material; the heaviest of the rows
    double price_per_tonne = 0;     // 元/t; the highest of the rows
    double net_kg = 0;              // the rows' own weights, summed
    std::vector<std::size_t> rows;  // 序号, ascending
    std::vector<Piece> pieces;      // distinct lengths, longest first
    std::vector<Stock> stock;       // to buy, longest first
    std::vector<Stock> offcuts;     // on hand, longest first
    Length kerf = 0, trim = 0, min_offcut = 0;
    Objective objective = Objective::kLength;
    std::vector<std::string> notes;  // lengths moved to the grid, prices missing
    std::string error;               // when set, nothing is planned for the group
    bool operator==(const Group&) const = default;
};

struct NotCut {
    std::size_t row = 0;
    std::string reason;
    bool operator==(const NotCut&) const = default;
};

struct Groups {
    Settings settings;
    std::vector<Group> groups;  // in the order of the list's summary
    std::vector<NotCut> not_cut;
};

// Whether a kind is cut by area: its name ends in 板.
bool IsPlateKind(std::string_view kind);

// The groups of a list under the settings, which must pass takeoff::CheckCuttingSettings.
Groups FromList(const takeoff::List& list, const Settings& settings);

// What a bar of this stock holds: its length less the trim at both ends.
inline Length Usable(const Group& group, const Stock& stock) { return stock.length - 2 * group.trim; }

}  // namespace tolvara::cutting
