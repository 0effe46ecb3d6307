#include "core/cutting/problem.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/section_rows.h"

#include "support.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace tolvara::cutting;
using namespace tolvara::cutting::testing;
namespace takeoff = tolvara::takeoff;

TEST(Grid, LengthsAreExactTenthsAndMoveOnlyTheSafeWay) {
    const struct {
        double mm;
        std::optional<Length> exact;
        Length up, down;
    } cases[] = {
        {6000, 60000, 60000, 60000},
        {1234.1, 12341, 12341, 12341},
        {0.3, 3, 3, 3},
        {1234.56, {}, 12346, 12345},
        {1234.51, {}, 12346, 12345},
        {1234.5000001, {}, 12346, 12345},
        {1234.4999999, {}, 12345, 12344},
        {0.01, {}, 1, 0},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OnGrid(c.mm), c.exact) << c.mm;
        EXPECT_EQ(GridUp(c.mm), c.up) << c.mm;
        EXPECT_EQ(GridDown(c.mm), c.down) << c.mm;
    }
    EXPECT_EQ(MmText(12345), "1234.5");
    EXPECT_EQ(MmText(60000), "6000");
}

TEST(Groups, RowsOfOneSectionAreCutTogetherPlatesAndPartPiecesAreNot) {
    takeoff::List list = ListOf({
        {5800, 2},
        {3000, 4, "L50*4", "热轧等边角钢", "碳钢", 3.059},
        {2000, 1, "-10*1500", "钢板", "碳钢", 117.75},
        {4000, 2.5},
        {5800, 3, "HN400*200*8*13", "热轧H型钢", "碳钢", 65.4, 4500},
        {1500, 1, "4.5*1000mm", "菱形花纹板", "碳钢", 37.3},
        {2500, 1, "HN400*200*8*13", "热轧H型钢", "铝"},
    });
    const Groups g = FromList(list, Settings{});
    ASSERT_EQ(g.groups.size(), 3u);
    // In the summary's order: kind, size, material.
    EXPECT_EQ(g.groups[0].kind, "热轧H型钢");
    EXPECT_EQ(g.groups[0].material, "碳钢");
    EXPECT_EQ(g.groups[0].rows, (std::vector<std::size_t>{1, 5}));
    ASSERT_EQ(g.groups[0].pieces.size(), 1u);
    EXPECT_EQ(g.groups[0].pieces[0].length, 58000);
    EXPECT_EQ(g.groups[0].pieces[0].count, 5);
    EXPECT_EQ(g.groups[0].pieces[0].rows, (std::vector<RowPieces>{{1, 2}, {5, 3}}));
    EXPECT_DOUBLE_EQ(g.groups[0].price_per_tonne, 4500);
    EXPECT_DOUBLE_EQ(g.groups[0].net_kg, 65.4 * 5.8 * 5);
    EXPECT_EQ(g.groups[1].material, "铝");
    EXPECT_NEAR(g.groups[1].unit_weight, 65.4 * 2.71 / 7.85, 1e-12);
    EXPECT_EQ(g.groups[2].kind, "热轧等边角钢");
    // Default stock, kerf and offcut; length is the objective without per-bar prices.
    EXPECT_EQ(g.groups[0].stock.size(), 3u);
    EXPECT_EQ(g.groups[0].stock[0].length, 120000);
    EXPECT_EQ(g.groups[0].kerf, 30);
    EXPECT_EQ(g.groups[0].min_offcut, 5000);
    EXPECT_EQ(g.groups[0].objective, Objective::kLength);
    // A bar's price from the rows' 元/t: 65.4 kg/m × 12 m × 4500 元/t.
    ASSERT_TRUE(g.groups[0].stock[0].price);
    EXPECT_NEAR(*g.groups[0].stock[0].price, 65.4 * 12 * 4.5, 1e-9);

    // The plate is nested on sheets; a count that is not whole and a size no plate
    // reads as are not cut.
    ASSERT_EQ(g.plates.size(), 1u);
    EXPECT_EQ(g.plates[0].rows, (std::vector<std::size_t>{3}));
    EXPECT_EQ(g.plates[0].thickness_mm, 10);
    ASSERT_EQ(g.not_cut.size(), 2u);
    EXPECT_EQ(g.not_cut[0].row, 4u);
    EXPECT_NE(g.not_cut[0].reason.find("2.5"), std::string::npos);
    EXPECT_EQ(g.not_cut[1].row, 6u);
    EXPECT_NE(g.not_cut[1].reason.find("读不出板厚和板宽"), std::string::npos) << g.not_cut[1].reason;
}

TEST(Groups, LengthsOffTheGridRoundUpAndSaySo) {
    const Groups g = FromList(ListOf({{1234.56, 2}, {1234.6, 1}}), Settings{});
    ASSERT_EQ(g.groups.size(), 1u);
    ASSERT_EQ(g.groups[0].pieces.size(), 1u);
    EXPECT_EQ(g.groups[0].pieces[0].length, 12346);
    EXPECT_EQ(g.groups[0].pieces[0].count, 3);
    ASSERT_EQ(g.groups[0].notes.size(), 1u);
    EXPECT_NE(g.groups[0].notes[0].find("第 1 项长度 1234.56 mm"), std::string::npos);
    EXPECT_NE(g.groups[0].notes[0].find("1234.6 mm"), std::string::npos);
}

TEST(Groups, APieceLongerThanEveryBarIsNotCutAndTheRestOfItsGroupIs) {
    Settings s = StockOf({{6000, {}, {}}, {9000, {}, {}}}, 3, 10);
    const Groups g = FromList(ListOf({{5000, 1}, {8990, 1}, {8980, 2}, {9000, 1}}), s);
    ASSERT_EQ(g.groups.size(), 1u);
    EXPECT_TRUE(g.groups[0].error.empty()) << g.groups[0].error;
    // 8980 fits exactly after the trim, and 9000 is a whole bar.
    EXPECT_EQ(g.groups[0].rows, (std::vector<std::size_t>{1, 3, 4}));
    ASSERT_EQ(g.not_cut.size(), 1u);
    const NotCut& n = g.not_cut[0];
    EXPECT_EQ(n.row, 2u);
    EXPECT_EQ(n.kind, "热轧H型钢");
    EXPECT_NE(n.reason.find("8990 mm"), std::string::npos) << n.reason;
    EXPECT_NE(n.reason.find("9000 mm"), std::string::npos);
    EXPECT_NE(n.reason.find("8980 mm"), std::string::npos);  // what the trim leaves
    // Every row too long: no group at all.
    const Groups none = FromList(ListOf({{9500, 2}}), s);
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.not_cut.size(), 1u);
}

TEST(Groups, AGroupsOwnStockOffcutsAndPricesApply) {
    Settings s;
    s.groups.push_back(
        {"热轧H型钢", "HN400*200*8*13", "碳钢", {{9000, 4, 2700.0}, {12000, {}, 3600.0}}, {{2500, 3}, {2500, 1}}});
    const Groups g = FromList(ListOf({{2400, 5}, {3000, 1, "L50*4", "热轧等边角钢"}}), s);
    ASSERT_EQ(g.groups.size(), 2u);
    const Group& own = g.groups[0];
    ASSERT_EQ(own.stock.size(), 2u);
    EXPECT_EQ(own.stock[0].length, 120000);
    EXPECT_EQ(own.stock[1].on_hand, 4);
    EXPECT_EQ(own.objective, Objective::kCost);
    ASSERT_EQ(own.offcuts.size(), 1u);  // equal lengths merged
    EXPECT_EQ(own.offcuts[0].on_hand, 4);
    EXPECT_TRUE(own.offcuts[0].offcut);
    EXPECT_EQ(g.groups[1].stock.size(), 3u);  // the default for the others
    EXPECT_TRUE(g.groups[1].offcuts.empty());
}

TEST(Settings, JsonRoundTripsAndRefusalsNameTheField) {
    Settings s;
    s.stock = {{6000, 10, 1234.5}, {12000, {}, {}}};
    s.kerf_mm = 2.5;
    s.groups.push_back({"热轧H型钢", "HN400*200*8*13", "碳钢", {}, {{2500, 3}}});
    const takeoff::CuttingSettingsRead back = takeoff::CuttingSettingsFromJson(takeoff::CuttingSettingsToJson(s));
    ASSERT_TRUE(back.settings) << back.error;
    EXPECT_EQ(*back.settings, s);
    EXPECT_EQ(*takeoff::CuttingSettingsFromJson(nlohmann::json::object()).settings, Settings{});

    const struct {
        const char* json;
        const char* names;
    } refused[] = {
        {R"({"kerf_mm": "3"})", "kerf_mm"},
        {R"({"stock": [{"length_mm": 6000}, {"length_mm": 0}]})", "第 2 个定尺的长度"},
        {R"({"stock": [{"length_mm": 6000, "on_hand": 2.5}]})", "stock[0].on_hand"},
        {R"({"stock": [{"length_mm": 6000}, {"length_mm": 6000}]})", "重复"},
        {R"({"stock": []})", "至少"},
        {R"({"groups": [{"kind": "a", "size": "b", "material": "c", "offcuts": [{"length_mm": 100}]}]})",
         "groups[0].offcuts[0].count"},
        {R"({"time_limit_s": 0})", "计算时间"},
        {R"([1])", "对象"},
    };
    for (const auto& r : refused) {
        const takeoff::CuttingSettingsRead read = takeoff::CuttingSettingsFromJson(nlohmann::json::parse(r.json));
        EXPECT_FALSE(read.settings) << r.json;
        EXPECT_NE(read.error.find(r.names), std::string::npos) << r.json << " → " << read.error;
    }
}

// The same section from the calculator (等边角钢 50*4 at an older table's 3.059) and
// typed in the list's line (L50*4 at today's 3.06) is one group, cut together: six
// pieces of 3,500 and 2,400 mm in three 6 m bars, one of them the offcut on hand that
// the settings keep under the calculator's name, weighed as today's table prints it.
TEST(Groups, OneSectionFromEveryDoorIsOneGroup) {
    takeoff::List list = takeoff::NewList();
    takeoff::Item calculator{"等边角钢", "50*4", "GB 9787-88", 3.059, 3500, 3, "碳钢", 0, ""};
    takeoff::TakeSection(calculator, *takeoff::CalculatorSection("等边角钢", "50*4", 3.059));
    list.items.push_back(calculator);
    list.items.push_back(*takeoff::RowFromLine("L50*4 2400 3", list).item);
    list.items.push_back(*takeoff::RowFromLine("L50*5 2400 1", list).item);
    Settings six = StockOf({{6000, {}, {}}}, 3);
    six.groups.push_back({"等边角钢", "50*4", "碳钢", {}, {{6000, 1}}});  // saved under the calculator's name
    const Groups groups = FromList(list, six);
    ASSERT_EQ(groups.groups.size(), 2u);
    const Group& g = groups.groups[0];
    EXPECT_EQ(g.kind, "热轧等边角钢");
    EXPECT_EQ(g.size, "L50*4");
    EXPECT_EQ(g.rows, (std::vector<std::size_t>{1, 2}));
    EXPECT_DOUBLE_EQ(g.unit_weight, 3.06);
    EXPECT_EQ(g.notes.size(), 1u);
    EXPECT_EQ(g.offcuts.size(), 1u);  // the settings found by the section, not the name
    const Plan plan = SolveChecked(groups);
    EXPECT_EQ(plan.groups[0].bars_bought, 2);  // the third bar is the 6 m offcut on hand
    EXPECT_TRUE(plan.groups[0].optimal);
}
