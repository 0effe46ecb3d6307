// Typed lines into list rows: one quick-entry line, or the lines of a schedule
// pasted from a spreadsheet or a drawing.
#pragma once

#include "core/sections/quick_entry.h"
#include "core/takeoff/list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::takeoff {

struct LineRow {
    std::optional<Item> item;  // the row, when the line gives one
    std::string error;         // else what was not understood, and where
    std::size_t column = 0;    // 1-based character column of the problem; 0 when none
};

// A parsed entry as a row of the list: the length required, one piece when none is
// given, the first material of the table (at its price) when none is named.
LineRow RowFromEntry(const sections::QuickEntry& entry, const List& list);

// A line read against the list's materials, then RowFromEntry.
LineRow RowFromLine(std::string_view line, const List& list);

// The names of the list's materials, for the parser.
std::vector<std::string_view> MaterialNames(const List& list);

// The lines of pasted text as quick-entry lines. A line of cells (tab-separated,
// as spreadsheets copy) is size, length, pieces, material, note; or, where the first
// row heads the columns (编号/构件号, 规格, 长度, 数量, 材质, 备注, in any order; other
// columns are skipped), what its headers say. The cells are joined with blanks, the
// mark first, the blanks inside the size dropped. Blank lines are skipped.
std::vector<std::string> PastedLines(std::string_view text);

}  // namespace tolvara::takeoff
