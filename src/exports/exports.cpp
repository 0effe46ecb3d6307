#include "exports/exports.h"

#include "core/cutting/writers.h"
#include "core/files.h"
#include "core/takeoff/export.h"
#include "exports/list_printer.h"
#include "exports/plan_printer.h"
#include "modules/xlsx/xlsx.h"

namespace tolvara::exports {

namespace {

std::optional<std::string> WriteCsv(const takeoff::List& list, const std::string& path, const std::string&,
                                    const Progress&) {
    return files::WriteAtomically(path, takeoff::ToCsv(list));
}

std::optional<std::string> WritePlanCsv(const cutting::Plan& plan, const std::string&, const std::string& path,
                                        const std::string&, const Progress&) {
    return files::WriteAtomically(path, cutting::PlanCsv(plan));
}

std::optional<std::string> WritePurchaseCsv(const cutting::Plan& plan, const std::string&, const std::string& path,
                                            const std::string&, const Progress&) {
    return files::WriteAtomically(path, cutting::PurchaseCsv(plan));
}

std::optional<std::string> WriteListPdf(const takeoff::List& list, const std::string& path, const std::string& date,
                                        const Progress& progress) {
    return WritePdf(list, path, date, progress);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const std::array<FormatInfo, 3> kFormats{{
    {Format::kCsv, "csv", "CSV 文件", WriteCsv, false},
    {Format::kXlsx, "xlsx", "Excel 工作簿", modules::xlsx::WriteXlsx, false},
    {Format::kPdf, "pdf", "PDF 文件", WriteListPdf, true},
}};

const FormatInfo& Info(Format format) { return kFormats[static_cast<std::size_t>(format)]; }

const FormatInfo* ForPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return nullptr;
    std::string extension;
    for (char c : path.substr(dot + 1)) extension += Lower(c);
    for (const FormatInfo& info : kFormats)
        if (info.extension == extension) return &info;
    return nullptr;
}

std::optional<std::string> Export(const takeoff::List& list, const std::string& path, Format format,
                                  const std::string& date, const Progress& progress, const PageOptions& page) {
    const auto reason = format == Format::kPdf ? WritePdf(list, path, date, progress, page)
                                               : Info(format).write(list, path, date, progress);
    if (reason) return *reason == kCancelled ? *reason : "无法导出“" + path + "”：" + *reason;
    return std::nullopt;
}

const std::array<PlanFormatInfo, 3> kPlanFormats{{
    {Format::kCsv, WritePlanCsv},
    {Format::kXlsx, modules::xlsx::WritePlanXlsx},
    {Format::kPdf, WritePlanPdf},
}};

const std::array<PlanFormatInfo, 3> kPurchaseFormats{{
    {Format::kCsv, WritePurchaseCsv},
    {Format::kXlsx, modules::xlsx::WritePurchaseXlsx},
    {Format::kPdf, WritePurchasePdf},
}};

namespace {
std::optional<std::string> ExportWith(const std::array<PlanFormatInfo, 3>& formats, const cutting::Plan& plan,
                                      const std::string& project, const std::string& path, Format format,
                                      const std::string& date, const Progress& progress) {
    if (auto reason = formats[static_cast<std::size_t>(format)].write(plan, project, path, date, progress))
        return *reason == kCancelled ? *reason : "无法导出“" + path + "”：" + *reason;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ExportPlan(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                      Format format, const std::string& date, const Progress& progress) {
    return ExportWith(kPlanFormats, plan, project, path, format, date, progress);
}

std::optional<std::string> ExportPurchase(const cutting::Plan& plan, const std::string& project,
                                          const std::string& path, Format format, const std::string& date,
                                          const Progress& progress) {
    return ExportWith(kPurchaseFormats, plan, project, path, format, date, progress);
}

}  // namespace tolvara::exports
