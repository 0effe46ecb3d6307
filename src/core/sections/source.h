// Where a catalogue row's figures come from. Every row points at one Source: the public
// copies of the standard its figures were checked against, or the formula that computed
// them. The label is what the row's 标准 column shows, so it says what a reader of the
// list should know: the edition, and where the figure rests on less than that edition's
// own table (one copy only, an older print, a figure the row does not take as printed).
#pragma once

#include <array>
#include <string_view>

namespace tolvara::sections {

enum class Basis : unsigned char {
    Published,  // named public copies print the row's weight
    Computed,   // no copy shows the row: its figures come from the named formula
};

// How a label ends when a single public copy prints the row's weight: the last words of
// its parenthesis, "GB/T 706-2026（单一来源）", "GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）".
inline constexpr std::string_view kSingleCopyMark = "单一来源";

struct Source {
    std::string_view standard;  // "GB/T 11263-2024", or "按 GB/T 6728-2025 公式" for a computed row
    Basis basis;
    // Published: the copies that print the row's weight, each a repository and its file or
    // a page. With only the first, the label carries kSingleCopyMark. Computed: none.
    std::array<std::string_view, 2> copies{};
    // Published: what the copies show, other copies read for the other figures, and what is
    // the row's own. Computed: the formula.
    std::string_view note{};
};

}  // namespace tolvara::sections
