// The formats a list is exported to, behind one table: the window's menus and file
// dialogs and `tolvara export` read it, so that both write every format alike and
// report a failure alike.
#pragma once

#include "core/cutting/plan.h"
#include "core/progress.h"
#include "core/takeoff/list.h"
#include "exports/list_printer.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tolvara::exports {

enum class Format { kCsv, kXlsx, kPdf };

struct FormatInfo {
    Format format;
    std::string_view extension;  // without the dot, lower case
    std::string_view name;       // "CSV 文件": the menu's entry and the file dialog's filter
    // Writes the file whole or not at all; nothing on success, else the reason
    // (kCancelled when progress stopped it).
    std::optional<std::string> (*write)(const takeoff::List&, const std::string& path, const std::string& date,
                                        const Progress& progress);
    bool needsFonts;  // draws text: a GUI application must exist (offscreen will do)
};

extern const std::array<FormatInfo, 3> kFormats;

const FormatInfo& Info(Format format);
// The format a file name asks for by its extension, without regard to case.
const FormatInfo* ForPath(std::string_view path);

// The list exported at path: nothing on success, else the message for the user,
// naming the file once: "无法导出“…”：…", or kCancelled as it is.
std::optional<std::string> Export(const takeoff::List& list, const std::string& path, Format format,
                                  const std::string& date, const Progress& progress = {}, const PageOptions& page = {});

// A cutting plan's formats: CSV, a workbook (下料单, 采购单) and a PDF with the bars drawn.
struct PlanFormatInfo {
    Format format;
    std::optional<std::string> (*write)(const cutting::Plan&, const std::string& project, const std::string& path,
                                        const std::string& date, const Progress& progress);
};
extern const std::array<PlanFormatInfo, 3> kPlanFormats;
// 采购单 alone, for purchasing: CSV, a workbook of one sheet, a PDF.
extern const std::array<PlanFormatInfo, 3> kPurchaseFormats;

// The plan exported at path, reported as Export reports it.
std::optional<std::string> ExportPlan(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                      Format format, const std::string& date, const Progress& progress = {});
std::optional<std::string> ExportPurchase(const cutting::Plan& plan, const std::string& project,
                                          const std::string& path, Format format, const std::string& date,
                                          const Progress& progress = {});

}  // namespace tolvara::exports
