#include "core/takeoff/export.h"
#include "core/text/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvara::takeoff;

namespace {

List TwoRows() {
    List list = NewList();
    list.items = {
        {"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, "东, \"西\"\n南"},
        {"=SUM(A1)", "-50*4", "+x", 3.059, 6000, 2.5, "铝", 21000, "\tcell"},
    };
    return list;
}

const std::string kHeader =
    "序号,编号,类型,规格,标准,材质,长度(mm),数量,单重(kg/m),总重(kg),单价(元/t),金额(元),每米面积(m²/"
    "m),表面积(m²),涂装,"
    "F/V 四面(1/m),F/V 三面(1/m),备注";

}  // namespace

TEST(Csv, ExcelReadsItAsWritten) {
    EXPECT_EQ(
        ToCsv(TwoRows()),
        "\xEF\xBB\xBF" + kHeader +
            "\r\n"
            "1,,等边角钢,50*4,GB 9787-88,碳钢,6000,10,3.059,183.540,4500.00,825.93,,,,,,\"东, \"\"西\"\"\n南\"\r\n"
            "2,,'=SUM(A1),'-50*4,'+x,铝,6000,2.5,1.056,15.841,21000.00,332.65,,,,,,'\tcell\r\n"
            "合计,,,,,,,12.5,,199.381,,1158.58,,0.000,,,,\r\n"
            // 汇总 after the rows, then the totals of each grade, each with its 合计.
            "\r\n汇总\r\n类型,规格,材质,总长(m),数量,总重(kg),金额(元),表面积(m²)\r\n"
            "'=SUM(A1),'-50*4,铝,15.000,2.5,15.841,332.65,0.000\r\n"
            "等边角钢,50*4,碳钢,60.000,10,183.540,825.93,0.000\r\n"
            "合计,,,75.000,12.5,199.381,1158.58,0.000\r\n"
            "\r\n按材质小计\r\n材质,总长(m),数量,总重(kg),金额(元)\r\n"
            "碳钢,60.000,10,183.540,825.93\r\n"
            "铝,15.000,2.5,15.841,332.65\r\n"
            "合计,75.000,12.5,199.381,1158.58\r\n");
    EXPECT_EQ(ToCsv(NewList()), "\xEF\xBB\xBF" + kHeader + "\r\n合计,,,,,,,0,,0.000,,0.00,,0.000,,,,\r\n");
}

// A row's surface, area and coating in their columns; the figures a row does not know
// left empty.
TEST(Csv, SurfaceAndCoating) {
    List list = TwoRows();
    list.items[0].surface_per_m = 0.197;
    list.items[0].area_mm2 = 389.7;
    list.coatings = {{"环氧体系", {{"底漆", CoatKind::kPaint, 80, 70, 0, 0, 30, 40}}}};
    list.default_coating = "环氧体系";
    list.items[1].coating = kNotPainted;
    const std::string csv = ToCsv(list);
    // 0.197 × 6 × 10 m²; F/V 0.197 / 389.7 mm² = 506 m⁻¹; no slab face: no three-sided factor.
    EXPECT_NE(csv.find(",825.93,0.197,11.820,环氧体系,506,,\""), std::string::npos) << csv;
    EXPECT_NE(csv.find(",332.65,,,不涂装,,,'\tcell\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("合计,,,,,,,12.5,,199.381,,1158.58,,11.820,,,,\r\n"), std::string::npos) << csv;
}

TEST(Csv, GuardsOnlyTextsThatWouldRunAsFormulas) {
    const struct {
        const char *text, *guarded;
    } cases[] = {
        {"=1+2", "'=1+2"}, {"+86 10", "'+86 10"}, {"-5", "'-5"},  {"@SUM", "'@SUM"},
        {"\tx", "'\tx"},   {"\rx", "'\rx"},       {"", ""},       {"50*4", "50*4"},
        {" =1", " =1"},    {"a=b", "a=b"},        {"'=1", "'=1"}, {"等边角钢", "等边角钢"},
    };
    for (const auto& c : cases) EXPECT_EQ(tolvara::text::GuardFormula(c.text), c.guarded) << c.text;
}

TEST(Clipboard, TabSeparatedRowsAsChosen) {
    const List list = TwoRows();
    const std::string header =
        "序号\t编号\t类型\t规格\t标准\t材质\t长度(mm)\t数量\t单重(kg/m)\t总重(kg)\t单价(元/t)\t金额(元)\t每米面积(m²/"
        "m)\t"
        "表面积(m²)\t涂装\tF/V 四面(1/m)\tF/V 三面(1/m)\t备注\r\n";
    const std::string row1 =
        "1\t\t等边角钢\t50*4\tGB 9787-88\t碳钢\t6000\t10\t3.059\t183.540\t4500.00\t825.93\t\t\t\t\t\t"
        "\"东, \"\"西\"\"\n南\"\r\n";
    const std::string row2 =
        "2\t\t'=SUM(A1)\t'-50*4\t'+x\t铝\t6000\t2.5\t1.056\t15.841\t21000.00\t332.65\t\t\t\t\t\t\"'\tcell\"\r\n";
    const std::vector<std::size_t> second = {1}, both = {1, 0}, outside = {5, 0};
    EXPECT_EQ(ToTsv(list), header + row1 + row2);
    EXPECT_EQ(ToTsv(list, second), header + row2);
    EXPECT_EQ(ToTsv(list, both), header + row2 + row1);
    EXPECT_EQ(ToTsv(list, outside), header + row1);
}

TEST(Clipboard, HtmlHoldsTheSameCellsEscaped) {
    List list = NewList();
    list.items = {{"<b>角钢</b>", "a&b", "'q'", 1, 1000, 1, "碳钢", 0, "第一行\r\n第二行\n\"三\""}};
    const std::vector<std::size_t> first = {0};
    const std::string html = ToHtml(list, first);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<tr><th>序号</th><th>编号</th><th>类型</th>"), std::string::npos);
    EXPECT_NE(html.find("<th>备注</th></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>1</td><td></td><td>&lt;b&gt;角钢&lt;/b&gt;</td><td>a&amp;b</td><td>&#39;q&#39;</td>"
                        "<td>碳钢</td><td>1000</td><td>1</td><td>1.000</td><td>1.000</td><td>0.00</td><td>0.00</td>"
                        "<td></td><td></td><td></td><td></td><td></td>"
                        "<td>第一行<br>第二行<br>&quot;三&quot;</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(ToHtml(TwoRows()).find("<td>&#39;=SUM(A1)</td>"), std::string::npos);  // guarded like the TSV
}
