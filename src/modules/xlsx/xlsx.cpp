#include "modules/xlsx/xlsx.h"

#include "core/cutting/plan_columns.h"
#include "core/files.h"
#include "core/takeoff/columns.h"
#include "core/text/utf8.h"
#include "modules/loader.h"
#include "modules/xlsx/workbook.h"

#include <array>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>

namespace tolvara::modules::xlsx {

using namespace takeoff;  // the list, its columns and figures

namespace {

int FormatOf(Figure figure) {
    switch (figure) {
    case Figure::kText: return TOLVARA_WORKBOOK_TEXT;
    case Figure::kKg: return TOLVARA_WORKBOOK_KG;
    case Figure::kYuan: return TOLVARA_WORKBOOK_YUAN;
    case Figure::kWhole: return TOLVARA_WORKBOOK_WHOLE;
    default: return TOLVARA_WORKBOOK_GENERAL;
    }
}

// A table of one of the column tables over rows given by index.
template <typename Row, std::size_t N>
class Table {
public:
    template <typename RowAt>
    Table(const std::array<Column<Row>, N>& table, std::size_t count, RowAt rowAt, const std::array<double, N>& sums,
          std::function<bool(std::size_t)> step, const char* caption = nullptr)
        : table_(table), rowAt_(rowAt), sums_(sums), step_(std::move(step)) {
        for (std::size_t c = 0; c < N; ++c) {
            titles_[c] = Heading(table[c]);
            columns_[c] = {titles_[c].c_str(), table[c].excelWidth, FormatOf(table[c].figure), table[c].summed};
        }
        table_c_ = {caption, columns_.data(), N, count, &Table::Fill, this, sums_.data(), "合计"};
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    const tolvara_workbook_table& get() const { return table_c_; }

private:
    static int Fill(void* context, std::size_t r, tolvara_workbook_value* values) {
        auto* self = static_cast<Table*>(context);
        if (!self->step_(r)) return 1;
        const Row row = self->rowAt_(r);
        for (std::size_t c = 0; c < N; ++c) {
            const Cell cell = self->table_[c].cell(row);
            if (self->table_[c].figure == Figure::kText) {
                self->texts_[c] = text::ValidUtf8(cell.text);
                values[c] = {self->texts_[c].c_str(), 0};
            } else {
                values[c] = {cell.blank ? "" : nullptr, cell.number};
            }
        }
        return 0;
    }

    const std::array<Column<Row>, N>& table_;
    std::function<Row(std::size_t)> rowAt_;
    std::array<double, N> sums_;
    std::function<bool(std::size_t)> step_;
    std::array<std::string, N> titles_, texts_;
    std::array<tolvara_workbook_column, N> columns_{};
    tolvara_workbook_table table_c_{};
};

// Loads the module, writes the sheets beside path and puts them in its place.
std::optional<std::string> WriteSheets(const std::string& path, std::span<const tolvara_workbook_sheet> sheets) {
    const modules::Loaded loaded = modules::Load(TOLVARA_WORKBOOK_MODULE, TOLVARA_WORKBOOK_ABI, "Excel 导出模块");
    if (!loaded.entry) return loaded.problem;
    const auto write = reinterpret_cast<tolvara_write_workbook_fn>(loaded.entry);
    if (auto problem = files::Unwritable(path)) return problem;
    const std::string temporary = files::TemporaryBeside(path);
    std::array<char, 512> reason{};
    if (const int written = write(temporary.c_str(), sheets.data(), sheets.size(), reason.data(), reason.size())) {
        std::remove(temporary.c_str());
        return written == 2 ? std::string(kCancelled) : text::ValidUtf8(reason.data());
    }
    return files::Replace(temporary, path);
}

}  // namespace

std::optional<std::string> WriteXlsx(const List& list, const std::string& path, const std::string& date,
                                     const Progress& progress) {
    const std::string project = text::ValidUtf8(list.project), day = text::ValidUtf8(date);
    const std::array<const char*, 4> heading = {"项目", project.c_str(), "日期", day.c_str()};
    const std::vector<SummaryRow> summary = Summarize(list);
    const std::vector<CoatingLine> coating = SummarizeCoatings(list);
    // The rows of both sheets are the work a progress bar shows.
    const std::size_t rows = list.items.size(), summed = summary.size();
    Throttled step(progress, rows + summed + coating.size());
    const Table items(
        kItemColumns, rows, [&](std::size_t r) { return FiguresOf(list, r); }, ItemSums(list),
        [&](std::size_t r) { return step.Step(r); });
    const Table sums(
        kSummaryColumns, summed, [&](std::size_t r) { return summary[r]; }, SummarySums(summary),
        [&](std::size_t r) { return step.Step(rows + r); });
    const std::vector<GradeRow> grades = SummarizeGrades(list, summary);
    const auto gradeRow = [&](std::size_t r) { return grades[r]; };
    const Table byGrade(
        kGradeColumns, grades.size(), gradeRow, Sums(kGradeColumns, grades.size(), gradeRow),
        [](std::size_t) { return true; }, "按材质小计");
    const Table coats(
        kCoatingColumns, coating.size(), [&](std::size_t r) { return coating[r]; }, CoatingSums(coating),
        [&](std::size_t r) { return step.Step(rows + summed + r); }, "涂装");
    const std::array<tolvara_workbook_table, 3> summaryTables = {sums.get(), byGrade.get(), coats.get()};
    // The coating part only where rows are painted, as the window shows it.
    const std::array<tolvara_workbook_sheet, 2> sheets = {{
        {"明细", heading.data(), 2, &items.get(), 1},
        {"汇总", heading.data(), 2, summaryTables.data(), coating.empty() ? 2u : 3u},
    }};
    return WriteSheets(path, sheets);
}

namespace {

// The plan's workbook, or (purchase) its 采购单 sheet alone.
std::optional<std::string> WritePlanBook(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                         const std::string& date, const Progress& progress, bool purchase) {
    const std::string name = text::ValidUtf8(project), day = text::ValidUtf8(date);
    const std::array<const char*, 4> heading = {"项目", name.c_str(), "日期", day.c_str()};
    std::vector<std::pair<const cutting::GroupPlan*, const cutting::Bars*>> bars;
    for (const cutting::GroupPlan& g : plan.groups)
        for (const cutting::Bars& b : g.bars) bars.emplace_back(&g, &b);
    const std::vector<cutting::PurchaseRow> purchases = cutting::PurchaseRows(plan);
    // The rows written are the work a progress bar shows: the cuts, then the order.
    const std::size_t before = purchase ? 0 : bars.size();
    Throttled step(progress, before + purchases.size());
    const auto cutRow = [&](std::size_t r) { return cutting::CutRowOf(*bars[r].first, *bars[r].second); };
    const Table cuts(cutting::kCutColumns, bars.size(), cutRow, Sums(cutting::kCutColumns, bars.size(), cutRow),
                     [&](std::size_t r) { return step.Step(r); });
    const auto purchaseRow = [&](std::size_t r) { return purchases[r]; };
    const Table order(cutting::kPurchaseColumns, purchases.size(), purchaseRow,
                      Sums(cutting::kPurchaseColumns, purchases.size(), purchaseRow),
                      [&](std::size_t r) { return step.Step(before + r); });
    std::vector<std::pair<const cutting::PlateGroupPlan*, const cutting::SheetLayout*>> layouts;
    for (const cutting::PlateGroupPlan& g : plan.plate_groups)
        for (const cutting::SheetLayout& s : g.sheets) layouts.emplace_back(&g, &s);
    const auto sheetRow = [&](std::size_t r) { return cutting::SheetRowOf(*layouts[r].first, *layouts[r].second); };
    const Table nesting(cutting::kSheetColumns, layouts.size(), sheetRow,
                        Sums(cutting::kSheetColumns, layouts.size(), sheetRow), [](std::size_t) { return true; });
    const std::vector<cutting::NotCut> left = cutting::NotPlanned(plan);
    const auto leftRow = [&](std::size_t r) { return left[r]; };
    const Table notCut(cutting::kNotCutColumns, left.size(), leftRow,
                       Sums(cutting::kNotCutColumns, left.size(), leftRow), [](std::size_t) { return true; });
    const std::vector<cutting::GradePurchase> grades = cutting::PurchaseGrades(purchases);
    const auto gradeRow = [&](std::size_t r) { return grades[r]; };
    const Table byGrade(
        cutting::kPurchaseGradeColumns, grades.size(), gradeRow,
        Sums(cutting::kPurchaseGradeColumns, grades.size(), gradeRow), [](std::size_t) { return true; }, "按材质小计");
    const std::array<tolvara_workbook_table, 2> orderTables = {order.get(), byGrade.get()};
    // 板材排版 where the list has plates, 未下料 where the plan leaves rows out, as the
    // pages show them.
    std::vector<tolvara_workbook_sheet> sheets;
    if (!purchase) sheets.push_back({"下料单", heading.data(), 2, &cuts.get(), 1});
    if (!purchase && !plan.plate_groups.empty()) sheets.push_back({"板材排版", heading.data(), 2, &nesting.get(), 1});
    sheets.push_back({"采购单", heading.data(), 2, orderTables.data(), grades.empty() ? 1u : 2u});
    if (!purchase && !left.empty()) sheets.push_back({"未下料", heading.data(), 2, &notCut.get(), 1});
    return WriteSheets(path, sheets);
}

}  // namespace

std::optional<std::string> WritePlanXlsx(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                         const std::string& date, const Progress& progress) {
    return WritePlanBook(plan, project, path, date, progress, false);
}

std::optional<std::string> WritePurchaseXlsx(const cutting::Plan& plan, const std::string& project,
                                             const std::string& path, const std::string& date,
                                             const Progress& progress) {
    return WritePlanBook(plan, project, path, date, progress, true);
}

}  // namespace tolvara::modules::xlsx
