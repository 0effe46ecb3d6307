// The list as an Excel workbook, written by the workbook module (tolvara_xlsx, with
// libxlsxwriter), loaded on the first export so that the program starts without it.
#pragma once

#include "core/cutting/plan.h"
#include "core/progress.h"
#include "core/takeoff/list.h"

#include <optional>
#include <string>

namespace tolvara::modules::xlsx {

// Sheets 明细 (every row, the list's columns) and 汇总 (Summarize, then the coating
// part, SummarizeCoatings, where rows are painted), each with the project and the
// date above a bold, frozen header row with an autofilter; weights, areas and litres as
// #,##0.000, money as #,##0.00, section factors as #,##0, the unrounded values in the
// cells, figures a row does not know left empty, and a 合计 row of SUM formulas that
// carry their values. Written beside path and renamed over it,
// so a failed export leaves an older file whole. Nothing on success, otherwise the
// reason for the user (a module that cannot be found or does not fit included).
// Texts beyond Excel's 32,767 characters per cell are cut there.
std::optional<std::string> WriteXlsx(const takeoff::List& list, const std::string& path, const std::string& date,
                                     const Progress& progress = {});

// A cutting plan as a workbook: sheets 下料单 (the sets of bars cut alike) and 采购单
// (the purchase order), each with the project and the date and a 合计 row.
std::optional<std::string> WritePlanXlsx(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                         const std::string& date, const Progress& progress = {});
// 采购单 alone: its sheet, the lines and the grades' subtotals.
std::optional<std::string> WritePurchaseXlsx(const cutting::Plan& plan, const std::string& project,
                                             const std::string& path, const std::string& date,
                                             const Progress& progress = {});

}  // namespace tolvara::modules::xlsx
