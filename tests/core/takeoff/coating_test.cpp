// The area of the rows and what their coating systems take: litres of paint by the
// spreading rate, kilograms of fire protection, money; the coating column; the checks.
#include "core/takeoff/coating.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/format.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <optional>

using namespace tolvara::takeoff;

namespace {

Coat Paint(const char* name, double film, double solids, double loss, double price) {
    return {name, CoatKind::kPaint, film, solids, 0, 0, loss, price};
}
Coat Fire(const char* name, double thickness, double density, double loss, double price) {
    return {name, CoatKind::kFire, 0, 0, thickness, density, loss, price};
}

// Three coats of an anticorrosion system and a fire protection of its own.
List Painted() {
    List list = NewList();
    list.coatings = {
        {"环氧体系",
         {Paint("环氧富锌底漆", 80, 70, 30, 40), Paint("环氧云铁中间漆", 100, 80, 25, 30),
          Paint("聚氨酯面漆", 60, 60, 25, 50)}},
        {"防火", {Fire("厚型防火涂料", 20, 500, 10, 3)}},
    };
    list.default_coating = "环氧体系";
    for (const char* line : {"HN400*200*8*13 6000 2", "[20a 5000 4", "□100*4 3000 10", "Φ20 1000 3"}) {
        const LineRow row = RowFromLine(line, list);
        EXPECT_TRUE(row.item) << line;
        if (row.item) list.items.push_back(*row.item);
    }
    list.items[2].coating = 1;  // its own system, 防火
    list.items[3].coating = kNotPainted;
    Item byHand{"构件", "", std::string(kHandMade), 10, 1000, 1, "碳钢", 0, ""};
    list.items.push_back(byHand);  // follows the default, its surface unknown
    return list;
}

}  // namespace

TEST(Coating, LitresAndKilograms) {
    const Coat primer = Paint("环氧富锌底漆", 80, 70, 30, 40);
    EXPECT_DOUBLE_EQ(SpreadingRate(primer), 8.75);  // 70 × 10 / 80 m²/L
    EXPECT_DOUBLE_EQ(CoatQuantity(primer, 100), 100 / 8.75 * 1.3);
    EXPECT_DOUBLE_EQ(CoatMoney(primer, 100), 100 / 8.75 * 1.3 * 40);
    // 100 m² × 0.02 m × 500 kg/m³, and 10 % lost.
    const Coat fire = Fire("厚型防火涂料", 20, 500, 10, 3);
    EXPECT_EQ(SpreadingRate(fire), 0);
    EXPECT_DOUBLE_EQ(CoatQuantity(fire, 100), 1100);
    EXPECT_DOUBLE_EQ(CoatMoney(fire, 100), 3300);
    EXPECT_EQ(CoatQuantity(primer, 0), 0);
}

TEST(Coating, SummaryPerSystemAndCoat) {
    const List list = Painted();
    // The default's rows: the H-beam 1.56 × 6 × 2 and the channel 0.654 × 5 × 4; the
    // row typed by hand has no surface to add.
    const double epoxy = 1.56 * 6 * 2 + 0.654 * 5 * 4;
    const double box = list.items[2].surface_per_m * 3 * 10;
    const std::vector<CoatingLine> lines = SummarizeCoatings(list);
    ASSERT_EQ(lines.size(), 4u);
    const char* coats[] = {"环氧富锌底漆", "环氧云铁中间漆", "聚氨酯面漆", "厚型防火涂料"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].system, i < 3 ? "环氧体系" : "防火");
        EXPECT_EQ(lines[i].coat, coats[i]);
        EXPECT_NEAR(lines[i].area, i < 3 ? epoxy : box, 1e-9);
    }
    EXPECT_NEAR(lines[0].litres, epoxy / 8.75 * 1.3, 1e-9);
    EXPECT_NEAR(lines[1].litres, epoxy / 8 * 1.25, 1e-9);
    EXPECT_NEAR(lines[2].money, epoxy / 10 * 1.25 * 50, 1e-9);
    EXPECT_EQ(lines[3].litres, 0);
    EXPECT_NEAR(lines[3].kg, box * 0.02 * 500 * 1.1, 1e-9);

    // The totals line adds up the same money, and says which rows have no surface.
    const Totals totals = ComputeTotals(list);
    double money = 0;
    for (const CoatingLine& line : lines) money += line.money;
    EXPECT_TRUE(totals.coated);
    EXPECT_EQ(totals.coating, money);
    EXPECT_EQ(totals.withoutSurface, 1u);
    EXPECT_NEAR(totals.surface, epoxy + box + std::numbers::pi * 0.02 * 3, 1e-9);
    const std::string line = TotalsLine(totals);
    EXPECT_NE(line.find("，表面积 " + FormatKg(totals.surface) + " m²（1 项面积未知），涂装 ¥ " + FormatYuan(money)),
              std::string::npos)
        << line;

    // 汇总 adds the surfaces of its groups.
    for (const SummaryRow& row : Summarize(list)) {
        if (row.size == "HN400*200*8*13") {
            EXPECT_DOUBLE_EQ(row.surface, 1.56 * 6 * 2);
        }
    }

    // Without a default the rows that follow it are not painted.
    List none = list;
    none.default_coating.clear();
    EXPECT_EQ(SummarizeCoatings(none).size(), 1u);
    // A list without systems shows neither part.
    EXPECT_FALSE(ComputeTotals(NewList()).coated);
    EXPECT_EQ(TotalsLine(ComputeTotals(NewList())).find("涂装"), std::string::npos);
}

// The 涂装 column: the system's name, implied where the row follows the default, and
// what a cell takes.
TEST(Coating, Column) {
    const List list = Painted();
    const std::size_t column = static_cast<std::size_t>(ItemColumnIndex("coating"));
    const auto cell = [&](std::size_t row) { return kItemColumns[column].cell(FiguresOf(list, row)); };
    EXPECT_EQ(cell(0).text, "环氧体系");
    EXPECT_TRUE(cell(0).implied);
    EXPECT_EQ(cell(2).text, "防火");
    EXPECT_FALSE(cell(2).implied);
    EXPECT_EQ(cell(3).text, kNotCoated);

    const struct {
        const char* typed;
        int coating;
        bool refused;
    } cases[] = {
        {"防火", 1, false},
        {" 环氧体系 ", 0, false},
        {"不涂装", kNotPainted, false},
        {"按清单默认", kFollowsDefault, false},
        {"", kFollowsDefault, false},
        {"铝粉漆", 0, true},
    };
    for (const auto& c : cases) {
        Item after;
        const auto problem = EditCell(list, list.items[2], column, c.typed, after);
        EXPECT_EQ(problem.has_value(), c.refused) << c.typed;
        if (!c.refused) {
            EXPECT_EQ(after.coating, c.coating) << c.typed;
        }
    }
}

// The area and the section factors of a row, shown empty where they are unknown.
TEST(Coating, SurfaceColumns) {
    List list = Painted();
    const auto number = [&](const char* key, std::size_t row) {
        return kItemColumns[static_cast<std::size_t>(ItemColumnIndex(key))].cell(FiguresOf(list, row));
    };
    EXPECT_DOUBLE_EQ(number("surface_per_m", 0).number, 1.56);
    EXPECT_DOUBLE_EQ(number("surface", 0).number, 1.56 * 6 * 2);
    EXPECT_NEAR(number("factor4", 0).number, 1.56 / 83.37e-4, 1e-9);
    EXPECT_NEAR(number("factor3", 0).number, 1.36 / 83.37e-4, 1e-9);
    EXPECT_TRUE(number("factor3", 3).blank);  // a round bar is no beam under a slab
    for (const char* key : {"surface_per_m", "surface", "factor4", "factor3"}) EXPECT_TRUE(number(key, 4).blank) << key;

    // A row typed by hand takes a surface typed into its cell, and loses it left empty.
    const std::size_t column = static_cast<std::size_t>(ItemColumnIndex("surface_per_m"));
    Item after;
    EXPECT_FALSE(EditCell(list, list.items[4], column, "0.5", after));
    EXPECT_EQ(after.surface_per_m, 0.5);
    list.items[4] = after;
    EXPECT_DOUBLE_EQ(number("surface", 4).number, 0.5);
    EXPECT_FALSE(EditCell(list, list.items[4], column, " ", after));
    EXPECT_EQ(after.surface_per_m, 0);
    EXPECT_TRUE(EditCell(list, list.items[4], column, "-1", after));
    EXPECT_TRUE(EditCell(list, list.items[4], column, "1e9", after));
    EXPECT_TRUE(EditCell(list, list.items[0], column, "0.5", after));  // a catalogue row's is its standard's
}

TEST(Coating, Checks) {
    const List good = Painted();
    EXPECT_FALSE(CheckCoatings(good.coatings, good.default_coating));
    EXPECT_FALSE(CheckCoatings(good.coatings, ""));
    const auto with = [&](auto change) {
        std::vector<CoatingSystem> systems = good.coatings;
        std::string fallback = good.default_coating;
        change(systems, fallback);
        return CheckCoatings(systems, fallback).value_or("");
    };
    using Systems = std::vector<CoatingSystem>;
    const struct {
        const char* what;
        std::function<void(Systems&, std::string&)> change;
        const char* message;
    } cases[] = {
        {"empty name", [](Systems& s, std::string&) { s[1].name = " "; }, "涂装体系名称不能为空"},
        {"reserved name", [](Systems& s, std::string&) { s[1].name = "不涂装"; }, "涂装体系不能命名为“不涂装”"},
        {"twice", [](Systems& s, std::string&) { s[1].name = "环氧体系"; }, "涂装体系“环氧体系”重名"},
        {"no coats", [](Systems& s, std::string&) { s[1].coats.clear(); }, "涂装体系“防火”没有涂层"},
        {"no film", [](Systems& s, std::string&) { s[0].coats[1].film_um = 0; },
         "涂装体系“环氧体系”第 2 层：干膜厚度必须大于 0"},
        {"thin solids", [](Systems& s, std::string&) { s[0].coats[0].solids_pct = 0.5; },
         "涂装体系“环氧体系”第 1 层：体积固体分不能小于 1%"},
        {"unnamed coat", [](Systems& s, std::string&) { s[0].coats[2].name.clear(); },
         "涂装体系“环氧体系”第 3 层：涂层名称不能为空"},
        {"negative loss", [](Systems& s, std::string&) { s[1].coats[0].loss_pct = -1; },
         "涂装体系“防火”第 1 层：损耗不能小于 0"},
        {"no density", [](Systems& s, std::string&) { s[1].coats[0].density = 0; },
         "涂装体系“防火”第 1 层：密度必须大于 0"},
        {"default missing", [](Systems&, std::string& d) { d = "醇酸"; }, "默认涂装体系“醇酸”不在涂装体系中"},
    };
    for (const auto& c : cases) EXPECT_EQ(with(c.change), c.message) << c.what;
}

// Where each system went when the dialog renamed, moved or dropped some.
TEST(Coating, Moves) {
    const std::vector<CoatingSystem> before = {{"甲", {}}, {"乙", {}}, {"丙", {}}};
    const std::vector<CoatingSystem> after = {{"丁", {}}, {"甲", {}}};
    EXPECT_EQ(CoatingMoves(before, after, {{"丙", "丁"}}), (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(CoatingMoves(before, before, {}), (std::vector<int>{0, 1, 2}));
}
