// Every catalogue row against the standard's own arithmetic: the weight is the area
// at 7.85 g/cm³ and the area follows from the row's dimensions. A row that fails is
// a typing error in the table.
#include "core/sections/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

using namespace tolvara::sections;

namespace {

// value rounded to the given number of decimals.
double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Decimals that keep `figures` significant figures of value.
int DecimalsFor(double value, int figures) {
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return std::max(0, figures - 1 - magnitude);
}

// computed, rounded as the table rounds, equals the table's figure within one unit
// in its last place.
::testing::AssertionResult AgreesWithin(double computed, double table, int decimals) {
    const double unit = std::pow(10.0, -decimals);
    if (std::fabs(Round(computed, decimals) - table) <= unit * 1.0001) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "computed " << computed << " (rounded " << Round(computed, decimals)
                                         << "), table " << table;
}

// Both GB/T 706-2016 and GB/T 11263-2017 print the weight to three figures.
void ExpectWeightFromArea(double area, double weight, const std::string& row) {
    EXPECT_TRUE(AgreesWithin(area * 0.785, weight, DecimalsFor(weight, 3))) << row;
}

}  // namespace

// Areas to four figures exactly by the standard's formulas. The fillet terms: 0.577
// (I, flange slope 1:6) and 0.339 (channel, 1:10) are the coefficients the published
// areas follow; 0.615 and 0.349 miss most I and channel rows by several units in the
// last figure. Weights are allowed one unit: the standard prints some that are not
// 0.785 × its own area ([16b: 25.15 cm², 19.8 kg/m).
TEST(GB706, IBeamRows) {
    for (const TaperedRow& r : kIBeamRows) {
        const std::string row = "I" + std::string(r.number);
        const double area = (r.h * r.d + 2 * r.t * (r.b - r.d) + 0.577 * (r.r * r.r - r.r1 * r.r1)) / 100;
        EXPECT_NEAR(Round(area, DecimalsFor(area, 4)), r.area, 1e-9) << row;
        ExpectWeightFromArea(r.area, r.weight, row);
    }
}

TEST(GB706, ChannelRows) {
    for (const TaperedRow& r : kChannelRows) {
        const std::string row = "[" + std::string(r.number);
        const double area = (r.h * r.d + 2 * r.t * (r.b - r.d) + 0.339 * (r.r * r.r - r.r1 * r.r1)) / 100;
        EXPECT_NEAR(Round(area, DecimalsFor(area, 4)), r.area, 1e-9) << row;
        ExpectWeightFromArea(r.area, r.weight, row);
    }
}

TEST(GB706, EqualAngleRows) {
    for (const EqualAngleRow& r : kEqualAngleRows) {
        const std::string row = FromEqualAngle(r).size;
        const double r1 = AngleToeRadius(r.d);
        const double area = (r.d * (2 * r.b - r.d) + 0.215 * (r.r * r.r - 2 * r1 * r1)) / 100;
        EXPECT_NEAR(Round(area, DecimalsFor(area, 4)), r.area, 1e-9) << row;
        ExpectWeightFromArea(r.area, r.weight, row);
    }
}

TEST(GB706, UnequalAngleRows) {
    for (const UnequalAngleRow& r : kUnequalAngleRows) {
        const std::string row = FromUnequalAngle(r).size;
        const double r1 = AngleToeRadius(r.d);
        const double area = (r.d * (r.B + r.b - r.d) + 0.215 * (r.r * r.r - 2 * r1 * r1)) / 100;
        EXPECT_NEAR(Round(area, DecimalsFor(area, 4)), r.area, 1e-9) << row;
        ExpectWeightFromArea(r.area, r.weight, row);
        EXPECT_GT(r.B, r.b) << row;
    }
}

// Exactly the standard's own arithmetic, which every published row follows: the area
// in mm² is cut to whole mm² and given to four figures, the weight is 0.785 × the
// uncut area to three figures. Rounding the area instead misses published rows such as
// HN198×99 (22.68) and HW175×175 (51.42); weighing the rounded area misses HN500×200 (88.1).
TEST(GB11263, HBeamRows) {
    for (const HBeamRow& r : kHBeamRows) {
        const std::string row = FromHBeam(r).size;
        const double mm2 = r.t1 * (r.h - 2 * r.t2) + 2 * r.b * r.t2 + 0.858 * r.r * r.r;
        // Four figures taken on whole mm², so a half is exact and rounds away from zero.
        const double cut = std::floor(mm2 + 1e-6);
        const double step = std::pow(10.0, std::max(0, static_cast<int>(std::log10(cut)) - 3));
        EXPECT_NEAR(std::round(cut / step) * step / 100, r.area, 1e-9) << row;
        const double weight = 0.785 * mm2 / 100;
        EXPECT_NEAR(Round(weight, DecimalsFor(weight, 3)), r.weight, 1e-9) << row;
        // The model a row is listed under is its nominal size: close to it.
        EXPECT_LE(std::fabs(r.modelH - r.h), 100) << row;  // the heavy HW400 rows reach 498
        EXPECT_LE(std::fabs(r.modelB - r.b), 35) << row;
    }
}

TEST(GB6728, HollowRows) {
    for (const HollowRow& r : kHollowRows) {
        const std::string row = FromHollow(r).size;
        const double inner = r.R - r.t;
        const double area =
            (2 * r.t * (r.h + r.b - 2 * r.t) - (4 - std::numbers::pi) * (r.R * r.R - inner * inner)) / 100;
        EXPECT_TRUE(AgreesWithin(area, r.area, 3)) << row;
        EXPECT_TRUE(AgreesWithin(r.area * 0.785, r.weight, 3)) << row;
        EXPECT_GE(r.h, r.b) << row;
    }
}

// Published rows of GB/T 6728-2017 found in a public copy, against the table. The
// standard rounds its own figures unevenly (150*150*6 is 33.633, 200*100*6 of the same
// arithmetic 33.632; the t = 4 rows end a unit low), so the table carries these figures
// as printed and the formula test above allows one unit. 200*100*8 (43.791) is the
// rectangle with R = 2t, not 2.5t as the square 150*150*8 (43.242); its row says so.
// 160*80*4 was also printed as 18.117, but its own weight 14.216 is not 0.785 × 18.117:
// a garbled copy, so that row keeps the formula's 18.148.
TEST(GB6728, PublishedRows) {
    // The copy prints two weights to two decimals only.
    struct Published {
        double h, b, t, area, weight;
        int weightDecimals = 3;
    };
    const Published published[] = {
        {20, 20, 1.2, 0.865, 0.679},   {40, 40, 2.5, 3.589, 2.817},     {40, 40, 3, 4.208, 3.303},
        {50, 50, 3, 5.408, 4.245},     {50, 50, 4, 6.947, 5.454},       {60, 60, 2.5, 5.589, 4.387},
        {60, 60, 3, 6.608, 5.187},     {80, 80, 3, 9.008, 7.071},       {80, 80, 4, 11.747, 9.222},
        {120, 120, 4, 18.147, 14.246}, {120, 120, 5, 22.356, 17.549},   {150, 150, 6, 33.633, 26.402},
        {150, 150, 8, 43.242, 33.945}, {80, 40, 3, 6.608, 5.187},       {100, 50, 3, 8.408, 6.60, 2},
        {100, 50, 4, 10.947, 8.594},   {120, 60, 3, 10.208, 8.013},     {120, 60, 4, 13.347, 10.478},
        {160, 80, 6, 26.433, 20.749},  {200, 100, 6, 33.632, 26.40, 2}, {200, 100, 8, 43.791, 34.376},
    };
    for (const Published& p : published) {
        const HollowRow* found = nullptr;
        for (const HollowRow& r : kHollowRows)
            if (r.h == p.h && r.b == p.b && r.t == p.t) found = &r;
        ASSERT_NE(found, nullptr) << p.h << "*" << p.b << "*" << p.t;
        EXPECT_NEAR(found->area, p.area, 1e-9) << p.h << "*" << p.b << "*" << p.t;
        EXPECT_NEAR(Round(found->weight, p.weightDecimals), p.weight, 1e-9) << p.h << "*" << p.b << "*" << p.t;
    }
}

// GB/T 1499.2: nominal area π/4·d² to four figures, mass area × 0.00785 to three.
TEST(GB1499, RebarRows) {
    for (const RebarRow& r : kRebarRows) {
        EXPECT_TRUE(AgreesWithin(std::numbers::pi / 4 * r.d * r.d, r.area, DecimalsFor(r.area, 4))) << r.d;
        EXPECT_TRUE(AgreesWithin(r.area * 0.00785, r.weight, DecimalsFor(r.weight, 3))) << r.d;
    }
}

// Sizes ascend and every designation names one row only.
TEST(Catalogues, DesignationsAreUnique) {
    std::set<std::string> seen;
    const auto add = [&seen](const Section& s) {
        EXPECT_TRUE(seen.insert(s.size).second) << s.size;
        EXPECT_GT(s.unitWeight, 0) << s.size;
    };
    for (const auto& r : kIBeamRows) add(FromIBeam(r));
    for (const auto& r : kChannelRows) add(FromChannel(r));
    for (const auto& r : kEqualAngleRows) add(FromEqualAngle(r));
    for (const auto& r : kUnequalAngleRows) add(FromUnequalAngle(r));
    for (const auto& r : kHBeamRows) add(FromHBeam(r));
    for (const auto& r : kHollowRows) add(FromHollow(r));
    for (const auto& r : kRebarRows) add(FromRebar(r, ""));
}

TEST(Catalogues, BarSizesAscend) {
    const auto ascending = [](const auto& sizes) {
        for (std::size_t i = 1; i < sizes.size(); ++i)
            if (!(sizes[i - 1] < sizes[i])) return false;
        return sizes.front() > 0;
    };
    EXPECT_TRUE(ascending(kRoundSquareSizes));
    EXPECT_TRUE(ascending(kHexagonSizes));
    EXPECT_TRUE(ascending(kOctagonSizes));
    EXPECT_TRUE(ascending(kFlatWidths));
    EXPECT_TRUE(ascending(kFlatThicknesses));
}

// Formula families against hand-worked values.
TEST(Formulas, UnitWeights) {
    struct Case {
        std::optional<Section> section;
        double weight;
        const char* size;
    };
    const Case cases[] = {
        {WeighRoundBar(20), 3.14159265358979 * 100 * 0.00785, "Φ20"},
        {WeighSquareBar(20), 400 * 0.00785, "方钢20"},
        {WeighHexBar(20), 346.410161513775 * 0.00785, "六角20"},
        {WeighOctBar(20), 331.370849898476 * 0.00785, "八角20"},
        {WeighFlatBar(5, 50), 250 * 0.00785, "扁50*5"},
        {WeighPlate(10, 1500), 15000 * 0.00785, "-10*1500"},
        {WeighSeamlessPipe(114, 4), 0.0246615 * 110 * 4, "无缝Φ114*4"},
        {WeighWeldedPipe(114, 4), 10.8511, "Φ114*4"},
        {WeighWeldedH(400, 200, 8, 13), (5200 + 2992) * 0.00785, "BH400*200*8*13"},
        {WeighCSection(160, 60, 20, 2.5), 0.00785 * (320 * 2.5 - 25), "C160*60*20*2.5"},
        {WeighCheckeredPlate(4.5, 1500), 37.3 * 1.5, "花纹板4.5*1500"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.section.has_value()) << c.size;
        EXPECT_NEAR(c.section->unitWeight, c.weight, 1e-9 * c.weight) << c.size;
        EXPECT_EQ(c.section->size, c.size);
    }
}

TEST(Formulas, ImpossibleSizesHaveNoWeight) {
    EXPECT_FALSE(WeighRoundBar(0));
    EXPECT_FALSE(WeighRoundBar(-5));
    EXPECT_FALSE(WeighRoundBar(std::nan("")));
    EXPECT_FALSE(WeighRoundBar(1e300));
    EXPECT_FALSE(WeighSeamlessPipe(20, 10.5));
    EXPECT_FALSE(WeighWeldedPipe(20, 10.5));
    EXPECT_FALSE(WeighWeldedH(20, 200, 8, 10));    // no web left
    EXPECT_FALSE(WeighCSection(2, 1, 1, 2));       // bends take more than the strip
    EXPECT_FALSE(WeighCheckeredPlate(4.2, 1000));  // not a row of the table
    EXPECT_FALSE(WeighPlate(0, 1000));
}

TEST(Formulas, FlatBarOrPlate) {
    EXPECT_TRUE(IsStandardFlatBar(10, 200));
    EXPECT_TRUE(IsStandardFlatBar(5, 50));
    EXPECT_FALSE(IsStandardFlatBar(10, 1500));  // not a GB/T 702 width
    EXPECT_FALSE(IsStandardFlatBar(2, 50));     // thinner than the range
    EXPECT_FALSE(IsStandardFlatBar(70, 100));   // thicker than the range
    EXPECT_FALSE(IsStandardFlatBar(12, 12));    // a square bar, not a flat one
}
