#include "core/cutting/writers.h"

#include "support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace tolvara::cutting;
using namespace tolvara::cutting::testing;

namespace {

// The example of docs/cutting.md: rows 2 and 7 of HN400, six pieces of 5800 mm from 12 m bars.
Plan Example(Groups& groups) {
    groups = FromList(ListOf({{3000, 1, "L50*4", "热轧等边角钢", "碳钢", 3.059},
                              {5800, 4},
                              {2000, 1, "-10*1500", "钢板", "碳钢", 117.75},
                              {3000, 1, "L50*4", "热轧等边角钢", "碳钢", 3.059},
                              {3000, 1, "L50*4", "热轧等边角钢", "碳钢", 3.059},
                              {3000, 1, "L50*4", "热轧等边角钢", "碳钢", 3.059},
                              {5800, 2}}),
                      StockOf({{12000, {}, {}}}, 3));
    return SolveChecked(groups);
}

}  // namespace

TEST(PlanJson, IsTheDocumentOfTheDocs) {
    Groups groups;
    const Plan plan = Example(groups);
    const nlohmann::json doc = nlohmann::json::parse(PlanJson(plan));
    EXPECT_EQ(doc["format"], "tolvara-cutting-plan");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["settings"]["stock"],
              nlohmann::json::parse(R"([{"length_mm": 12000, "on_hand": null, "price": null}])"));
    EXPECT_EQ(doc["settings"]["kerf_mm"], 3);
    EXPECT_EQ(doc["settings"]["min_offcut_mm"], 500);

    const nlohmann::json& h = doc["groups"][0];
    EXPECT_EQ(h["kind"], "热轧H型钢");
    EXPECT_EQ(h["size"], "HN400*200*8*13");
    EXPECT_EQ(h["unit_weight"], 65.4);
    EXPECT_EQ(h["rows"], nlohmann::json::parse("[2, 7]"));
    EXPECT_EQ(h["bars"], nlohmann::json::parse(R"([{"stock_mm": 12000, "from_offcuts": false, "count": 2,
        "cuts_mm": [5800, 5800], "rows": [2, 2], "offcut_mm": 0, "scrap_mm": 394},
        {"stock_mm": 12000, "from_offcuts": false, "count": 1,
        "cuts_mm": [5800, 5800], "rows": [7, 7], "offcut_mm": 0, "scrap_mm": 394}])"));
    EXPECT_EQ(h["stock_length_mm"], 36000);
    EXPECT_EQ(h["lower_bound_mm"], 36000);
    EXPECT_EQ(h["lower_bound_cost"], nullptr);
    EXPECT_EQ(h["optimal"], true);
    EXPECT_EQ(h["ffd_stock_length_mm"], 36000);
    EXPECT_EQ(h["net_kg"], 2275.92);
    EXPECT_EQ(h["purchase_kg"], 2354.4);
    EXPECT_EQ(h["waste_percent"], 3.33);
    // The angle: four 3 m pieces, three to a bar with their kerfs; what is left of
    // both bars is kept (12000 − 9000 − 3 × 3 and 12000 − 3000 − 3).
    EXPECT_EQ(doc["groups"][1]["stock_length_mm"], 24000);
    EXPECT_EQ(doc["groups"][1]["offcuts_kept_mm"], 2991 + 8997);
    // The plate: one part 1500 × 2000 on the mill sheet as wide as it, 1500 × 6000,
    // across its full width (its rolled edges are the part's), not whole.
    EXPECT_EQ(doc["not_cut"], nlohmann::json::array());
    const nlohmann::json& plate = doc["plate_groups"][0];
    EXPECT_EQ(plate["kind"], "钢板");
    EXPECT_EQ(plate["thickness_mm"], 10);
    EXPECT_EQ(plate["rows"], nlohmann::json::parse("[3]"));
    EXPECT_EQ(plate["unit_weight"], 78.5);
    EXPECT_EQ(plate["sheets"][0]["count"], 1);
    EXPECT_EQ(plate["sheets"][0]["width_mm"], 1500);
    EXPECT_EQ(plate["sheets"][0]["whole"], false);
    EXPECT_EQ(plate["sheets"][0]["parts"][0]["row"], 3);
    EXPECT_EQ(plate["sheets"][0]["parts"][0]["y_mm"], 0);
    EXPECT_EQ(plate["sheets"][0]["parts"][0]["width_mm"], 1500);
    EXPECT_EQ(plate["objective"], "area");
    EXPECT_EQ(plate["optimal"], true);
    EXPECT_EQ(doc["totals"]["bars"], 5);
    EXPECT_EQ(doc["totals"]["sheets"], 1);
}

TEST(PlanText, SaysWhatToBuyHowToCutAndHowGoodItIs) {
    Groups groups;
    const std::string text = PlanText(Example(groups));
    for (const char* part : {"热轧H型钢 HN400*200*8*13 碳钢（第 2、7 项）", "买入 12,000 mm × 3 根",
                             "12,000 mm × 2 根：5,800 ×2（第 2 项），废料 394 mm", "损耗 3.33%",
                             "最优（下界 36,000 mm）", "钢板 -10 碳钢（第 3 项），78.5 kg/m²",
                             "1,500 × 6,000 mm × 1 张：1,500 × 2,000（第 3 项）", "合计：买入 5 根、板材 1 张"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Many rows are cut short once, with their number.
    std::vector<std::size_t> rows(12);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i + 1;
    EXPECT_EQ(RowsText(rows), "第 1、2、3、4、5、6、7、8 等 12 项");
    EXPECT_EQ(RowsText({2, 7}), "第 2、7 项");
}

TEST(PlanCsv, ExcelReadsItAsWritten) {
    Groups groups = FromList(ListOf({{5800, 2, "=1+2", "热轧H型钢"}}), StockOf({{12000, {}, 3600.0}}, 3));
    const std::string csv = PlanCsv(SolveChecked(groups));
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "下料单\r\n"
              "类型,规格,材质,定尺(mm),来源,根数,切法(mm),编号/序号,余料(mm),废料(mm)\r\n"
              "热轧H型钢,'=1+2,碳钢,12000,采购,1,5800+5800,1 1,0,394\r\n"
              "合计,,,,,1,,,,\r\n"
              "\r\n"
              "采购单\r\n"
              "类型,规格,材质,定尺/板幅(mm),数量,单位,采购重量(kg),单价(元),金额(元)\r\n"
              "热轧H型钢,'=1+2,碳钢,12000,1,根,784.800,3600.00,3600.00\r\n"
              "合计,,,,1,,784.800,,3600.00\r\n"
              // Purchasing orders each grade apart.
              "\r\n按材质小计\r\n材质,采购重量(kg),金额(元)\r\n"
              "碳钢,784.800,3600.00\r\n"
              "合计,784.800,3600.00\r\n");
}
