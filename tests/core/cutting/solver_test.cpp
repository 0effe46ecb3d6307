#include "modules/cut/bounds.h"
#include "modules/cut/column_generation.h"
#include "modules/cut/enumerated.h"
#include "modules/cut/solve.h"

#include "core/cutting/writers.h"
#include "support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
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

// The baseline is first-fit decreasing with its bars then moved to the cheapest
// stock that holds their cuts: 5 m and 4 m pieces open 12 m bars (the longest
// stock), each of which then goes to the 6 m stock that holds it.
TEST(Solve, TheFirstFitBaselineIsMovedToTheCheapestStockThatHoldsIt) {
    const Plan plan =
        SolveChecked(FromList(ListOf({{5000, 1}, {4000, 2}}), StockOf({{6000, {}, {}}, {12000, {}, {}}})));
    const GroupPlan& g = plan.groups[0];
    // First fit alone: a 12 m bar holds 5 m and 4 m, a second one 4 m: 24 m. Moved:
    // the first still needs 12 m (9 m of cuts), the second takes a 6 m bar.
    EXPECT_EQ(g.ffd_bars, 2);
    ASSERT_TRUE(g.ffd_stock_length);
    EXPECT_EQ(*g.ffd_stock_length, 180000);
    EXPECT_LE(g.stock_length, *g.ffd_stock_length);
}

TEST(Solve, APieceTooLongIsNamedAndTheRestIsPlanned) {
    const Groups groups = FromList(ListOf({{13000, 1}, {5000, 2}, {3000, 2, "L50*4", "热轧等边角钢"}}), Settings{});
    const Plan plan = SolveChecked(groups);
    ASSERT_EQ(plan.groups.size(), 2u);
    for (const GroupPlan& g : plan.groups) EXPECT_TRUE(g.error.empty()) << g.error;
    const std::vector<NotCut> left = NotPlanned(plan);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].row, 1u);
    EXPECT_NE(left[0].reason.find("13000 mm"), std::string::npos) << left[0].reason;
}

TEST(Solve, StockThatRunsOutIsAClearError) {
    const Groups groups = FromList(ListOf({{5000, 5}}), StockOf({{12000, 2, {}}}));
    const Plan plan = SolveChecked(groups);
    EXPECT_NE(plan.groups[0].error.find("不够"), std::string::npos) << plan.groups[0].error;
    // Its rows are among those the plan leaves out.
    const std::vector<NotCut> left = NotPlanned(plan);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].row, 1u);
    EXPECT_NE(left[0].reason.find("不够"), std::string::npos) << left[0].reason;
}

TEST(Solve, DegenerateInputGivesAPlanOrAMessage) {
    // A stock of 1 mm holds nothing.
    const Plan tiny = SolveChecked(FromList(ListOf({{500, 2}}), StockOf({{1, {}, {}}})));
    EXPECT_TRUE(tiny.groups.empty());
    EXPECT_EQ(NotPlanned(tiny).size(), 1u);
    // Trim longer than half the bar leaves nothing either.
    const Plan trimmed = SolveChecked(FromList(ListOf({{500, 2}}), StockOf({{6000, {}, {}}}, 3, 3000)));
    EXPECT_TRUE(trimmed.groups.empty());
    EXPECT_EQ(NotPlanned(trimmed).size(), 1u);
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

namespace {

// The least cost of cutting `pieces` (length → count), worked out here from
// scratch: a dynamic programme over what is left to cut, each step one bar of one
// stock cut into any set of pieces it holds (their lengths, a kerf between two,
// the trim at both ends), or a piece as long as the bar taken whole. Stock without
// limits; cost per bar its price, or its length where no price is given.
double ExactOptimum(const std::vector<std::pair<double, int>>& pieces, const std::vector<StockLength>& stock,
                    double kerf, double trim) {
    std::vector<int> radix;
    for (const auto& p : pieces) radix.push_back(p.second + 1);
    std::size_t states = 1;
    for (const int r : radix) states *= static_cast<std::size_t>(r);
    const auto decode = [&](std::size_t s) {
        std::vector<int> left;
        for (const int r : radix) {
            left.push_back(static_cast<int>(s % r));
            s /= r;
        }
        return left;
    };
    const auto encode = [&](const std::vector<int>& left) {
        std::size_t s = 0;
        for (std::size_t i = left.size(); i-- > 0;) s = s * radix[i] + left[i];
        return s;
    };
    std::vector<double> best(states, std::numeric_limits<double>::infinity());
    best[0] = 0;
    for (std::size_t s = 1; s < states; ++s) {
        const std::vector<int> left = decode(s);
        for (const StockLength& bar : stock) {
            const double cost = bar.price ? *bar.price : bar.length_mm * 10;
            // Every non-empty take (t_i <= left_i) that the bar holds.
            std::vector<int> take(left.size(), 0);
            for (;;) {
                std::size_t i = 0;
                while (i < take.size() && take[i] == left[i]) take[i++] = 0;
                if (i == take.size()) break;
                ++take[i];
                int n = 0;
                double used = 2 * trim;
                for (std::size_t j = 0; j < take.size(); ++j) {
                    n += take[j];
                    used += take[j] * pieces[j].first;
                }
                used += (n - 1) * kerf;
                bool whole = false;
                for (std::size_t j = 0; j < take.size(); ++j)
                    whole = whole || (n == 1 && take[j] == 1 && pieces[j].first == bar.length_mm);
                if (used > bar.length_mm + 1e-9 && !whole) continue;
                std::vector<int> rest = left;
                for (std::size_t j = 0; j < take.size(); ++j) rest[j] -= take[j];
                best[s] = std::min(best[s], cost + best[encode(rest)]);
            }
        }
    }
    return best[states - 1];
}

}  // namespace

// Several stock lengths, kerf, trim and prices: every plan meets the optimum worked
// out independently, and says so.
TEST(Solve, SeveralStockLengthsAreExact) {
    const struct Case {
        const char* what;
        std::vector<std::pair<double, int>> pieces;  // length, count
        std::vector<StockLength> stock;
        double kerf, trim;
    } cases[] = {
        {"forty 300 mm angles: a 9 m and a 6 m bar, not 12 m and 6 m",
         {{300, 40}},
         {{6000, {}, {}}, {9000, {}, {}}, {12000, {}, {}}},
         3,
         0},
        {"9 m pieces with trim: a 9 m bar is the piece",
         {{9000, 3}},
         {{6000, {}, {}}, {9000, {}, {}}, {12000, {}, {}}},
         3,
         10},
        {"a whole bar beside cut ones",
         {{9000, 2}, {2900, 3}},
         {{6000, {}, {}}, {9000, {}, {}}, {12000, {}, {}}},
         3,
         10},
        {"priced bars: the dearer long bar is cheaper per piece",
         {{2900, 5}, {1450, 3}},
         {{6000, {}, 236.0}, {9000, {}, 358.5}, {12000, {}, 470.0}},
         3,
         10},
        {"priced bars against length", {{3500, 3}, {2400, 3}}, {{6000, {}, 240.0}, {12000, {}, 470.0}}, 3, 0},
        {"three lengths from two stocks", {{4100, 2}, {3300, 3}, {1700, 4}}, {{7000, {}, {}}, {11000, {}, {}}}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Row> rows;
        for (const auto& [length, count] : c.pieces) rows.push_back({length, static_cast<double>(count)});
        const Groups groups = FromList(ListOf(rows), StockOf(c.stock, c.kerf, c.trim));
        const Plan plan = SolveChecked(groups);
        ASSERT_EQ(plan.groups.size(), 1u);
        const GroupPlan& g = plan.groups[0];
        ASSERT_TRUE(g.error.empty()) << g.error;
        const double exact = ExactOptimum(c.pieces, c.stock, c.kerf, c.trim);
        EXPECT_NEAR(ObjectiveValue(g), exact, 1e-6);
        EXPECT_TRUE(g.optimal) << GapText(g);
        EXPECT_LE(g.lower_bound, exact + 1e-6);
    }
}

// Seeded small take-offs on two or three stock lengths, some priced: the same.
TEST(Solve, SeededSmallTakeOffsMeetTheExactOptimum) {
    std::mt19937 random(20261218);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int seed = 0; seed < 24; ++seed) {
        std::vector<StockLength> stock;
        const int stocks = uniform(2, 3);
        const bool priced = seed % 3 == 0;
        for (int s = 0; s < stocks; ++s) {
            const double length = 3000.0 * (s + 1) + 100.0 * uniform(0, 20);
            stock.push_back(
                {length, {}, priced ? std::optional<double>(length / 25 + uniform(0, 4000) / 100.0) : std::nullopt});
        }
        std::vector<std::pair<double, int>> pieces;
        const int lengths = uniform(1, 3);
        for (int p = 0; p < lengths; ++p) pieces.push_back({100.0 * uniform(8, 60), uniform(1, 4)});
        // Now and then a piece as long as one of the bars.
        if (seed % 5 == 1) pieces.push_back({stock[0].length_mm, 1});
        const double kerf = uniform(0, 5), trim = uniform(0, 10);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<Row> rows;
        for (const auto& [length, count] : pieces) rows.push_back({length, static_cast<double>(count)});
        const Groups groups = FromList(ListOf(rows), StockOf(stock, kerf, trim));
        const Plan plan = SolveChecked(groups);
        // A piece no bar holds is left out, and then no plan cuts every piece.
        if (!NotPlanned(plan).empty()) {
            EXPECT_EQ(ExactOptimum(pieces, stock, kerf, trim), std::numeric_limits<double>::infinity());
            continue;
        }
        const GroupPlan& g = plan.groups.at(0);
        const double exact = ExactOptimum(pieces, stock, kerf, trim);
        EXPECT_NEAR(ObjectiveValue(g), exact, 1e-6);
        EXPECT_TRUE(g.optimal) << GapText(g);
        EXPECT_LE(g.lower_bound, exact + 1e-6);
    }
}

// The exact decision of the enumerated patterns, against the optimum worked out
// independently: just below the optimum no plan exists, and it proves so; at the
// optimum it finds a plan that costs no more. Bin packings with one stock length
// (where a bound of fractional bars lets the enumeration work) and priced take-offs
// on several.
TEST(Enumerated, DecidesExactlyWhetherAPlanOfAtMostTExists) {
    using namespace tolvara::modules::cut;
    std::mt19937 random(20270103);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int decided = 0;
    for (int seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const bool priced = seed % 2 == 1;
        std::vector<StockLength> stock;
        if (priced) {
            for (int s = 0; s < uniform(2, 3); ++s) {
                const double length = 3000.0 * (s + 1) + 100.0 * uniform(0, 20);
                stock.push_back({length, {}, length / 25 + uniform(0, 4000) / 100.0});
            }
        } else {
            stock.push_back({6000, {}, {}});
        }
        std::vector<std::pair<double, int>> pieces;
        for (int p = 0, n = uniform(2, 4); p < n; ++p) pieces.push_back({100.0 * uniform(8, 45), uniform(1, 4)});
        std::vector<Row> rows;
        for (const auto& [length, count] : pieces) rows.push_back({length, static_cast<double>(count)});
        const Groups groups = FromList(ListOf(rows), StockOf(stock, 0, 0));
        ASSERT_EQ(groups.groups.size(), 1u);
        const Instance inst = MakeInstance(groups.groups[0]);
        const double exact = ExactOptimum(pieces, stock, 0, 0);
        ASSERT_TRUE(std::isfinite(exact));

        Model model(inst);
        const std::unique_ptr<Pricing> pricing = BarPricing(inst);
        for (int i = 0; i < static_cast<int>(inst.size.size()); ++i)
            model.Add(Pattern{0, {{i, std::min(inst.demand[i], inst.kinds[0].room / (inst.size[i] + inst.kerf))}}});
        const Clock clock(Clock::Steady::now() + std::chrono::seconds(30), nullptr);
        ColumnGeneration(model, *pricing, inst, inst.demand, OpenBounds(inst), 0, kNoBound, clock, true);
        const auto root = TakeRootDuals(inst, model, *pricing, clock);
        ASSERT_TRUE(root);

        const double below = priced ? exact - 0.005 : exact - 1;
        const Decision none = DecideAtMost(inst, *root, below, true, clock);
        EXPECT_EQ(none.what, Decided::kNone);
        const Decision at = DecideAtMost(inst, *root, exact, true, clock);
        ASSERT_EQ(at.what, Decided::kPlan);
        double cost = 0;
        std::vector<std::int64_t> made(inst.size.size(), 0);
        for (const Use& u : at.plan) {
            ASSERT_TRUE(Fits(inst, u.pattern));
            cost += inst.kinds[u.pattern.kind].cost * static_cast<double>(u.count);
            for (const auto& [i, c] : u.pattern.items) made[i] += c * u.count;
        }
        for (std::size_t i = 0; i < made.size(); ++i) EXPECT_GE(made[i], inst.demand[i]);
        EXPECT_NEAR(cost, exact, 1e-6);
        EXPECT_NEAR(at.bound, exact, 1e-6);
        ++decided;
    }
    EXPECT_EQ(decided, 30);
}
