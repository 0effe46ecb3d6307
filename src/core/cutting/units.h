// What the bars' and the plates' problems share: the settings the list keeps, lengths
// on an exact grid of tenths of a millimetre, the rows' pieces, the objective, and the
// rows not cut.
#pragma once

#include "core/takeoff/cutting_settings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

enum class Objective {
    kLength,  // least total length bought
    kCost,    // least amount paid: a price per bar was given for this group's stock
};

// A row left out of the plan, and why.
struct NotCut {
    std::size_t row = 0;
    std::string reason;
    std::string kind, size;  // the row's, as the list shows them
    bool operator==(const NotCut&) const = default;
};

// The rows' member marks (编号) by 序号, where they have one.
using Marks = std::map<std::size_t, std::string>;
// A row as the diagrams name its pieces: its mark, or its 序号 where it has none.
std::string RowLabel(const Marks& marks, std::size_t row);

// Whether a kind is cut by area: its name ends in 板.
bool IsPlateKind(std::string_view kind);

}  // namespace tolvara::cutting
