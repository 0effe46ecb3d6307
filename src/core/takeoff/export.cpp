#include "core/takeoff/export.h"

#include "core/takeoff/columns.h"
#include "core/takeoff/csv_table.h"
#include "core/text/csv.h"
#include "core/text/utf8.h"

namespace tolvara::takeoff {
namespace {

using Row = std::array<std::string, kItemColumns.size()>;

Row HeaderRow() {
    Row row;
    for (std::size_t c = 0; c < kItemColumns.size(); ++c) row[c] = Heading(kItemColumns[c]);
    return row;
}

// The cells of a row of the list: texts guarded, figures plain.
Row ItemRow(const List& list, std::size_t index) {
    const RowFigures figures = FiguresOf(list, index);
    Row row;
    for (std::size_t c = 0; c < kItemColumns.size(); ++c) {
        const ItemColumn& column = kItemColumns[c];
        const Cell cell = column.cell(figures);
        if (column.figure == Figure::kText)
            row[c] = text::GuardFormula(text::ValidUtf8(cell.text));
        else if (!cell.blank)
            row[c] = Plain(column.figure, cell.number);
    }
    return row;
}

template <typename Emit>
void ForEachRow(const List& list, std::span<const std::size_t> rows, Emit emit) {
    emit(HeaderRow());
    if (rows.empty()) {
        for (std::size_t i = 0; i < list.items.size(); ++i) emit(ItemRow(list, i));
    } else {
        for (const std::size_t i : rows)
            if (i < list.items.size()) emit(ItemRow(list, i));
    }
}

void AppendRow(std::string& out, const Row& row, char separator, std::string_view specials) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += separator;
        text::AppendQuoted(out, row[i], specials);
    }
    out += "\r\n";
}

void AppendEscaped(std::string& out, std::string_view cell) {
    for (std::size_t i = 0; i < cell.size(); ++i) {
        switch (cell[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r':
            if (i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
            out += "<br>";
            break;
        case '\n': out += "<br>"; break;
        default: out += cell[i];
        }
    }
}

}  // namespace

std::string ToCsv(const List& list) {
    std::string out = "\xEF\xBB\xBF";
    out.reserve(list.items.size() * 128 + 256);
    ForEachRow(list, {}, [&](const Row& row) { AppendRow(out, row, ',', ",\"\r\n"); });
    const auto sums = ItemSums(list);
    Row last;
    last[0] = "合计";
    for (std::size_t c = 0; c < kItemColumns.size(); ++c)
        if (kItemColumns[c].summed) last[c] = Plain(kItemColumns[c].figure, sums[c]);
    AppendRow(out, last, ',', ",\"\r\n");
    // 汇总 after the rows, as the workbook's second sheet: the sections, then the grades.
    const std::vector<SummaryRow> summary = Summarize(list);
    if (!summary.empty()) {
        out += "\r\n";
        AppendCsvLine(out, std::array{std::string("汇总")});
        AppendCsvTable(
            out, kSummaryColumns, summary.size(), [&](std::size_t r) { return summary[r]; }, true);
        const std::vector<GradeRow> grades = SummarizeGrades(list, summary);
        out += "\r\n";
        AppendCsvLine(out, std::array{std::string("按材质小计")});
        AppendCsvTable(
            out, kGradeColumns, grades.size(), [&](std::size_t r) { return grades[r]; }, true);
    }
    return out;
}

std::string ToTsv(const List& list, std::span<const std::size_t> rows) {
    std::string out;
    ForEachRow(list, rows, [&](const Row& row) { AppendRow(out, row, '\t', "\t\"\r\n"); });
    return out;
}

std::string ToHtml(const List& list, std::span<const std::size_t> rows) {
    std::string out = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    bool header = true;
    ForEachRow(list, rows, [&](const Row& row) {
        const std::string_view open = header ? "<th>" : "<td>", close = header ? "</th>" : "</td>";
        out += "<tr>";
        for (const std::string& cell : row) {
            out += open;
            AppendEscaped(out, cell);
            out += close;
        }
        out += "</tr>\n";
        header = false;
    });
    out += "</table></body></html>\n";
    return out;
}

}  // namespace tolvara::takeoff
