// The workbook writer, built as the module tolvara_xlsx that the program loads on
// the first export: the program starts without libxlsxwriter and the libraries it
// brings (libcrypto, minizip). It knows nothing of lists; it writes the sheets it
// is given.
#include "core/files.h"
#include "modules/module.h"
#include "modules/xlsx/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Excel holds at most this many UTF-16 units in a cell.
constexpr std::size_t kMaxCellUnits = 32767;

// The text cut where Excel would cut it; the program gives valid UTF-8.
std::string CellText(const char* raw) {
    std::string text = raw ? raw : "";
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

class Book {
public:
    explicit Book(const char* path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;  // rows go to disk as written: a long list needs no more memory
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path, &options);
        if (!book_) return;
        bold_ = Format(true, nullptr);
        kg_ = Format(false, "#,##0.000");
        yuan_ = Format(false, "#,##0.00");
        boldKg_ = Format(true, "#,##0.000");
        boldYuan_ = Format(true, "#,##0.00");
        whole_ = Format(false, "#,##0");
        boldWhole_ = Format(true, "#,##0");
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    ~Book() {
        if (book_) workbook_close(book_);
    }

    bool ok() const { return book_ != nullptr; }

    lxw_error Close() {
        const lxw_error closed = workbook_close(book_);
        book_ = nullptr;
        return error_ != LXW_NO_ERROR ? error_ : closed;
    }

    // The heading lines, then each table: the first with a bold header frozen and
    // filtered, the rows, 合计. False when a row callback stopped it.
    bool AddSheet(const tolvara_workbook_sheet& s) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, s.name);
        if (!sheet) {
            Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return true;
        }
        std::vector<double> widths;
        for (std::size_t t = 0; t < s.table_count; ++t) {
            const tolvara_workbook_table& table = s.tables[t];
            if (widths.size() < table.column_count) widths.resize(table.column_count);
            for (std::size_t c = 0; c < table.column_count; ++c)
                widths[c] = std::max(widths[c], table.columns[c].width);
        }
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const auto column = static_cast<lxw_col_t>(c);
            Note(worksheet_set_column(sheet, column, column, widths[c], nullptr));
        }
        for (std::size_t line = 0; line < s.heading_lines; ++line) {
            const auto row = static_cast<lxw_row_t>(line);
            Note(worksheet_write_string(sheet, row, 0, CellText(s.heading[2 * line]).c_str(), bold_));
            Note(worksheet_write_string(sheet, row, 1, CellText(s.heading[2 * line + 1]).c_str(), nullptr));
        }
        // A blank line between the heading and the first table, and between tables.
        auto next = static_cast<lxw_row_t>(s.heading_lines + 1);
        for (std::size_t t = 0; t < s.table_count; ++t) {
            const std::optional<lxw_row_t> total = AddTable(sheet, s.tables[t], next, t == 0);
            if (!total) return false;
            next = *total + 2;
        }
        return true;
    }

private:
    // The table from row top on; the row of its 合计, none when a row callback stopped it.
    std::optional<lxw_row_t> AddTable(lxw_worksheet* sheet, const tolvara_workbook_table& t, lxw_row_t top,
                                      bool first) {
        const auto columns = static_cast<lxw_col_t>(t.column_count);
        if (t.caption) Note(worksheet_write_string(sheet, top++, 0, CellText(t.caption).c_str(), bold_));
        const lxw_row_t header = top;
        for (lxw_col_t c = 0; c < columns; ++c)
            Note(worksheet_write_string(sheet, header, c, CellText(t.columns[c].title).c_str(), bold_));
        const auto lastRow = static_cast<lxw_row_t>(header + t.row_count);
        if (first) {
            worksheet_freeze_panes(sheet, header + 1, 0);
            if (columns > 0) Note(worksheet_autofilter(sheet, header, 0, lastRow, columns - 1));
        }

        std::vector<tolvara_workbook_value> values(t.column_count);
        for (std::size_t r = 0; r < t.row_count; ++r) {
            std::fill(values.begin(), values.end(), tolvara_workbook_value{nullptr, 0});
            if (t.row(t.context, r, values.data()) != 0) return std::nullopt;
            const auto row = static_cast<lxw_row_t>(header + 1 + r);
            for (lxw_col_t c = 0; c < columns; ++c) {
                if (t.columns[c].format == TOLVARA_WORKBOOK_TEXT)
                    Note(worksheet_write_string(sheet, row, c, CellText(values[c].text).c_str(), nullptr));
                else if (!values[c].text)
                    Note(
                        worksheet_write_number(sheet, row, c, values[c].number, Formatted(t.columns[c].format, false)));
            }
        }

        // A table of texts alone (the rows left out) has nothing to add up.
        bool summed = false;
        for (lxw_col_t c = 0; c < columns; ++c) summed = summed || t.columns[c].summed;
        if (!summed) return lastRow;
        const lxw_row_t totalRow = lastRow + 1;
        Note(worksheet_write_string(sheet, totalRow, 0, CellText(t.total_label).c_str(), bold_));
        for (lxw_col_t c = 0; c < columns; ++c) {
            if (!t.columns[c].summed) continue;
            lxw_format* format = Formatted(t.columns[c].format, true);
            if (t.row_count == 0) {
                Note(worksheet_write_number(sheet, totalRow, c, 0, format));
                continue;
            }
            char from[16], to[16];
            lxw_rowcol_to_cell(from, header + 1, c);
            lxw_rowcol_to_cell(to, lastRow, c);
            const std::string formula = std::string("=SUM(") + from + ":" + to + ")";
            Note(worksheet_write_formula_num(sheet, totalRow, c, formula.c_str(), format, t.sums[c]));
        }
        return totalRow;
    }

    lxw_format* Format(bool bold, const char* number) {
        lxw_format* format = workbook_add_format(book_);
        if (bold) format_set_bold(format);
        if (number) format_set_num_format(format, number);
        return format;
    }
    void Note(lxw_error e) {
        if (error_ == LXW_NO_ERROR) error_ = e;
    }
    lxw_format* Formatted(int format, bool bold) const {
        switch (format) {
        case TOLVARA_WORKBOOK_KG: return bold ? boldKg_ : kg_;
        case TOLVARA_WORKBOOK_YUAN: return bold ? boldYuan_ : yuan_;
        case TOLVARA_WORKBOOK_WHOLE: return bold ? boldWhole_ : whole_;
        default: return bold ? bold_ : nullptr;
        }
    }

    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* kg_ = nullptr;
    lxw_format* yuan_ = nullptr;
    lxw_format* boldKg_ = nullptr;
    lxw_format* boldYuan_ = nullptr;
    lxw_format* whole_ = nullptr;
    lxw_format* boldWhole_ = nullptr;
    lxw_error error_ = LXW_NO_ERROR;
};

// Where the library failed in a call to the system (the file, its temporary parts, a
// write of the zip) errno says why, in the words every other export uses: a full disk
// is 磁盘已满, not an error of the zip. The other errors leave errno as it was.
std::string Reason(lxw_error e, int error) {
    const bool known = error != 0;
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return known ? "无法创建文件：" + tolvara::files::Reason(error) : "无法创建文件（没有写入权限，或磁盘已满）";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return known ? "无法使用临时文件：" + tolvara::files::Reason(error)
                     : "无法使用临时文件（临时文件夹不可写，或磁盘已满）";
    case LXW_ERROR_ZIP_FILE_OPERATION:
        if (known) return tolvara::files::Reason(error);
        break;
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
    default: break;
    }
    return std::string("写入出错：") + lxw_strerror(e);
}

int Write(const char* path, const tolvara_workbook_sheet* sheets, size_t count, char* reason, size_t reasonSize) {
    lxw_error error = LXW_NO_ERROR;
    int cause = 0;  // errno where the library failed in a call to the system
    {
        Book book(path);
        if (!book.ok()) {
            error = LXW_ERROR_MEMORY_MALLOC_FAILED;
        } else {
            for (size_t i = 0; i < count; ++i)
                if (!book.AddSheet(sheets[i])) return 2;  // the book's destructor closes what was begun
            errno = 0;
            error = book.Close();
            cause = errno;
        }
    }
    if (error == LXW_NO_ERROR) return 0;
    if (reason && reasonSize > 0) {
        const std::string why = Reason(error, cause);
        const std::size_t n = std::min(why.size(), reasonSize - 1);
        std::memcpy(reason, why.data(), n);
        reason[n] = '\0';
    }
    return 1;
}

}  // namespace

TOLVARA_DEFINE_MODULE(TOLVARA_WORKBOOK_MODULE, TOLVARA_WORKBOOK_ABI, static_cast<tolvara_write_workbook_fn>(Write))
