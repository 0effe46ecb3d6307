#include "core/cutting/plates.h"
#include "core/cutting/check.h"
#include "core/cutting/sheets.h"
#include "core/cutting/writers.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/section_rows.h"
#include "modules/cut/plate_solver.h"
#include "modules/cut/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <random>
#include <thread>

using namespace tolvara::cutting;
namespace takeoff = tolvara::takeoff;
namespace sections = tolvara::sections;
using tolvara::modules::cut::Clock;
using tolvara::modules::cut::PlateSolver;

namespace {

// A plate row: thickness × width, length, pieces.
takeoff::Item PlateRow(double t, double w, double length, double pieces, std::string note = {}) {
    takeoff::Item item{"钢板",
                       "-" + std::to_string(static_cast<int>(t)) + "*" + std::to_string(static_cast<int>(w)),
                       "",
                       0,
                       length,
                       pieces,
                       "碳钢",
                       0,
                       std::move(note)};
    const auto section = sections::WeighPlate(t, w);
    item.unit_weight = section->unitWeight;
    takeoff::TakeSection(item, *section);
    return item;
}

Settings SheetsOf(std::vector<takeoff::SheetSize> sheets, double kerf = 0, double margin = 0,
                  PlateMode mode = PlateMode::kCnc) {
    Settings s;
    s.plates.sheets = std::move(sheets);
    s.plates.kerf_mm = kerf;
    s.plates.margin_mm = margin;
    s.plates.mode = mode;
    return s;
}

PlateGroupPlan Nest(const PlateGroup& g, double seconds = 5) {
    PlateSolver solver(g);
    solver.Start();
    solver.Improve(Clock(Clock::Steady::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000)), nullptr));
    PlateGroupPlan plan = solver.Result();
    for (const std::string& problem : CheckPlateGroup(g, plan)) ADD_FAILURE() << problem;
    return plan;
}

}  // namespace

TEST(Plates, RowsBecomePartsGroupedByKindThicknessAndMaterial) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 200, 300, 4));
    list.items.push_back(PlateRow(10, 300, 400, 2, "不可旋转"));
    list.items.push_back(PlateRow(12, 200, 300, 1));
    takeoff::Item beam{"焊接H型钢", "BH400*200*8*12", "", 0, 6000, 2, "碳钢", 0, ""};
    const auto h = sections::WeighWeldedH(400, 200, 8, 12);
    beam.unit_weight = h->unitWeight;
    takeoff::TakeSection(beam, *h);
    list.items.push_back(beam);
    list.items.push_back({"钢板", "δ12", "", 0, 500, 1, "碳钢", 0, ""});  // a thickness alone
    list.items.push_back(PlateRow(10, 200, 300, 2.5));
    const PlateProblem p = PlatesFromList(list, Settings{});
    ASSERT_EQ(p.groups.size(), 3u);  // 8 (web), 10, 12 mm
    EXPECT_EQ(p.groups[0].thickness_mm, 8);
    ASSERT_EQ(p.groups[0].parts.size(), 1u);
    EXPECT_EQ(p.groups[0].parts[0].width, 3760);  // 400 − 2 × 12
    EXPECT_EQ(p.groups[0].parts[0].count, 2);
    const PlateGroup& ten = p.groups[1];
    EXPECT_EQ(ten.rows, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(ten.parts.size(), 2u);
    EXPECT_FALSE(ten.parts[0].turn);  // 300 × 400, 不可旋转
    EXPECT_TRUE(ten.parts[1].turn);
    EXPECT_DOUBLE_EQ(ten.unit_weight, 78.5);
    EXPECT_EQ(ten.sheets.front().width, 22000);  // the mill sizes for 10 mm
    const PlateGroup& twelve = p.groups[2];
    EXPECT_EQ(twelve.rows, (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(twelve.parts[0].count, 4);  // two flanges a beam, two beams
    ASSERT_EQ(p.not_cut.size(), 2u);
    EXPECT_EQ(p.not_cut[0].row, 5u);
    EXPECT_NE(p.not_cut[0].reason.find("读不出板厚和板宽"), std::string::npos) << p.not_cut[0].reason;
    EXPECT_EQ(p.not_cut[1].row, 6u);
}

// Every form of a plate's size that quick entry reads, as a list file holds it (its
// 类型, 规格, unit weight and 长度, no section): the planner reads it as quick entry
// does, the length in the size where it has one, over the 长度 (the group says so).
TEST(Plates, EveryFormOfAPlateSizeIsReadAsQuickEntryReadsIt) {
    const struct {
        const char *kind, *size;
        double unitWeight, length;      // as the file has them
        double thickness, width, part;  // the part the planner cuts, mm
        const char* note;               // the group's, where the size and the 长度 differ
    } cases[] = {
        {"钢板", "-20*400*400", 62.8, 400, 20, 400, 400, nullptr},
        {"钢板", "PL16*300*520", 37.68, 520, 16, 300, 520, nullptr},
        {"钢板", "PL-10*200*300", 15.7, 6000, 10, 200, 300, "第 1 项规格写明长 300 mm，按此套料（长度为 6000 mm）"},
        {"钢板", "钢板12*150*900", 14.13, 900, 12, 150, 900, nullptr},
        {"钢板", "-10*200", 15.7, 300, 10, 200, 300, nullptr},
        {"钢板", "PL10*200", 15.7, 300, 10, 200, 300, nullptr},
        {"钢板", "PL-10*200", 15.7, 300, 10, 200, 300, nullptr},
        {"花纹板", "花纹板4.5*1500*3000", 55.95, 3000, 4.5, 1500, 3000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        takeoff::List list = takeoff::NewList();
        list.items.push_back({c.kind, c.size, "", c.unitWeight, c.length, 2, "碳钢", 0, ""});
        // The same size typed in quick entry, with the count alone where it gives its length.
        const bool lengthInSize = takeoff::LengthOfText(c.size).has_value();
        const std::string line = std::string(c.size) + (lengthInSize ? "" : " " + std::to_string(int(c.length))) + " 2";
        const takeoff::LineRow typed = takeoff::RowFromLine(line, list);
        ASSERT_TRUE(typed.item) << typed.error;
        EXPECT_EQ(takeoff::IdentityOfText(c.kind, c.size, c.unitWeight), typed.item->section);
        list.items.push_back(*typed.item);

        const PlateProblem p = PlatesFromList(list, Settings{});
        EXPECT_TRUE(p.not_cut.empty()) << (p.not_cut.empty() ? "" : p.not_cut[0].reason);
        ASSERT_EQ(p.groups.size(), 1u);  // the file's row and the typed one together
        const PlateGroup& g = p.groups[0];
        EXPECT_EQ(g.thickness_mm, c.thickness);
        EXPECT_EQ(g.rows, (std::vector<std::size_t>{1, 2}));
        ASSERT_EQ(g.parts.size(), 1u);
        EXPECT_EQ(g.parts[0].width, GridUp(c.width));
        EXPECT_EQ(g.parts[0].length, GridUp(c.part));
        EXPECT_EQ(g.parts[0].count, 4);
        EXPECT_EQ(g.notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
    }
}

// A plate as large as a sheet size is that sheet (整张), in either way it may lie; a
// plate as wide as a sheet runs its full width, from its edge. The mill sizes of
// checkered plate hold the common 4.5 × 1500 × 3000 whole.
TEST(Plates, APlateAsLargeAsASheetIsThatSheetAndOneAsWideRunsItsFullWidth) {
    const takeoff::LineRow checkered = takeoff::RowFromLine("花纹板4.5*1500*3000 2", takeoff::NewList());
    ASSERT_TRUE(checkered.item) << checkered.error;
    const struct {
        const char* what;
        std::vector<takeoff::Item> rows;
        Settings settings;
        int sheets;    // bought, all of one layout
        bool whole;    // its part is the sheet
        int perSheet;  // parts on it
    } cases[] = {
        {"checkered plate on its mill sizes", {*checkered.item}, Settings{}, 2, true, 1},
        {"a plate as large as the sheet",
         {PlateRow(10, 1500, 3000, 3)},
         SheetsOf({{1500, 3000, {}, {}}}, 3, 10),
         3,
         true,
         1},
        {"turned to be the sheet, sheared",
         {PlateRow(10, 3000, 1500, 3)},
         SheetsOf({{3000, 1500, {}, {}}}, 3, 10, PlateMode::kShear),
         3,
         true,
         1},
        // Three footprints of 1993 × 1503 are more than the sheet's room; across its full
        // width they take 1993 × 1483 each, and fit: the bound must know it.
        {"three as wide as the sheet fill its length",
         {PlateRow(10, 1500, 1990, 3)},
         SheetsOf({{1500, 6000, {}, {}}}, 3, 10),
         1,
         false,
         3},
        {"the same, sheared",
         {PlateRow(10, 1500, 1990, 3)},
         SheetsOf({{1500, 6000, {}, {}}}, 3, 10, PlateMode::kShear),
         1,
         false,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        takeoff::List list = takeoff::NewList();
        list.items = c.rows;
        const PlateProblem p = PlatesFromList(list, c.settings);
        ASSERT_EQ(p.groups.size(), 1u);
        ASSERT_TRUE(p.groups[0].error.empty()) << p.groups[0].error;
        const PlateGroupPlan plan = Nest(p.groups[0]);
        EXPECT_EQ(plan.sheets_bought, c.sheets);
        EXPECT_TRUE(plan.optimal) << plan.lower_bound << " " << plan.area_bought;
        ASSERT_EQ(plan.sheets.size(), 1u);
        const SheetLayout& s = plan.sheets[0];
        EXPECT_EQ(WholeSheet(plan, s), c.whole);
        ASSERT_EQ(s.parts.size(), static_cast<std::size_t>(c.perSheet));
        for (const Placement& part : s.parts) {
            EXPECT_EQ(part.y, 0);  // from the sheet's edge, no margin
            EXPECT_EQ(Across(plan, part), s.width);
            EXPECT_EQ(part.x == 0, c.whole);  // a part the sheet's length or less keeps the margin at its ends
            EXPECT_TRUE(c.whole || part.x >= plan.margin);
        }
        EXPECT_FALSE(s.remnant) << s.remnant->length;
        EXPECT_EQ(SheetPartsText(plan, s).starts_with("整张，不切"), c.whole) << SheetPartsText(plan, s);
    }
}

// The checker takes a part from the sheet's edge only where it runs the full width of
// a mill sheet, or is the sheet; every other part keeps the margin.
TEST(Plates, TheCheckerTakesTheEdgesOnlyForAPartAsWideAsAMillSheet) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 1000, 500, 1));   // as wide as the sheet
    list.items.push_back(PlateRow(10, 1000, 2000, 1));  // the sheet, whole
    list.items.push_back(PlateRow(10, 400, 500, 1));
    Settings s = SheetsOf({{1000, 2000, {}, {}}}, 5, 10);
    s.plates.groups.push_back({"钢板", 10, "碳钢", {}, {{1000, 2000, 1}}});  // an offcut plate of that size
    const PlateProblem problem = PlatesFromList(list, s);
    const PlateGroup& g = problem.groups.at(0);
    const auto index = [&](Length length, Length width) {
        for (std::size_t i = 0; i < g.parts.size(); ++i)
            if (g.parts[i].length == length && g.parts[i].width == width) return i;
        ADD_FAILURE() << "no part " << length << " × " << width;
        return std::size_t(0);
    };
    const std::size_t wide = index(5000, 10000), whole = index(20000, 10000), small = index(5000, 4000);
    const auto planOf = [&](std::vector<SheetLayout> sheets) {
        PlateGroupPlan plan;
        plan.sheets = std::move(sheets);
        Summarize(g, plan);
        return plan;
    };
    const auto sheet = [](std::vector<Placement> parts, bool offcut = false) {
        return SheetLayout{20000, 10000, offcut, std::nullopt, 1, std::move(parts), std::nullopt};
    };
    const Placement a{wide, 100, 0, false, 1}, b{whole, 0, 0, false, 2}, c{small, 5150, 100, false, 3};
    EXPECT_EQ(CheckPlateGroup(g, planOf({sheet({a, c}), sheet({b})})), std::vector<std::string>{});
    const struct {
        const char* what;
        std::vector<SheetLayout> sheets;
        const char* says;
    } faults[] = {
        {"the full width, in the margin at the end", {sheet({{wide, 0, 0, false, 1}, c}), sheet({b})}, "超出"},
        {"the full width, not from the edge", {sheet({{wide, 100, 100, false, 1}, c}), sheet({b})}, "超出"},
        {"the full width of an offcut plate", {sheet({a, c}, true), sheet({b})}, "超出"},
        {"the whole sheet, not from its corner", {sheet({a, c}), sheet({{whole, 100, 0, false, 2}})}, "超出"},
        {"the whole sheet, and another part on it", {sheet({a}), sheet({b, c})}, "间距小于割缝"},
        {"a narrower part from the edge", {sheet({a, {small, 5150, 0, false, 3}}), sheet({b})}, "超出"},
        {"a narrower part from the end",
         {sheet({{small, 0, 100, false, 3}, {wide, 5050, 0, false, 1}}), sheet({b})},
         "超出"},
    };
    for (const auto& f : faults) {
        const std::vector<std::string> problems = CheckPlateGroup(g, planOf(f.sheets));
        ASSERT_FALSE(problems.empty()) << f.what;
        EXPECT_NE(problems.front().find(f.says), std::string::npos) << f.what << ": " << problems.front();
    }
}

TEST(Plates, APartLargerThanEverySheetIsAnErrorNamingItsRow) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 1600, 3000, 1, "不可旋转"));
    const PlateProblem p = PlatesFromList(list, SheetsOf({{1500, 6000, {}, {}}}, 3, 10));
    ASSERT_EQ(p.groups.size(), 1u);
    EXPECT_NE(p.groups[0].error.find("第 1 项"), std::string::npos) << p.groups[0].error;
    EXPECT_NE(p.groups[0].error.find("1,600 × 3,000"), std::string::npos) << p.groups[0].error;
}

// The checker on small layouts: what it passes and what it finds.
TEST(Plates, TheCheckerFindsEveryFault) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 400, 500, 2));
    const PlateProblem p = PlatesFromList(list, SheetsOf({{1000, 2000, {}, {}}}, 5, 10, PlateMode::kShear));
    const PlateGroup& g = p.groups.at(0);
    const auto planOf = [&](std::vector<Placement> parts) {
        PlateGroupPlan plan;
        plan.sheets.push_back({20000, 10000, false, std::nullopt, 1, std::move(parts), std::nullopt});
        Summarize(g, plan);
        return plan;
    };
    const Placement a{0, 100, 100, false, 1}, b{0, 5150, 100, false, 1};
    EXPECT_TRUE(CheckPlateGroup(g, planOf({a, b})).empty());
    const struct {
        const char* what;
        std::vector<Placement> parts;
        const char* says;
    } faults[] = {
        {"closer than the kerf", {a, {0, 5120, 100, false, 1}}, "间距小于割缝"},
        {"inside the margin", {a, {0, 50, 5000, false, 1}}, "超出"},
        {"over the edge", {a, {0, 19000, 100, false, 1}}, "超出"},
        {"one part missing", {a}, "排了 1 块"},
        {"a row that has no such part", {a, {0, 5150, 100, false, 7}}, "第 7 项"},
    };
    for (const auto& f : faults) {
        const std::vector<std::string> problems = CheckPlateGroup(g, planOf(f.parts));
        ASSERT_FALSE(problems.empty()) << f.what;
        EXPECT_NE(problems.front().find(f.says), std::string::npos) << f.what << ": " << problems.front();
    }
}

TEST(Plates, TheShearCutsOnlyEdgeToEdge) {
    // Four parts turning about a hole (a pinwheel): no straight cut crosses the sheet.
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 100, 200, 4));
    for (const PlateMode mode : {PlateMode::kCnc, PlateMode::kShear}) {
        const PlateProblem p = PlatesFromList(list, SheetsOf({{300, 300, {}, {}}}, 0, 0, mode));
        const PlateGroup& g = p.groups.at(0);
        PlateGroupPlan plan;
        plan.sheets.push_back(
            {3000,
             3000,
             false,
             std::nullopt,
             1,
             {{0, 0, 0, false, 1}, {0, 2000, 0, true, 1}, {0, 1000, 2000, false, 1}, {0, 0, 1000, true, 1}},
             std::nullopt});
        Summarize(g, plan);
        plan.lower_bound = plan.area_bought;
        plan.optimal = true;
        const bool shearFound = !CheckPlateGroup(g, plan).empty();
        EXPECT_EQ(shearFound, mode == PlateMode::kShear);
    }
}

// The shear lays parts on one another within a shelf (the third stage): a part as high
// as the sheet and two half as high beside it fill one sheet, where shelves side by
// side alone need two.
TEST(Plates, TheShearStacksPartsWithinAShelf) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(10, 600, 400, 1, "不可旋转"));
    list.items.push_back(PlateRow(10, 300, 400, 2, "不可旋转"));
    const PlateProblem p = PlatesFromList(list, SheetsOf({{600, 800, {}, {}}}, 0, 0, PlateMode::kShear));
    const PlateGroupPlan plan = Nest(p.groups.at(0));
    EXPECT_EQ(plan.sheets_bought, 1);
    EXPECT_TRUE(plan.optimal);
}

TEST(Plates, PlansAreValidNoWorseThanShelvesAndProvedWhereTheBoundIsMet) {
    const struct {
        const char* what;
        std::vector<takeoff::Item> rows;
        Settings settings;
        int sheets;  // bought in the optimum
    } cases[] = {
        {"four quarters fill one sheet", {PlateRow(10, 500, 1000, 4)}, SheetsOf({{1000, 2000, {}, {}}}), 1},
        {"a part as large as the sheet less its margin",
         {PlateRow(10, 980, 1980, 2)},
         SheetsOf({{1000, 2000, {}, {}}}, 3, 10),
         2},
        {"a thousand stiffeners", {PlateRow(10, 100, 200, 1000)}, SheetsOf({{1000, 2000, {}, {}}}), 10},
        {"the shear, in shelves",
         {PlateRow(10, 300, 600, 12)},
         SheetsOf({{1200, 2400, {}, {}}}, 0, 0, PlateMode::kShear),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        takeoff::List list = takeoff::NewList();
        list.items = c.rows;
        const PlateProblem p = PlatesFromList(list, c.settings);
        const PlateGroup& g = p.groups.at(0);
        ASSERT_TRUE(g.error.empty()) << g.error;
        const PlateGroupPlan plan = Nest(g);
        EXPECT_EQ(plan.sheets_bought, c.sheets);
        EXPECT_TRUE(plan.optimal);
        ASSERT_TRUE(plan.baseline_area);
        EXPECT_LE(plan.area_bought, *plan.baseline_area);
    }
}

TEST(Plates, DegenerateInputGivesALayoutOrAMessage) {
    // A kerf wider than the part, a sheet of 1 mm, offcut plates on hand used first.
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(1, 2, 2, 50));
    const PlateGroupPlan kerf = Nest(PlatesFromList(list, SheetsOf({{100, 100, {}, {}}}, 10)).groups.at(0));
    EXPECT_TRUE(kerf.error.empty());
    EXPECT_EQ(kerf.sheets_bought, 1) << kerf.lower_bound;
    EXPECT_TRUE(kerf.optimal) << kerf.lower_bound << " " << kerf.area_bought;
    const PlateProblem tiny = PlatesFromList(list, SheetsOf({{1, 1, {}, {}}}));
    EXPECT_FALSE(tiny.groups.at(0).error.empty());
    // A part as wide as a sheet that its margins leave nothing of (a fuzz finding): no
    // room for it, nor for two of it in one place.
    list.items = {PlateRow(10, 50, 1000, 2)};
    EXPECT_FALSE(PlatesFromList(list, SheetsOf({{50, 1000, {}, {}}}, 0, 30)).groups.at(0).error.empty());
    Settings withOffcuts = SheetsOf({{1000, 2000, {}, {}}});
    withOffcuts.plates.groups.push_back({"钢板", 10, "碳钢", {}, {{600, 600, 1}}});
    list.items = {PlateRow(10, 500, 500, 1)};
    const PlateGroupPlan used = Nest(PlatesFromList(list, withOffcuts).groups.at(0));
    EXPECT_EQ(used.sheets_bought, 0);
    EXPECT_TRUE(used.optimal);
}

// Seeded random jobs in both ways of cutting, some with parts that run to a sheet's
// edges: every plan passes the checker (Nest says so), is no worse than the shelves
// and not below its own bound.
TEST(Plates, SeededJobsGiveValidPlans) {
    std::mt19937 random(20261218);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        takeoff::List list = takeoff::NewList();
        for (int r = uniform(2, 8); r > 0; --r)
            list.items.push_back(PlateRow(10, 10.0 * uniform(5, 60), 10.0 * uniform(5, 100), uniform(1, 9),
                                          uniform(0, 3) == 0 ? "不可旋转" : ""));
        // Parts as wide as a sheet, and now and then as large: they run to its edges.
        if (seed % 4 < 2)
            list.items.push_back(PlateRow(10, uniform(0, 1) ? 600 : 800, seed % 4 ? 1000 : 10.0 * uniform(5, 100),
                                          uniform(1, 4), uniform(0, 3) == 0 ? "不可旋转" : ""));
        const PlateMode mode = seed % 2 ? PlateMode::kShear : PlateMode::kCnc;
        const Settings s = SheetsOf({{600, 1000, {}, {}}, {800, 1200, {}, {}}}, uniform(0, 5), uniform(0, 10), mode);
        const PlateProblem p = PlatesFromList(list, s);
        for (const PlateGroup& g : p.groups) {
            if (!g.error.empty()) continue;
            const PlateGroupPlan plan = Nest(g, 0.3);
            ASSERT_TRUE(plan.error.empty()) << plan.error;
            EXPECT_LE(plan.area_bought, plan.baseline_area.value_or(0) + 0.5);
            EXPECT_GE(plan.area_bought + 0.5, plan.lower_bound);
        }
    }
}

// Through the whole list's solver: cancelled from another thread, or stopped by its
// time limit, a job of many plates still gets a layout the checker passes.
TEST(Plates, CancelAndTheTimeLimitLeaveAValidLayout) {
    std::mt19937 random(20270103);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    takeoff::List list = takeoff::NewList();
    for (int r = 0; r < 120; ++r)
        list.items.push_back(PlateRow(10, 10.0 * uniform(8, 120), 10.0 * uniform(8, 300), uniform(1, 12)));
    const Groups groups = FromList(list, SheetsOf({{1500, 6000, {}, {}}, {2000, 8000, {}, {}}}, 3, 10));
    ASSERT_EQ(groups.plates.size(), 1u);
    std::atomic<bool> cancel{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    const Plan cancelled = tolvara::modules::cut::Solve(groups, {}, {}, &cancel);
    stopper.join();
    EXPECT_TRUE(CheckPlan(groups, cancelled).empty());
    EXPECT_TRUE(cancelled.plate_groups[0].error.empty());
    Options options;
    options.time_limit_s = 0.2;
    const Plan timed = tolvara::modules::cut::Solve(groups, options);
    EXPECT_TRUE(CheckPlan(groups, timed).empty());
    EXPECT_FALSE(timed.plate_groups[0].sheets.empty());
}

// Two rows of very different sizes and many equal parts: the integer step met CBC's
// abort here (a cutoff a hair below its relaxation). Planned, checked, nothing failed.
TEST(Plates, TwoRowsThatStoppedTheProgramArePlanned) {
    takeoff::List list = takeoff::NewList();
    list.items.push_back(PlateRow(8, 1500, 1890, 1));
    list.items.push_back(PlateRow(8, 400, 6000, 20));
    Settings s;
    s.time_limit_s = 1;
    const Groups groups = FromList(list, s);
    const Plan plan = tolvara::modules::cut::Solve(groups);
    EXPECT_TRUE(CheckPlan(groups, plan).empty());
    EXPECT_TRUE(plan.failures.empty()) << plan.failures.front();
    ASSERT_EQ(plan.plate_groups.size(), 1u);
    // Four strips of 400 a sheet across 1,780 mm, one along the 8,000: five sheets.
    EXPECT_EQ(plan.plate_groups[0].sheets_bought, 5);
}

namespace {

// Shelves as they are defined, for parts that lie inside the margin: for each sheet,
// the first part still wanted picks the stock; every part still wanted that lies on it, widest across first, goes on the
// first shelf with room or opens one; the sheet is repeated while its parts last.
std::vector<SheetLayout> NaiveShelves(const PlateGroup& g) {
    std::vector<std::int64_t> left;
    for (const PlatePart& p : g.parts) left.push_back(p.count);
    std::vector<const SheetStock*> order;
    for (const SheetStock& s : g.offcuts) order.push_back(&s);
    for (const SheetStock& s : g.sheets) order.push_back(&s);  // one sheet size in these cases
    std::vector<SheetLayout> out;
    const Length k = g.kerf, m = g.margin;
    const auto lie = [&](const SheetStock& s, std::size_t i, Length& along, Length& across, bool& turned) {
        const PlatePart& p = g.parts[i];
        const Length L = UsableLength(g, s), W = UsableWidth(g, s);
        const bool straight = p.length <= L && p.width <= W, turn = p.turn && p.width <= L && p.length <= W;
        if (!straight && !turn) return false;
        turned = turn && (!straight || p.length < p.width);
        along = turned ? p.width : p.length;
        across = turned ? p.length : p.width;
        return true;
    };
    while (std::any_of(left.begin(), left.end(), [](auto n) { return n > 0; })) {
        const std::size_t first = static_cast<std::size_t>(
            std::find_if(left.begin(), left.end(), [](auto n) { return n > 0; }) - left.begin());
        const SheetStock* stock = nullptr;
        Length a = 0, c = 0;
        bool t = false;
        for (const SheetStock* s : order)
            if (lie(*s, first, a, c, t)) {
                stock = s;
                break;
            }
        if (!stock) return {};
        struct Type {
            std::size_t part;
            Length along, across;
            bool turned;
        };
        std::vector<Type> types;
        for (std::size_t i = 0; i < g.parts.size(); ++i)
            if (left[i] > 0 && lie(*stock, i, a, c, t)) types.push_back({i, a, c, t});
        std::stable_sort(types.begin(), types.end(), [](const Type& x, const Type& y) {
            return x.across != y.across ? x.across > y.across : x.along > y.along;
        });
        const Length room = UsableLength(g, *stock) + k, height = UsableWidth(g, *stock) + k;
        std::vector<std::array<Length, 3>> shelves;  // y, across, used
        Length usedHeight = 0;
        SheetLayout sheet{stock->length, stock->width, stock->offcut, stock->price, 1, {}, std::nullopt, false};
        std::vector<std::int64_t> used(g.parts.size(), 0);
        for (const Type& ty : types) {
            std::int64_t want = left[ty.part];
            for (std::size_t s = 0; want > 0; ++s) {
                if (s == shelves.size()) {
                    if (usedHeight + ty.across + k > height) break;
                    shelves.push_back({usedHeight, ty.across, 0});
                    usedHeight += ty.across + k;
                }
                auto& shelf = shelves[s];
                if (shelf[1] < ty.across) continue;
                for (; want > 0 && room - shelf[2] >= ty.along + k; --want, ++used[ty.part]) {
                    sheet.parts.push_back({ty.part, m + shelf[2], m + shelf[0], ty.turned, 0});
                    shelf[2] += ty.along + k;
                }
            }
        }
        std::int64_t repeat = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < used.size(); ++i)
            if (used[i] > 0) repeat = std::min(repeat, left[i] / used[i]);
        for (std::size_t i = 0; i < used.size(); ++i) left[i] -= used[i] * repeat;
        sheet.count = repeat;
        out.push_back(std::move(sheet));
    }
    return WithRows(g, out);
}

}  // namespace

// The shelves find their next part in a tree, so that a sheet costs what it holds
// and not the group's size: the same layouts as the shelves defined plainly.
TEST(Plates, ShelvesAreTheShelvesAsDefined) {
    std::mt19937 random(20270104);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        takeoff::List list = takeoff::NewList();
        for (int r = uniform(1, 60); r > 0; --r)
            list.items.push_back(PlateRow(10, 10.0 * uniform(3, 149) + 5, 10.0 * uniform(3, 600) + 5, uniform(1, 12),
                                          uniform(0, 4) == 0 ? "不可旋转" : ""));
        // Sizes ending in 5: no part as wide or as long as the sheet, which lie from its edges.
        const PlateProblem p = PlatesFromList(list, SheetsOf({{1500, 6000, {}, {}}}, uniform(0, 5), uniform(0, 10)));
        for (const PlateGroup& g : p.groups) {
            if (!g.error.empty()) continue;  // a part larger than the sheet
            const auto shelves = ShelfLayouts(g);
            ASSERT_TRUE(shelves);
            EXPECT_EQ(*shelves, NaiveShelves(g));
        }
    }
}
