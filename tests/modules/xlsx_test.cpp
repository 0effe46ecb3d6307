// Writes workbooks and reads their XML back with unzip.
#include "modules/xlsx/xlsx.h"

#include "core/takeoff/coating.h"
#include "core/text/utf8.h"
#include "modules/loader.h"
#include "modules/xlsx/workbook.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace tolvara::takeoff;
using tolvara::modules::xlsx::WriteXlsx;
namespace fs = std::filesystem;

namespace {

std::string Unzip(const fs::path& book, const std::string& member) {
    const std::string command = "unzip -p '" + book.string() + "' '" + member + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Text between open and close after from, or "".
std::string Between(const std::string& xml, const std::string& open, const std::string& close, std::size_t from = 0) {
    const std::size_t start = xml.find(open, from);
    if (start == std::string::npos) return {};
    const std::size_t end = xml.find(close, start + open.size());
    return end == std::string::npos ? std::string() : xml.substr(start + open.size(), end - start - open.size());
}

// What a cell holds and how it is shown.
struct CellXml {
    bool found = false;
    std::string value, formula, text, numberFormat;
    bool bold = false;
};

class Workbook {
public:
    explicit Workbook(const fs::path& path) {
        const std::string styles = Unzip(path, "xl/styles.xml");
        std::map<std::string, std::string> codes = {{"0", "General"}};
        for (std::size_t at = 0; (at = styles.find("<numFmt ", at)) != std::string::npos; ++at)
            codes[Between(styles, "numFmtId=\"", "\"", at)] = Between(styles, "formatCode=\"", "\"", at);
        std::vector<bool> boldFonts;
        const std::string fonts = Between(styles, "<fonts", "</fonts>");
        for (std::size_t at = 0; (at = fonts.find("<font>", at)) != std::string::npos; ++at)
            boldFonts.push_back(fonts.find("<b/>", at) < fonts.find("</font>", at));
        const std::string xfs = Between(styles, "<cellXfs", "</cellXfs>");
        for (std::size_t at = 0; (at = xfs.find("<xf ", at)) != std::string::npos; ++at) {
            const std::size_t font = std::stoul(Between(xfs, "fontId=\"", "\"", at));
            styles_.emplace_back(codes[Between(xfs, "numFmtId=\"", "\"", at)],
                                 font < boldFonts.size() && boldFonts[font]);
        }
        workbook_ = Unzip(path, "xl/workbook.xml");
        sheets_ = {Unzip(path, "xl/worksheets/sheet1.xml"), Unzip(path, "xl/worksheets/sheet2.xml")};
    }

    const std::string& workbook() const { return workbook_; }
    const std::string& sheet(int n) const { return sheets_[static_cast<std::size_t>(n)]; }

    CellXml Cell(int sheet, const std::string& ref) const {
        const std::string& xml = sheets_[static_cast<std::size_t>(sheet)];
        CellXml cell;
        const std::size_t at = xml.find("<c r=\"" + ref + "\"");
        if (at == std::string::npos) return cell;
        const std::size_t end = xml.find("</c>", at);
        const std::string element = xml.substr(at, end - at);
        cell.found = true;
        cell.value = Between(element, "<v>", "</v>");
        cell.formula = Between(element, "<f>", "</f>");
        const std::size_t t = element.find("<t");
        if (t != std::string::npos) cell.text = Between(element, ">", "</t>", t);
        const std::string style = Between(element.substr(0, element.find('>')), " s=\"", "\"");
        const auto& xf = styles_[style.empty() ? 0 : std::stoul(style)];
        cell.numberFormat = xf.first;
        cell.bold = xf.second;
        return cell;
    }

private:
    std::vector<std::pair<std::string, bool>> styles_;
    std::string workbook_;
    std::vector<std::string> sheets_;
};

// Values are stored to 16 significant digits by the library; never rounded to what is shown.
void ExpectNumber(const CellXml& cell, double expected, const std::string& ref) {
    ASSERT_TRUE(cell.found) << ref;
    ASSERT_FALSE(cell.value.empty()) << ref;
    EXPECT_NEAR(std::stod(cell.value), expected, std::fabs(expected) * 1e-15) << ref;
}

class XlsxTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvara_xlsx_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

List Sample() {
    List list = NewList();
    list.project = "二号厂房 <东跨> & \"西\"";
    list.items = {
        {"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, "第一行\n第二行"},
        {"=SUM(A1)", "100*8", "", 12.276, 6000, 2.5, "铝", 21000, ""},
        {"等边角钢", "50*4", "GB 9787-88", 3.059, 3000, 4, "碳钢", 4200, ""},
    };
    return list;
}

}  // namespace

TEST_F(XlsxTest, DetailSheetHoldsExactValuesFormulasAndLayout) {
    const List list = Sample();
    const fs::path path = dir_ / "清单.xlsx";
    ASSERT_EQ(WriteXlsx(list, path.string(), "2024-05-01"), std::nullopt);
    const Workbook book(path);
    EXPECT_LT(book.workbook().find("<sheet name=\"明细\""), book.workbook().find("<sheet name=\"汇总\""));
    EXPECT_NE(book.workbook().find("<sheet name=\"汇总\""), std::string::npos);

    EXPECT_EQ(book.Cell(0, "B1").text, "二号厂房 &lt;东跨&gt; &amp; \"西\"");
    EXPECT_EQ(book.Cell(0, "B2").text, "2024-05-01");
    const char* header[] = {"序号",           "编号",       "类型",       "规格",          "标准",          "材质",
                            "长度(mm)",       "数量",       "单重(kg/m)", "总重(kg)",      "单价(元/t)",    "金额(元)",
                            "每米面积(m²/m)", "表面积(m²)", "涂装",       "F/V 四面(1/m)", "F/V 三面(1/m)", "备注"};
    for (int c = 0; c < 18; ++c) {
        const std::string ref = std::string(1, static_cast<char>('A' + c)) + "4";
        EXPECT_EQ(book.Cell(0, ref).text, header[c]);
        EXPECT_TRUE(book.Cell(0, ref).bold) << ref;
    }
    EXPECT_NE(book.sheet(0).find("<pane ySplit=\"4\" topLeftCell=\"A5\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
              std::string::npos);
    EXPECT_NE(book.sheet(0).find("<autoFilter ref=\"A4:R7\"/>"), std::string::npos);

    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const Item& item = list.items[i];
        const std::string row = std::to_string(5 + i);
        const double density = DensityOf(list, item.material);
        ExpectNumber(book.Cell(0, "A" + row), static_cast<double>(i + 1), "A" + row);
        EXPECT_EQ(book.Cell(0, "C" + row).text, item.kind);  // a text, never a formula
        EXPECT_TRUE(book.Cell(0, "C" + row).formula.empty());
        ExpectNumber(book.Cell(0, "G" + row), item.length_mm, "G" + row);
        ExpectNumber(book.Cell(0, "H" + row), item.pieces, "H" + row);
        ExpectNumber(book.Cell(0, "I" + row), RealUnitWeight(item, density), "I" + row);
        ExpectNumber(book.Cell(0, "J" + row), ItemWeight(item, density), "J" + row);
        ExpectNumber(book.Cell(0, "K" + row), item.price, "K" + row);
        ExpectNumber(book.Cell(0, "L" + row), ItemAmount(item, density), "L" + row);
        for (const char* kg : {"I", "J"}) EXPECT_EQ(book.Cell(0, kg + row).numberFormat, "#,##0.000");
        for (const char* yuan : {"K", "L"}) EXPECT_EQ(book.Cell(0, yuan + row).numberFormat, "#,##0.00");
        EXPECT_FALSE(book.Cell(0, "J" + row).bold);
    }
    EXPECT_EQ(book.Cell(0, "R5").text, "第一行\n第二行");
    // 4.237956..., not the 4.238 kg/m shown.
    EXPECT_EQ(book.Cell(0, "I6").value.substr(0, 8), "4.237956");

    const Totals totals = ComputeTotals(list);
    EXPECT_EQ(book.Cell(0, "A8").text, "合计");
    const struct {
        const char* ref;
        const char* formula;
        double value;
        const char* format;
    } sums[] = {
        {"H8", "SUM(H5:H7)", totals.pieces, "General"},
        {"J8", "SUM(J5:J7)", totals.weight, "#,##0.000"},
        {"L8", "SUM(L5:L7)", totals.amount, "#,##0.00"},
    };
    for (const auto& s : sums) {
        const CellXml cell = book.Cell(0, s.ref);
        EXPECT_EQ(cell.formula, s.formula);
        ExpectNumber(cell, s.value, s.ref);
        EXPECT_EQ(cell.numberFormat, s.format);
        EXPECT_TRUE(cell.bold);
    }
    EXPECT_FALSE(book.Cell(0, "G8").found);  // a sum of lengths would mean nothing
}

TEST_F(XlsxTest, SummarySheetGroupsAndSums) {
    const List list = Sample();
    const fs::path path = dir_ / "a.xlsx";
    ASSERT_EQ(WriteXlsx(list, path.string(), "今天"), std::nullopt);
    const Workbook book(path);
    EXPECT_EQ(book.Cell(1, "B2").text, "今天");
    EXPECT_NE(book.sheet(1).find("<pane ySplit=\"4\" topLeftCell=\"A5\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
              std::string::npos);
    EXPECT_NE(book.sheet(1).find("<autoFilter ref=\"A4:H6\"/>"), std::string::npos);
    const std::vector<SummaryRow> summary = Summarize(list);
    ASSERT_EQ(summary.size(), 2u);
    for (std::size_t i = 0; i < summary.size(); ++i) {
        const std::string row = std::to_string(5 + i);
        EXPECT_EQ(book.Cell(1, "A" + row).text, summary[i].kind);
        EXPECT_EQ(book.Cell(1, "B" + row).text, summary[i].size);
        EXPECT_EQ(book.Cell(1, "C" + row).text, summary[i].material);
        ExpectNumber(book.Cell(1, "D" + row), summary[i].length_m, "D" + row);
        ExpectNumber(book.Cell(1, "E" + row), summary[i].pieces, "E" + row);
        ExpectNumber(book.Cell(1, "F" + row), summary[i].weight, "F" + row);
        ExpectNumber(book.Cell(1, "G" + row), summary[i].amount, "G" + row);
        EXPECT_EQ(book.Cell(1, "F" + row).numberFormat, "#,##0.000");
        EXPECT_EQ(book.Cell(1, "G" + row).numberFormat, "#,##0.00");
    }
    EXPECT_EQ(book.Cell(1, "A5").text, "=SUM(A1)");  // "=" sorts before the Chinese kind
    EXPECT_EQ(book.Cell(1, "E7").formula, "SUM(E5:E6)");
    ExpectNumber(book.Cell(1, "E7"), 16.5, "E7");
    EXPECT_EQ(book.Cell(1, "D7").formula, "SUM(D5:D6)");
    ExpectNumber(book.Cell(1, "D7"), 60 + 12 + 15, "D7");
    EXPECT_EQ(book.Cell(1, "F7").formula, "SUM(F5:F6)");
    ExpectNumber(book.Cell(1, "F7"), ComputeTotals(list).weight, "F7");
}

// The rows' surfaces, coatings and section factors, empty where a row does not know
// them; the coating part below the summary.
TEST_F(XlsxTest, SurfacesAndTheCoatingPart) {
    List list = Sample();
    list.items[0].surface_per_m = 0.197;
    list.items[0].area_mm2 = 389.7;
    list.items[0].top_face_mm = 50;
    list.coatings = {{"环氧体系",
                      {{"环氧富锌底漆", CoatKind::kPaint, 80, 70, 0, 0, 30, 40},
                       {"厚型防火", CoatKind::kFire, 0, 0, 20, 500, 10, 3}}}};
    list.default_coating = "环氧体系";
    const fs::path path = dir_ / "coated.xlsx";
    ASSERT_EQ(WriteXlsx(list, path.string(), ""), std::nullopt);
    const Workbook book(path);
    ExpectNumber(book.Cell(0, "M5"), 0.197, "M5");
    ExpectNumber(book.Cell(0, "N5"), 0.197 * 6 * 10, "N5");
    EXPECT_EQ(book.Cell(0, "N5").numberFormat, "#,##0.000");
    EXPECT_EQ(book.Cell(0, "O5").text, "环氧体系");
    ExpectNumber(book.Cell(0, "P5"), 0.197 / 389.7e-6, "P5");
    EXPECT_EQ(book.Cell(0, "P5").numberFormat, "#,##0");
    ExpectNumber(book.Cell(0, "Q5"), 0.147 / 389.7e-6, "Q5");
    for (const char* unknown : {"M6", "N6", "P6", "Q6"}) EXPECT_FALSE(book.Cell(0, unknown).found) << unknown;
    EXPECT_EQ(book.Cell(0, "N8").formula, "SUM(N5:N7)");

    // 汇总: two groups, 合计 on row 7, a blank line, the grades from row 9 (two and
    // their 合计), a blank line, the caption 涂装 on row 15.
    EXPECT_EQ(book.Cell(1, "A7").text, "合计");
    EXPECT_EQ(book.Cell(1, "A9").text, "按材质小计");
    EXPECT_EQ(book.Cell(1, "A11").text, "碳钢");
    EXPECT_EQ(book.Cell(1, "A12").text, "铝");
    EXPECT_EQ(book.Cell(1, "A13").text, "合计");
    EXPECT_EQ(book.Cell(1, "D13").formula, "SUM(D11:D12)");
    ExpectNumber(book.Cell(1, "D13"), ComputeTotals(list).weight, "D13");
    EXPECT_EQ(book.Cell(1, "D11").numberFormat, "#,##0.000");
    EXPECT_EQ(book.Cell(1, "A15").text, "涂装");
    EXPECT_TRUE(book.Cell(1, "A15").bold);
    const char* header[] = {"涂装体系", "涂层", "面积(m²)", "涂布率(m²/L)", "用量(L)", "用量(kg)", "金额(元)"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(book.Cell(1, std::string(1, char('A' + c)) + "16").text, header[c]);
    const std::vector<CoatingLine> lines = SummarizeCoatings(list);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(book.Cell(1, "B17").text, "环氧富锌底漆");
    ExpectNumber(book.Cell(1, "C17"), 0.197 * 60, "C17");
    ExpectNumber(book.Cell(1, "D17"), 8.75, "D17");
    ExpectNumber(book.Cell(1, "E17"), lines[0].litres, "E17");
    EXPECT_FALSE(book.Cell(1, "F17").found);
    EXPECT_FALSE(book.Cell(1, "D18").found);
    ExpectNumber(book.Cell(1, "F18"), lines[1].kg, "F18");
    EXPECT_EQ(book.Cell(1, "A19").text, "合计");
    EXPECT_EQ(book.Cell(1, "G19").formula, "SUM(G17:G18)");
    ExpectNumber(book.Cell(1, "G19"), ComputeTotals(list).coating, "G19");
    EXPECT_EQ(book.sheet(1).find("<autoFilter", book.sheet(1).find("<autoFilter") + 1), std::string::npos);
}

TEST_F(XlsxTest, AnEmptyListHasZeroTotals) {
    const fs::path path = dir_ / "empty.xlsx";
    ASSERT_EQ(WriteXlsx(NewList(), path.string(), ""), std::nullopt);
    const Workbook book(path);
    EXPECT_NE(book.sheet(0).find("<autoFilter ref=\"A4:R4\"/>"), std::string::npos);
    EXPECT_EQ(book.Cell(0, "A5").text, "合计");
    EXPECT_EQ(book.Cell(0, "J5").value, "0");
    EXPECT_TRUE(book.Cell(0, "J5").formula.empty());
}

TEST_F(XlsxTest, CutsTextsAtExcelsCellLimit) {
    List list = NewList();
    std::string note;
    for (int i = 0; i < 40000; ++i) note += "角";
    list.items = {{"a", "b", "", 1, 1000, 1, "碳钢", 0, note}};
    const fs::path path = dir_ / "long.xlsx";
    ASSERT_EQ(WriteXlsx(list, path.string(), ""), std::nullopt);
    EXPECT_EQ(tolvara::text::CodePoints(Workbook(path).Cell(0, "R5").text), 32767u);
}

TEST_F(XlsxTest, ReplacesAnOldFileAndSaysWhyAWriteFailed) {
    const fs::path path = dir_ / "old.xlsx";
    std::ofstream(path) << "old";
    ASSERT_EQ(WriteXlsx(Sample(), path.string(), ""), std::nullopt);
    EXPECT_EQ(Workbook(path).Cell(0, "C5").text, "等边角钢");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left

    const std::string missing = (dir_ / "没有" / "a.xlsx").string();
    EXPECT_EQ(WriteXlsx(Sample(), missing, ""), "文件夹“" + (dir_ / "没有").string() + "”不存在");
    EXPECT_EQ(WriteXlsx(Sample(), dir_.string(), ""), "这是一个文件夹");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto readOnly = WriteXlsx(Sample(), path.string(), "");
    fs::permissions(dir_, fs::perms::owner_all);
    if (readOnly) {  // root writes anywhere
        EXPECT_EQ(*readOnly, "无法创建文件：没有权限");
        EXPECT_EQ(Workbook(path).Cell(0, "C5").text, "等边角钢");  // the old file is whole
    }
}

// A list at the ends of every range (limits.h): each cell a finite number of at most 30
// digits, none the INF that no reader opens. The largest is the fire protection's money,
// 10¹⁶ m² × 1 m × 10,000 kg/m³ × 11 × 10⁶ 元/kg.
TEST_F(XlsxTest, AListAtTheEndsOfTheRangesHoldsOnlyFiniteFigures) {
    using namespace tolvara;
    List list = NewList();
    list.materials = {{"重", kMaxDensity, kMaxPrice}, {"轻", kMinDensity, 0}};
    Item largest{"x", "", "", kMaxUnitWeight, kMaxLength, kMaxPieces, "重", kMaxPrice, ""};
    largest.surface_per_m = kMaxSurfacePerMetre;
    largest.area_mm2 = kMinSectionArea;  // F/V 10¹¹ m⁻¹
    largest.top_face_mm = kLargestDimension;
    Item smallest{"y", "", "", 5e-324, kMinLength, kMinPieces, "轻", 5e-324, ""};
    smallest.surface_per_m = 5e-324;
    smallest.area_mm2 = kMinSectionArea;
    smallest.coating = 1;
    list.items = {largest, smallest};
    list.coatings = {{"大",
                      {{"薄", CoatKind::kPaint, kMinFilmThickness, kMaxSolids, 0, 0, kMaxLoss, kMaxCoatPrice},
                       {"厚", CoatKind::kPaint, kMaxFilmThickness, kMinSolids, 0, 0, kMaxLoss, kMaxCoatPrice},
                       {"火", CoatKind::kFire, 0, 0, kMaxFireThickness, kMaxFireDensity, kMaxLoss, kMaxCoatPrice}}},
                     {"小", {{"火", CoatKind::kFire, 0, 0, kMinFireThickness, kMinFireDensity, 0, 5e-324}}}};
    list.default_coating = "大";
    ASSERT_EQ(CheckCoatings(list.coatings, list.default_coating), std::nullopt);
    for (const Item& item : list.items) ASSERT_EQ(CheckFigures(item), std::nullopt);

    const fs::path path = dir_ / "extremes.xlsx";
    ASSERT_EQ(WriteXlsx(list, path.string(), ""), std::nullopt);
    const Workbook book(path);
    std::size_t numbers = 0;
    for (int sheet = 0; sheet < 2; ++sheet) {
        const std::string& xml = book.sheet(sheet);
        for (std::size_t at = 0; (at = xml.find("<v>", at)) != std::string::npos; ++at) {
            const std::string value = Between(xml, "<v>", "</v>", at);
            const double number = std::strtod(value.c_str(), nullptr);
            EXPECT_TRUE(std::isfinite(number) && std::fabs(number) < 1e30) << value;
            ++numbers;
        }
    }
    EXPECT_GT(numbers, 40u);
}

// A full disk is said to be full, as for every other export, not as an error of the zip:
// the module writes where it is told, and /dev/full takes no byte (ENOSPC).
TEST_F(XlsxTest, AFullDiskIsSaidToBeFull) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const tolvara::modules::Loaded loaded =
        tolvara::modules::Load(TOLVARA_WORKBOOK_MODULE, TOLVARA_WORKBOOK_ABI, "Excel 导出模块");
    ASSERT_NE(loaded.entry, nullptr) << loaded.problem;
    const auto write = reinterpret_cast<tolvara_write_workbook_fn>(loaded.entry);
    const std::array<const char*, 2> heading = {"项目", "满"};
    const tolvara_workbook_sheet sheet{"明细", heading.data(), 1, nullptr, 0};
    std::array<char, 512> reason{};
    EXPECT_EQ(write("/dev/full", &sheet, 1, reason.data(), reason.size()), 1);
    EXPECT_STREQ(reason.data(), "磁盘已满");
}
