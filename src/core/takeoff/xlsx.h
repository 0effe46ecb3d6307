// The list as an Excel workbook, through libxlsxwriter. The writer is a module of
// its own (tolvara_xlsx), loaded on the first export, so that the program starts
// without the library; builds without it (the fuzz targets) leave it out.
#pragma once

#include "core/takeoff/list.h"

#include <optional>
#include <string>

namespace tolvara::takeoff {

// Sheets 明细 (every row) and 汇总 (Summarize), each with the project and the date
// above a bold, frozen header row with an autofilter; weights as #,##0.000, money
// as #,##0.00, the unrounded values in the cells, and a 合计 row of SUM formulas
// that carry their values. The workbook is written beside path and renamed over
// it, so a failed export leaves an older file whole. Nothing on success, otherwise
// a message for the user. Texts beyond Excel's 32,767 characters per cell are cut
// there. A writer module that cannot be found or loaded is reported the same way.
std::optional<std::string> WriteXlsx(const List& list, const std::string& path, const std::string& date);

}  // namespace tolvara::takeoff
