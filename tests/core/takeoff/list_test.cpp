#include "core/takeoff/list.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/format.h"
#include "core/takeoff/section_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace tolvara::takeoff;
using namespace tolvara;

namespace {

Item Row(std::string kind, std::string size, double unit, double length, double pieces, std::string material,
         double price = 0) {
    return {std::move(kind), std::move(size), "", unit, length, pieces, std::move(material), price, ""};
}

List WithItems(std::vector<Item> items) {
    List list = NewList();
    list.items = std::move(items);
    return list;
}

}  // namespace

TEST(Materials, ANewListStartsWithTheDefaultTable) {
    const List list = NewList();
    const struct {
        const char* name;
        double density;
    } expected[] = {
        {"碳钢", 7.85}, {"不锈钢 304", 7.93}, {"不锈钢 316", 7.98}, {"铝", 2.71}, {"紫铜", 8.9}, {"黄铜", 8.5},
    };
    ASSERT_EQ(list.materials.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.materials[i].name, expected[i].name);
        EXPECT_EQ(list.materials[i].density, expected[i].density);
        EXPECT_EQ(list.materials[i].price, 0);
    }
    EXPECT_TRUE(list.project.empty());
    EXPECT_TRUE(list.items.empty());
}

TEST(Figures, RowWeightFollowsTheMaterialAndAmountThePrice) {
    const List list = NewList();
    const struct {
        const char* material;
        double pieces;
        const char *unit, *weight, *amount;
    } cases[] = {
        {"碳钢", 10, "3.059", "183.540", "825.93"},  // steel keeps the catalogue figure exactly
        {"不锈钢 304", 10, "3.090", "185.410", "834.35"}, {"铝", 10, "1.056", "63.362", "285.13"},
        {"紫铜", 10, "3.468", "208.090", "936.40"},       {"碳钢", 2.5, "3.059", "45.885", "206.48"},
        {"不在表中", 10, "3.059", "183.540", "825.93"},  // a name the table lacks weighs as steel
    };
    for (const auto& c : cases) {
        const Item item = Row("等边角钢", "50*4", 3.059, 6000, c.pieces, c.material, 4500);
        const double density = DensityOf(list, c.material);
        EXPECT_EQ(PlainKg(RealUnitWeight(item, density)), c.unit) << c.material;
        EXPECT_EQ(PlainKg(ItemWeight(list, item)), c.weight) << c.material;
        EXPECT_EQ(PlainYuan(ItemAmount(list, item)), c.amount) << c.material;
    }
    EXPECT_EQ(RealUnitWeight(Row("", "", 3.059, 1, 1, "碳钢"), kSteelDensity), 3.059);
}

TEST(Totals, SumTheUnroundedRowFigures) {
    const struct {
        const char* name;
        std::vector<Item> items;
        std::size_t count;
        const char *pieces, *weight, *amount;
    } cases[] = {
        {"empty", {}, 0, "0", "0.000", "0.00"},
        {"one row", {Row("等边角钢", "50*4", 3.059, 6000, 10, "碳钢", 4500)}, 1, "10", "183.540", "825.93"},
        {"materials and prices",
         {Row("等边角钢", "50*4", 3.059, 6000, 10, "碳钢", 4500), Row("等边角钢", "50*4", 3.059, 6000, 10, "铝", 21000),
          Row("H型钢", "200*100", 21.3, 6000, 3, "不锈钢 316", 0)},
         3,
         "23",
         "636.652",
         "2,156.54"},
        {"fractional pieces",
         {Row("钢板", "10", 78.5, 1000, 0.5, "碳钢", 4000), Row("钢板", "10", 78.5, 1000, 0.25, "碳钢", 4000)},
         2,
         "0.75",
         "58.875",
         "235.50"},
        {"a million pieces",
         {Row("圆钢", "10", 0.617, 1000, 1'000'000, "碳钢", 3800), Row("圆钢", "10", 0.617, 1000, 1, "碳钢", 3800)},
         2,
         "1,000,001",
         "617,000.617",
         "2,344,602.34"},
        // Each row shows 0.000 kg and 0.00 元; their sum does not.
        {"sums before rounding",
         {Row("垫片", "", 0.0004, 1000, 1, "碳钢", 10000), Row("垫片", "", 0.0004, 1000, 1, "碳钢", 10000),
          Row("垫片", "", 0.0004, 1000, 1, "碳钢", 10000)},
         3,
         "3",
         "0.001",
         "0.01"},
        {"sums of tenths",
         {Row("a", "", 1, 1000, 0.1, "碳钢"), Row("a", "", 1, 1000, 0.2, "碳钢")},
         2,
         "0.3",
         "0.300",
         "0.00"},
    };
    for (const auto& c : cases) {
        const Totals t = ComputeTotals(WithItems(c.items));
        EXPECT_EQ(t.items, c.count) << c.name;
        EXPECT_EQ(FormatCount(t.pieces), c.pieces) << c.name;
        EXPECT_EQ(FormatKg(t.weight), c.weight) << c.name;
        EXPECT_EQ(FormatYuan(t.amount), c.amount) << c.name;
    }
}

TEST(Totals, TheLargestAllowedRowStaysFinite) {
    List list = WithItems({Row("x", "", kMaxUnitWeight, kMaxLength, kMaxPieces, "m", kMaxPrice)});
    list.materials = {{"m", kMaxDensity, 0}};
    const Totals t = ComputeTotals(list);
    // A million of these still sums far below the double range.
    EXPECT_TRUE(std::isfinite(t.weight * static_cast<double>(kMaxItems)));
    EXPECT_TRUE(std::isfinite(t.amount * static_cast<double>(kMaxItems)));
    EXPECT_EQ(FormatKg(t.weight), "127,388,535,031,847,141,376.000");

    // Its surface painted by the thickest, least solid paint and the thickest fire
    // protection, every loss at its largest, still sums finite.
    list.items[0].surface_per_m = kMaxSurfacePerMetre;
    list.coatings = {{"c",
                      {{"漆", CoatKind::kPaint, kMaxFilmThickness, kMinSolids, 0, 0, kMaxLoss, kMaxCoatPrice},
                       {"火", CoatKind::kFire, 0, 0, kMaxFireThickness, kMaxFireDensity, kMaxLoss, kMaxCoatPrice}}}};
    list.default_coating = "c";
    const Totals painted = ComputeTotals(list);
    EXPECT_TRUE(std::isfinite(painted.surface * static_cast<double>(kMaxItems)));
    EXPECT_TRUE(std::isfinite(painted.coating * static_cast<double>(kMaxItems)));
}

// The quotients at the ends of their divisors' ranges print as figures: the thinnest
// film of the most solid paint spreads 1,000 m²/L, the least known area under the most
// surface has a section factor of 10¹¹ m⁻¹ (a film or an area of 5e-324 had neither).
TEST(Totals, TheSmallestDivisorsGiveFiniteFigures) {
    const Coat thinnest{"漆", CoatKind::kPaint, kMinFilmThickness, kMaxSolids, 0, 0, 0, 0};
    EXPECT_EQ(FormatCount(SpreadingRate(thinnest)), "1,000");
    const auto factor = sections::FourSidedFactor(kMaxSurfacePerMetre, kMinSectionArea);
    ASSERT_TRUE(factor);
    EXPECT_EQ(FormatCount(*factor), "100,000,000,000");
    // A section thinner than any wire keeps its weight and leaves its area unknown.
    Item row = Row("圆钢", "Φ0.01", 0, 1000, 1, "碳钢");
    TakeFaces(row, *sections::WeighRoundBar(0.01));
    EXPECT_EQ(row.area_mm2, 0);
    EXPECT_GT(row.surface_per_m, 0);
    EXPECT_EQ(CheckFigures(row), std::nullopt);
}

TEST(Summary, OneRowPerKindSizeAndMaterialInNaturalOrder) {
    const List list = WithItems({
        Row("等边角钢", "100*8", 12.276, 6000, 2, "碳钢", 4000),
        Row("等边角钢", "50*4", 3.059, 6000, 10, "碳钢", 4000),
        Row("H型钢", "200*100", 21.3, 6000, 3, "碳钢"),
        Row("等边角钢", "50*4", 3.059, 6000, 1, "不锈钢 304", 18000),
        Row("等边角钢", "50*4", 3.059, 3000, 4, "碳钢", 4200),
        Row("H型钢", "100*100", 17.2, 12000, 1, "碳钢"),
    });
    const struct {
        const char *kind, *size, *material, *metres, *pieces, *weight, *amount;
    } expected[] = {
        {"H型钢", "100*100", "碳钢", "12", "1", "206.400", "0.00"},
        {"H型钢", "200*100", "碳钢", "18", "3", "383.400", "0.00"},
        {"等边角钢", "50*4", "不锈钢 304", "6", "1", "18.541", "333.74"},
        {"等边角钢", "50*4", "碳钢", "72", "14", "220.248", "888.33"},  // two rows, each at its own price
        {"等边角钢", "100*8", "碳钢", "12", "2", "147.312", "589.25"},
    };
    const std::vector<SummaryRow> rows = Summarize(list);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, expected[i].kind);
        EXPECT_EQ(rows[i].size, expected[i].size);
        EXPECT_EQ(rows[i].material, expected[i].material);
        EXPECT_EQ(FormatCount(rows[i].length_m), expected[i].metres);
        EXPECT_EQ(FormatCount(rows[i].pieces), expected[i].pieces);
        EXPECT_EQ(FormatKg(rows[i].weight), expected[i].weight);
        EXPECT_EQ(FormatYuan(rows[i].amount), expected[i].amount);
    }
}

// L50*4 from the calculator and typed is one section: one line per material, named as
// today's table names it; the cutting planner's group says the same, at the table's
// unit weight, and a row whose section is not known goes by its own text and weight.
TEST(Summary, OneLinePerSectionWhicheverWayItCameIn) {
    Item calculator = Row("等边角钢", "50*4", 3.059, 6000, 10, "碳钢", 4000);
    TakeSection(calculator, *CalculatorSection(calculator.kind, calculator.size, calculator.unit_weight));
    List list = WithItems({calculator});
    // A pair of angles is two angles a piece: 2 × 2 × 1 m at 3.06 kg/m.
    for (const char* line : {"L50*4 3500 3", "L50*4 6000 1 304", "ZC1 2L50*4 1000 2"})
        list.items.push_back(*RowFromLine(line, list).item);
    list.items.push_back(Row("构件", "L50*4", 3.06, 1000, 2, "碳钢"));  // by hand: its text only

    const std::vector<SummaryRow> rows = Summarize(list);
    std::vector<std::string> lines;
    for (const SummaryRow& r : rows)
        lines.push_back(r.kind + " " + r.size + " " + r.material + " " + FormatCount(r.pieces) + " " +
                        FormatKg(r.weight));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "热轧等边角钢 L50*4 不锈钢 304 1 18.547",  // 3.06 × 7.93 / 7.85 × 6
                         "热轧等边角钢 L50*4 碳钢 17 227.910",  // each row at its own weight: 183.54 + 32.13 + 12.24
                         "构件 L50*4 碳钢 2 6.120",             // the sections the program does not know last
                     }));
    // The pair keeps its 规格 and its count of pieces; its weight is both angles'.
    const Item& pair = list.items[3];
    EXPECT_EQ(SizeText(pair), "2L50*4");
    EXPECT_EQ(pair.pieces, 2);
    EXPECT_EQ(pair.mark, "ZC1");
    EXPECT_NEAR(ItemWeight(list, pair), 12.24, 1e-9);
    EXPECT_EQ(ComputeTotals(list).pieces, 10 + 3 + 1 + 2 + 2);  // the list counts its rows' 数量

    const RowGroup group = GroupOf(list.items[0]);
    EXPECT_EQ(group.kind, "热轧等边角钢");
    EXPECT_EQ(group.size, "L50*4");
    EXPECT_EQ(group.unit_weight, 3.06);
    const RowGroup typed = GroupOf(list.items[1]), byHand = GroupOf(list.items[4]);
    EXPECT_FALSE(GroupLess(group, typed) || GroupLess(typed, group));
    EXPECT_FALSE(byHand.section);
    EXPECT_EQ(byHand.unit_weight, 3.06);
    EXPECT_TRUE(GroupLess(byHand, group));  // 构件 before 热轧…, by the texts shown
    // Equal texts: the known section first, then the unknown.
    RowGroup lookalike = byHand;
    lookalike.kind = group.kind;
    EXPECT_TRUE(GroupLess(group, lookalike) && !GroupLess(lookalike, group));
}

TEST(NaturalOrder, ComparesNumbersByValue) {
    const struct {
        const char *a, *b;
        bool less;
    } cases[] = {
        {"50*4", "100*8", true},
        {"100*8", "50*4", false},
        {"8*10", "8*12", true},
        {"8*12", "8*10", false},
        {"8*9", "8*10", true},
        {"4.25", "4.5", true},
        {"4.5", "4.25", false},
        {"50*4", "50*4.5", true},
        {"50*4", "50*4", false},
        {"04", "4", true},
        {"4", "04", false},
        {"4.50", "4.5", false},
        {"4.5", "4.50", true},
        {"Φ8", "Φ12", true},
        {"", "1", true},
        {"1", "", false},
        {"a", "1", false},
        {"1a", "1b", true},
        {"10", "9a", false},
        {"200*100*5.5*8", "200*100*5.5*10", true},
        {"99999999999999999999", "100000000000000000000", true},
    };
    for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(NaturalOrder, SortsACatalogueLikeAPerson) {
    std::vector<std::string> sizes = {"100*10", "8*12", "100*8", "8*10", "50*5", "50*4", "63*4", "56*3", "8*10"};
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
    const std::vector<std::string> expected = {"8*10", "8*10", "8*12",  "50*4",  "50*5",
                                               "56*3", "63*4", "100*8", "100*10"};
    EXPECT_EQ(sizes, expected);
}

TEST(Ranges, EachFieldSaysWhatIsWrong) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    using Check = std::optional<std::string> (*)(double);
    const struct {
        Check check;
        double value;
        const char* message;
    } cases[] = {
        {CheckLength, 6000, nullptr},
        {CheckLength, 1e7, nullptr},
        {CheckLength, 0, "长度必须大于 0"},
        {CheckLength, -1, "长度必须大于 0"},
        {CheckLength, 1.0000001e7, "长度不能大于 10,000,000 mm"},
        {CheckLength, inf, "长度不是有效的数字"},
        {CheckLength, nan, "长度不是有效的数字"},
        {CheckPieces, 0.5, nullptr},
        {CheckPieces, 1e9, nullptr},
        {CheckPieces, 0, "数量必须大于 0"},
        {CheckPieces, -0.0, "数量必须大于 0"},
        {CheckPieces, 1e9 + 1, "数量不能大于 1,000,000,000"},
        {CheckPieces, -inf, "数量不是有效的数字"},
        {CheckUnitWeight, 0, nullptr},
        {CheckUnitWeight, 1e6, nullptr},
        {CheckUnitWeight, -0.001, "单重不能小于 0"},
        {CheckUnitWeight, 1e6 + 1, "单重不能大于 1,000,000 kg/m"},
        {CheckPrice, 0, nullptr},
        {CheckPrice, 1e9, nullptr},
        {CheckPrice, -1, "单价不能小于 0"},
        {CheckPrice, 2e9, "单价不能大于 1,000,000,000 元/t"},
        {CheckPrice, nan, "单价不是有效的数字"},
        {CheckDensity, 7.85, nullptr},
        {CheckDensity, 100, nullptr},
        {CheckDensity, 0, "密度必须大于 0"},
        {CheckDensity, 100.5, "密度不能大于 100 g/cm³"},
    };
    for (const auto& c : cases) {
        const auto message = c.check(c.value);
        if (c.message) {
            EXPECT_EQ(message, std::optional<std::string>(c.message)) << c.value;
        } else {
            EXPECT_EQ(message, std::nullopt) << c.value;
        }
    }
    EXPECT_EQ(CheckMaterialName(" \t"), std::optional<std::string>("材质名称不能为空"));
    EXPECT_EQ(CheckMaterialName("Q345B"), std::nullopt);
}
