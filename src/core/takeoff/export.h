// The list as text for other programs: a CSV file for Excel, and the clipboard's
// tab-separated and HTML forms of chosen rows.
#pragma once

#include "core/takeoff/list.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::takeoff {

// UTF-8 with a byte order mark (so that Excel does not take it for the local code
// page), CRLF after every row, RFC 4180 quoting. A header row (kItemColumns), one
// row per item with 单重 the row's own (material-scaled) unit weight, and a row
// 合计 with the summed columns; then, after an empty line each, 汇总 (a line per
// section and material, and its 合计) and 按材质小计 (a line per grade, and the
// grand total).
// Weights and areas have 3 decimals, money 2, section factors none, lengths and
// counts up to 15 significant digits; no thousands separators. A figure the row
// does not know (its surface, a section factor) is left empty.
std::string ToCsv(const List& list);

// The header row and the chosen rows (0-based indices, in the order given; an
// index past the end is skipped), or every row when rows is empty. Cells as in the
// CSV, tab-separated, CRLF after every row; a cell holding a tab, a quote, CR or LF
// is quoted with "" for its quotes.
std::string ToTsv(const List& list, std::span<const std::size_t> rows = {});
// The same cells as an HTML table (text/html for the clipboard), escaped, line
// breaks in a cell as <br>.
std::string ToHtml(const List& list, std::span<const std::size_t> rows = {});

}  // namespace tolvara::takeoff
