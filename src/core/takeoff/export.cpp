#include "core/takeoff/export.h"

#include "core/takeoff/format.h"
#include "core/text/utf8.h"

#include <array>

namespace tolvara::takeoff {
namespace {

constexpr std::array<std::string_view, 12> kColumns = {
    "序号", "类型", "规格", "标准", "材质", "长度(mm)", "数量", "单重(kg/m)", "总重(kg)", "单价(元/t)", "金额(元)", "备注"};

using Row = std::array<std::string, kColumns.size()>;

Row HeaderRow() {
    Row row;
    for (std::size_t i = 0; i < kColumns.size(); ++i) row[i] = kColumns[i];
    return row;
}

// The cells of item number (1-based) of the list: texts guarded, figures plain.
Row ItemRow(const List& list, std::size_t number) {
    const Item& item = list.items[number - 1];
    const double density = DensityOf(list, item.material);
    const double weight = ItemWeight(item, density);
    const auto text = [](std::string_view t) { return GuardFormula(text::ValidUtf8(t)); };
    return {std::to_string(number),
            text(item.kind),
            text(item.size),
            text(item.standard),
            text(item.material),
            PlainCount(item.length_mm),
            PlainCount(item.pieces),
            PlainKg(RealUnitWeight(item, density)),
            PlainKg(weight),
            PlainYuan(item.price),
            PlainYuan(weight / 1000 * item.price),
            text(item.note)};
}

template <typename Emit>
void ForEachRow(const List& list, std::span<const std::size_t> rows, Emit emit) {
    emit(HeaderRow());
    if (rows.empty()) {
        for (std::size_t i = 0; i < list.items.size(); ++i) emit(ItemRow(list, i + 1));
    } else {
        for (const std::size_t i : rows)
            if (i < list.items.size()) emit(ItemRow(list, i + 1));
    }
}

void AppendQuoted(std::string& out, std::string_view cell, std::string_view specials) {
    if (cell.find_first_of(specials) == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendRow(std::string& out, const Row& row, char separator, std::string_view specials) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += separator;
        AppendQuoted(out, row[i], specials);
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

std::vector<std::string_view> ExportColumns() { return {kColumns.begin(), kColumns.end()}; }

std::string GuardFormula(std::string_view text) {
    std::string guarded;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) guarded = '\'';
    guarded.append(text);
    return guarded;
}

std::string ToCsv(const List& list) {
    std::string out = "\xEF\xBB\xBF";
    out.reserve(list.items.size() * 128 + 256);
    ForEachRow(list, {}, [&](const Row& row) { AppendRow(out, row, ',', ",\"\r\n"); });
    const Totals totals = ComputeTotals(list);
    Row last;
    last[0] = "合计";
    last[6] = PlainCount(totals.pieces);
    last[8] = PlainKg(totals.weight);
    last[10] = PlainYuan(totals.amount);
    AppendRow(out, last, ',', ",\"\r\n");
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
