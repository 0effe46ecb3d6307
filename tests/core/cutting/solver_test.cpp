#include "core/cutting/solver.h"

#include "support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tolvara::cutting;
using namespace tolvara::cutting::testing;
namespace takeoff = tolvara::takeoff;

namespace {

// Sixteen bins of 150 cut at random into three or four parts, shuffled: a bin
// packing whose optimum is sixteen full bins.
const std::vector<double> kSixteenFull = {12, 50, 62, 30, 48, 92, 46,  46, 35, 49, 77, 22, 52, 50, 13, 81, 77, 82,
                                          50, 50, 22, 40, 24, 44, 44,  41, 36, 35, 11, 16, 32, 94, 38, 18, 73, 73,
                                          47, 53, 21, 16, 60, 34, 104, 33, 56, 48, 66, 42, 13, 17, 56, 27, 42};

std::vector<Row> RowsOf(const std::vector<double>& lengths) {
    std::vector<Row> rows;
    for (const double l : lengths) rows.push_back({l, 1});
    return rows;
}

}  // namespace

// Small problems whose optimum is known by hand; each plan is checked, is no worse
// than first-fit decreasing, and is proved optimal by its bound.
TEST(Solve, ReachesKnownOptimaAndProvesThem) {
    const struct Case {
        const char* what;
        std::vector<Row> rows;
        Settings settings;
        double objective;  // tenths of mm bought, or 元
    } cases[] = {
        {"the documented example: two 5800 per 12 m bar, 3 mm kerf",
         {{5800, 6}},
         StockOf({{12000, {}, {}}}, 3),
         360000},
        {"a kerf that makes a second piece miss", {{6000, 2}}, StockOf({{12000, {}, {}}, {6000, {}, {}}}, 3), 120000},
        {"trim at both ends", {{5991, 2}}, StockOf({{12000, {}, {}}}, 0, 10), 240000},
        {"one 12 m bar beats two 6 m ones only in bars: length decides first",
         {{4000, 3}},
         StockOf({{6000, {}, {}}, {9000, {}, {}}, {12000, {}, {}}}),
         120000},
        {"mixed lengths find the exact fill",
         {{7000, 1}, {5000, 1}, {4500, 2}},
         StockOf({{9000, {}, {}}, {12000, {}, {}}}),
         210000},
        {"stock counted on hand runs out", {{5000, 4}}, StockOf({{12000, 1, {}}, {6000, {}, {}}}), 240000},
        {"per-bar prices: the cheap short bars win",
         {{2900, 4}},
         StockOf({{6000, {}, 100.0}, {12000, {}, 260.0}}),
         200},
        {"bin packing into full bins", RowsOf(kSixteenFull), StockOf({{150, {}, {}}}, 0, 0, 0), 16 * 1500},
        {"one length a million times, eleven to a bar",
         {{1000, 1'000'000}},
         StockOf({{12000, {}, {}}}, 3),
         90'910.0 * 120000},
        {"a piece as long as the bar", {{12000, 3}}, StockOf({{12000, {}, {}}}, 3), 360000},
        {"a kerf longer than the pieces, fifteen to a bar", {{2, 100}}, StockOf({{100, {}, {}}}, 5, 0, 0), 7 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Groups groups = FromList(ListOf(c.rows), c.settings);
        const Plan plan = SolveChecked(groups);
        ASSERT_EQ(plan.groups.size(), 1u);
        const GroupPlan& g = plan.groups[0];
        ASSERT_TRUE(g.error.empty()) << g.error;
        EXPECT_NEAR(ObjectiveValue(g), c.objective, 1e-6);
        EXPECT_TRUE(g.optimal);
        EXPECT_NEAR(g.lower_bound, c.objective, 1e-6);
        const GroupPlan ffd = FirstFitDecreasing(groups.groups[0]);
        EXPECT_LE(ObjectiveValue(g), ObjectiveValue(ffd) + 1e-6);
    }
}

TEST(Solve, OffcutsOnHandAreUsedFirstAndCostNothing) {
    Settings s = StockOf({{6000, {}, {}}, {12000, {}, {}}}, 3);
    s.groups.push_back({"热轧H型钢", "HN400*200*8*13", "碳钢", {}, {{2500, 2}}});
    const Groups groups = FromList(ListOf({{2400, 3}}), s);
    const Plan plan = SolveChecked(groups);
    const GroupPlan& g = plan.groups[0];
    EXPECT_EQ(g.offcut_length, 50000);  // both offcuts
    EXPECT_EQ(g.stock_length, 60000);   // and one 6 m bar for the third piece
    EXPECT_TRUE(g.optimal);
}

// Three pieces that fit two by two but not all three: the relaxation needs one
// and a half bars, rounded up to whole bars the bound is two, which the plan meets.
// With two stock lengths the bound rounds up to a length that bars can add up to.
TEST(Solve, TheBoundRoundsUpToWhatBarsCanMake) {
    const Plan plan = SolveChecked(FromList(ListOf({{60, 1}, {50, 1}, {45, 1}}), StockOf({{110, {}, {}}}, 0, 0, 0)));
    EXPECT_EQ(plan.groups[0].bars_bought, 2);
    EXPECT_EQ(plan.groups[0].lower_bound, 2 * 1100);
    EXPECT_TRUE(plan.groups[0].optimal);

    // 6 and 9 m bars take one and two 3.5 m pieces: the relaxation buys 13.5 m for
    // three, and the least that bars add up to from there is 15 m.
    const Plan two = SolveChecked(FromList(ListOf({{3500, 3}}), StockOf({{6000, {}, {}}, {9000, {}, {}}})));
    EXPECT_EQ(two.groups[0].lower_bound, 150000);
    EXPECT_EQ(two.groups[0].stock_length, 150000);
}

TEST(Solve, APieceTooLongPlansNothingForItsGroupOnly) {
    const Groups groups = FromList(ListOf({{13000, 1}, {5000, 2}, {3000, 2, "L50*4", "热轧等边角钢"}}), Settings{});
    const Plan plan = SolveChecked(groups);
    ASSERT_EQ(plan.groups.size(), 2u);
    EXPECT_NE(plan.groups[0].error.find("第 1 项"), std::string::npos);
    EXPECT_TRUE(plan.groups[0].bars.empty());
    EXPECT_TRUE(plan.groups[1].error.empty());
    EXPECT_EQ(plan.totals.bars, plan.groups[1].bars_bought);
}

TEST(Solve, StockThatRunsOutIsAClearError) {
    const Groups groups = FromList(ListOf({{5000, 5}}), StockOf({{12000, 2, {}}}));
    const Plan plan = SolveChecked(groups);
    EXPECT_NE(plan.groups[0].error.find("不够"), std::string::npos) << plan.groups[0].error;
}

TEST(Solve, DegenerateInputGivesAPlanOrAMessage) {
    // A stock of 1 mm holds nothing.
    const Plan tiny = SolveChecked(FromList(ListOf({{500, 2}}), StockOf({{1, {}, {}}})));
    EXPECT_FALSE(tiny.groups[0].error.empty());
    // Trim longer than half the bar leaves nothing either.
    const Plan trimmed = SolveChecked(FromList(ListOf({{500, 2}}), StockOf({{6000, {}, {}}}, 3, 3000)));
    EXPECT_FALSE(trimmed.groups[0].error.empty());
    // A billion pieces of one row stay multiplicities.
    const Plan many = SolveChecked(FromList(ListOf({{1, 1e9}}), StockOf({{12000, {}, {}}}, 0, 0, 0)));
    EXPECT_EQ(many.groups[0].bars_bought, 83334);
    EXPECT_TRUE(many.groups[0].optimal);
    // Nothing to cut at all.
    EXPECT_TRUE(SolveChecked(FromList(takeoff::NewList(), Settings{})).groups.empty());
}

TEST(Solve, CancelAndTheTimeLimitLeaveAValidPlan) {
    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i)
        rows.push_back({301.0 + (i * 7919) % 11000, 1.0 + i % 5, "HN" + std::to_string(i % 4)});
    const Groups groups = FromList(ListOf(rows), Settings{});

    std::atomic<bool> cancel{true};
    const Plan cancelled = Solve(groups, {}, {}, &cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(CheckPlan(groups, cancelled).empty());
    for (const GroupPlan& g : cancelled.groups) EXPECT_FALSE(g.bars.empty());

    cancel = false;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    const Plan stopped = Solve(groups, {}, {}, &cancel);
    stopper.join();
    EXPECT_TRUE(CheckPlan(groups, stopped).empty());

    Options brief;
    brief.time_limit_s = 0.05;
    std::size_t reports = 0;
    const Plan timed = Solve(groups, brief, [&](const Progress& p) {
        ++reports;
        EXPECT_LE(p.groups_done, p.groups);
        EXPECT_LE(p.bound_length, p.best_length + 0.5);
    });
    EXPECT_TRUE(CheckPlan(groups, timed).empty());
    EXPECT_GE(reports, 2u);
}
