// The workbook writer itself, built as the module tolvara_xlsx that WriteXlsx
// loads on the first export: the program starts without libxlsxwriter and the
// libraries it brings (libcrypto, minizip).
#include "core/takeoff/xlsx.h"

#include "core/text/utf8.h"

#include <xlsxwriter.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace tolvara::takeoff {
namespace {

namespace fs = std::filesystem;

// Excel holds at most this many UTF-16 units in a cell.
constexpr std::size_t kMaxCellUnits = 32767;

std::string CellText(std::string_view raw) {
    std::string text = text::ValidUtf8(raw);
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
        if (units > kMaxCellUnits) {
            text.resize(i);
            break;
        }
    }
    return text;
}

enum class Kind { kText, kWhole, kPlain, kKg, kYuan };

struct Column {
    std::string_view title;
    Kind kind;
    double width;
    bool summed;  // the 合计 row adds it up
};

constexpr std::array<Column, 12> kItemColumns = {{
    {"序号", Kind::kWhole, 6, false},      {"类型", Kind::kText, 14, false},
    {"规格", Kind::kText, 14, false},      {"标准", Kind::kText, 16, false},
    {"材质", Kind::kText, 12, false},      {"长度(mm)", Kind::kPlain, 11, false},
    {"数量", Kind::kPlain, 10, true},      {"单重(kg/m)", Kind::kKg, 12, false},
    {"总重(kg)", Kind::kKg, 15, true},     {"单价(元/t)", Kind::kYuan, 13, false},
    {"金额(元)", Kind::kYuan, 15, true},   {"备注", Kind::kText, 24, false},
}};

constexpr std::array<Column, 7> kSummaryColumns = {{
    {"类型", Kind::kText, 14, false},    {"规格", Kind::kText, 14, false},
    {"材质", Kind::kText, 12, false},    {"总长(m)", Kind::kKg, 13, true},
    {"数量", Kind::kPlain, 10, true},    {"总重(kg)", Kind::kKg, 15, true},
    {"金额(元)", Kind::kYuan, 15, true},
}};

// One value of a row: a text or a number, as its column says.
struct Value {
    std::string text;
    double number = 0;
};

// The project and the date, a blank line, then the header.
constexpr lxw_row_t kHeaderRow = 3;

class Book {
public:
    explicit Book(const std::string& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;  // rows go to disk as written: a long list needs no more memory
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path.c_str(), &options);
        if (!book_) return;
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        kg_ = workbook_add_format(book_);
        format_set_num_format(kg_, "#,##0.000");
        yuan_ = workbook_add_format(book_);
        format_set_num_format(yuan_, "#,##0.00");
        boldKg_ = workbook_add_format(book_);
        format_set_bold(boldKg_);
        format_set_num_format(boldKg_, "#,##0.000");
        boldYuan_ = workbook_add_format(book_);
        format_set_bold(boldYuan_);
        format_set_num_format(boldYuan_, "#,##0.00");
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    ~Book() {
        if (book_) workbook_close(book_);
    }

    bool ok() const { return book_ != nullptr; }
    lxw_error error() const { return error_; }

    lxw_error Close() {
        const lxw_error closed = workbook_close(book_);
        book_ = nullptr;
        return error_ != LXW_NO_ERROR ? error_ : closed;
    }

    // A sheet: heading lines, header, rows from next(row) until it gives false, 合计.
    template <std::size_t N, typename Next>
    void AddSheet(const char* name, const std::array<Column, N>& columns, const std::string& project,
                  const std::string& date, std::size_t rowCount, const std::array<double, N>& sums, Next next) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
        if (!sheet) {
            Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return;
        }
        for (std::size_t c = 0; c < N; ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            Note(worksheet_set_column(sheet, col, col, columns[c].width, nullptr));
        }
        Note(worksheet_write_string(sheet, 0, 0, "工程", bold_));
        Note(worksheet_write_string(sheet, 0, 1, CellText(project).c_str(), nullptr));
        Note(worksheet_write_string(sheet, 1, 0, "日期", bold_));
        Note(worksheet_write_string(sheet, 1, 1, CellText(date).c_str(), nullptr));
        for (std::size_t c = 0; c < N; ++c)
            Note(worksheet_write_string(sheet, kHeaderRow, static_cast<lxw_col_t>(c),
                                        std::string(columns[c].title).c_str(), bold_));
        worksheet_freeze_panes(sheet, kHeaderRow + 1, 0);
        const auto lastRow = static_cast<lxw_row_t>(kHeaderRow + rowCount);
        Note(worksheet_autofilter(sheet, kHeaderRow, 0, lastRow, static_cast<lxw_col_t>(N - 1)));

        std::array<Value, N> values;
        for (std::size_t r = 0; r < rowCount; ++r) {
            next(r, values);
            const auto row = static_cast<lxw_row_t>(kHeaderRow + 1 + r);
            for (std::size_t c = 0; c < N; ++c) {
                const auto col = static_cast<lxw_col_t>(c);
                if (columns[c].kind == Kind::kText)
                    Note(worksheet_write_string(sheet, row, col, CellText(values[c].text).c_str(), nullptr));
                else
                    Note(worksheet_write_number(sheet, row, col, values[c].number, Format(columns[c].kind, false)));
            }
        }

        const lxw_row_t totalRow = lastRow + 1;
        Note(worksheet_write_string(sheet, totalRow, 0, "合计", bold_));
        for (std::size_t c = 0; c < N; ++c) {
            if (!columns[c].summed) continue;
            const auto col = static_cast<lxw_col_t>(c);
            lxw_format* format = Format(columns[c].kind, true);
            if (rowCount == 0) {
                Note(worksheet_write_number(sheet, totalRow, col, 0, format));
                continue;
            }
            const char letter = static_cast<char>('A' + c);
            const std::string formula = "=SUM(" + std::string(1, letter) + std::to_string(kHeaderRow + 2) + ":" +
                                        std::string(1, letter) + std::to_string(lastRow + 1) + ")";
            Note(worksheet_write_formula_num(sheet, totalRow, col, formula.c_str(), format, sums[c]));
        }
    }

private:
    void Note(lxw_error e) {
        if (error_ == LXW_NO_ERROR) error_ = e;
    }
    lxw_format* Format(Kind kind, bool bold) const {
        switch (kind) {
        case Kind::kKg: return bold ? boldKg_ : kg_;
        case Kind::kYuan: return bold ? boldYuan_ : yuan_;
        default: return bold ? bold_ : nullptr;
        }
    }

    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* kg_ = nullptr;
    lxw_format* yuan_ = nullptr;
    lxw_format* boldKg_ = nullptr;
    lxw_format* boldYuan_ = nullptr;
    lxw_error error_ = LXW_NO_ERROR;
};

std::string Reason(lxw_error e) {
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE: return "无法创建文件（没有写入权限，或磁盘已满）";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return "无法使用临时文件（临时文件夹不可写，或磁盘已满）";
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
    default: return std::string("写入出错：") + lxw_strerror(e);
    }
}

fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name(1, '.');
    name.append(target.filename().string()).append(".").append(std::to_string(stamp));
    name.append("-").append(std::to_string(counter++)).append(".tmp");
    return target.parent_path() / name;
}

std::optional<std::string> Write(const List& list, const std::string& path, const std::string& date) {
    const std::string failed = "无法写入 \"" + path + "\"：";
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return failed + "文件夹 \"" + folder.string() + "\" 不存在";
    if (fs::is_directory(target, ec)) return failed + "这是一个文件夹";
    const fs::path temporary = TemporaryBeside(target);

    lxw_error error = LXW_NO_ERROR;
    {
        Book book(temporary.string());
        if (!book.ok()) return failed + Reason(LXW_ERROR_MEMORY_MALLOC_FAILED);

        const Totals totals = ComputeTotals(list);
        std::array<double, kItemColumns.size()> itemSums{};
        itemSums[6] = totals.pieces;
        itemSums[8] = totals.weight;
        itemSums[10] = totals.amount;
        book.AddSheet("明细", kItemColumns, list.project, date, list.items.size(), itemSums,
                      [&](std::size_t r, std::array<Value, kItemColumns.size()>& v) {
                          const Item& item = list.items[r];
                          const double density = DensityOf(list, item.material);
                          const double weight = ItemWeight(item, density);
                          v[0].number = static_cast<double>(r + 1);
                          v[1].text = item.kind;
                          v[2].text = item.size;
                          v[3].text = item.standard;
                          v[4].text = item.material;
                          v[5].number = item.length_mm;
                          v[6].number = item.pieces;
                          v[7].number = RealUnitWeight(item, density);
                          v[8].number = weight;
                          v[9].number = item.price;
                          v[10].number = weight / 1000 * item.price;
                          v[11].text = item.note;
                      });

        const std::vector<SummaryRow> summary = Summarize(list);
        std::array<double, kSummaryColumns.size()> summarySums{};
        for (const SummaryRow& row : summary) summarySums[3] += row.length_m;
        summarySums[4] = totals.pieces;
        summarySums[5] = totals.weight;
        summarySums[6] = totals.amount;
        book.AddSheet("汇总", kSummaryColumns, list.project, date, summary.size(), summarySums,
                      [&](std::size_t r, std::array<Value, kSummaryColumns.size()>& v) {
                          const SummaryRow& row = summary[r];
                          v[0].text = row.kind;
                          v[1].text = row.size;
                          v[2].text = row.material;
                          v[3].number = row.length_m;
                          v[4].number = row.pieces;
                          v[5].number = row.weight;
                          v[6].number = row.amount;
                      });
        error = book.Close();
    }
    if (error != LXW_NO_ERROR) {
        fs::remove(temporary, ec);
        return failed + Reason(error);
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return failed + "无法替换原文件";
    }
    return std::nullopt;
}

}  // namespace
}  // namespace tolvara::takeoff

// The module's one entry point (the rest is hidden), called by WriteXlsx.
extern "C" __attribute__((visibility("default"))) void tolvara_write_xlsx(
    const tolvara::takeoff::List& list, const std::string& path, const std::string& date,
    std::optional<std::string>& result) {
    result = tolvara::takeoff::Write(list, path, date);
}
