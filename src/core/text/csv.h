// Cells of the text files spreadsheets read: RFC 4180 quoting, and texts that a
// spreadsheet would run as formulas guarded.
#pragma once

#include <string>
#include <string_view>

namespace tolvara::text {

// A text a spreadsheet would run as a formula (first character =, +, -, @, tab or
// carriage return) gets a leading apostrophe; others are returned as they are.
std::string GuardFormula(std::string_view text);

// The cell as it stands, or in quotes with its quotes doubled where it holds any of
// specials (RFC 4180).
void AppendQuoted(std::string& out, std::string_view cell, std::string_view specials);

}  // namespace tolvara::text
