#include "core/cutting/check.h"

#include "support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tolvara::cutting;
using namespace tolvara::cutting::testing;

// A valid plan, then one fault at a time: the checker names each.
TEST(CheckPlan, FindsEveryKindOfFault) {
    Settings s = StockOf({{6000, {}, {}}, {12000, 3, {}}}, 3);
    s.groups.push_back({"热轧H型钢", "HN400*200*8*13", "碳钢", {}, {{2500, 1}}});
    const Groups groups = FromList(ListOf({{5800, 6}, {2400, 1}, {3000, 1, "-10*1500", "钢板"}}), s);
    const Plan plan = Solve(groups);
    ASSERT_TRUE(CheckPlan(groups, plan).empty());
    const GroupPlan& g = plan.groups.at(0);
    ASSERT_EQ(g.bars.size(), 2u) << "an offcut for 2400, three 12 m bars for 5800 × 2";
    ASSERT_TRUE(g.bars[0].offcut);
    ASSERT_EQ(g.bars[1].count, 3);

    const struct Fault {
        const char* what;
        std::function<void(Plan&)> make;
        const char* named;
    } faults[] = {
        {"a piece too many for the bar", [](Plan& p) { p.groups[0].bars[1].stock = 60000; }, "放不下"},
        {"a bar of a length not stocked", [](Plan& p) { p.groups[0].bars[1].stock = 110000; }, "不是这一组的定尺"},
        {"a bar fewer", [](Plan& p) { p.groups[0].bars[1].count = 2; }, "第 1 项要 6 件，切了 4 件"},
        {"more bars than on hand", [](Plan& p) { p.groups[0].bars[1].count = 4; }, "只有 3 根"},
        {"a cut for another row", [](Plan& p) { p.groups[0].bars[1].rows[0] = 2; }, "第 2 项的长度"},
        {"a cut for a row of another group", [](Plan& p) { p.groups[0].bars[1].rows[0] = 3; }, "第 3 项不在这一组"},
        {"scrap called an offcut",
         [](Plan& p) { std::swap(p.groups[0].bars[1].scrap, p.groups[0].bars[1].offcut_kept); }, "应剩"},
        {"a wrong total length", [](Plan& p) { p.groups[0].stock_length += 10; }, "买入长度"},
        {"optimal without meeting the bound", [](Plan& p) { p.groups[0].lower_bound -= 60000; }, "最优"},
        {"below its own bound", [](Plan& p) { p.groups[0].lower_bound += 60000; }, "下界"},
        {"worse than first fit", [](Plan& p) { p.groups[0].ffd_stock_length = 300000; }, "首次适应递减"},
        {"a plate forgotten", [](Plan& p) { p.not_cut.clear(); }, "不下料的项"},
        {"totals that do not add up", [](Plan& p) { p.totals.bars += 1; }, "合计"},
        {"a waste above 100 %", [](Plan& p) { p.groups[0].waste_percent = 120; }, "损耗率"},
    };
    for (const Fault& f : faults) {
        Plan broken = plan;
        f.make(broken);
        const std::vector<std::string> problems = CheckPlan(groups, broken);
        bool named = false;
        for (const std::string& p : problems) named = named || p.find(f.named) != std::string::npos;
        EXPECT_TRUE(named) << f.what << ": " << (problems.empty() ? "no problem found" : problems.front());
    }
}
