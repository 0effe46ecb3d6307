// Rows of the calculator and of the worksheet find their section again from the text
// they carry, or leave the surface unknown; never a surface of another section.
#include "core/takeoff/section_rows.h"

#include "core/c_section.h"
#include "core/channel.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/pipe.h"
#include "core/unequal_angle.h"
#include "core/weight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tolvara;
using namespace tolvara::takeoff;

TEST(CalculatorRows, FindTheirSection) {
    constexpr double pi = std::numbers::pi;
    const struct {
        const char *kind, *size;
        double weight;
        double surface;  // m²/m; 0: unknown
    } cases[] = {
        // The panel's nine families as the list receives them.
        {"钢板", "6*1500", PlateUnitWeight(6, 1500), 2 * 1506 / 1000.0},
        {"钢管（焊管）", "焊管114*4", *PipeUnitWeight(114, 4), pi * 0.114},
        {"圆钢", "20", 2.47, pi * 0.02},
        {"圆钢", "圆钢外径 20 mm ", 2.47, pi * 0.02},
        // The panel writes no lip: the weight gives it (20 mm).
        {"C 型钢", "C160*60*2.5", *CSectionUnitWeight(160, 60, 20, 2.5), 0.625},
        // Old tables' sizes, at the current standard's printed figure.
        {"槽钢 20a#", "200*73*7.0", 22.637, 0.654},
        {"槽钢 20#", "200*75*9.0", 25.777, 0.658},  // [20b of GB/T 706
        {"等边角钢", "50*4", 3.059, 0.197},
        {"不等边角钢", "100*63*6", 7.55, 0.32},
        // The old H table's radii are larger than today's: its weight gives them (15.85 mm).
        {"H钢型号400*200", "400*200*8*13", 66,
         1.584 - 2 * (4 - pi) * std::sqrt((66 / 0.00785 - 8192) / (4 - pi)) / 1000},
        {"菱形花纹板", " 3.0mm *1250mm", 32, 2 * 1253 / 1000.0},
        // No table of today gives a light channel's flange: unknown.
        {"轻型槽钢 20#", "200*76*5.2", 18.4, 0},
        // A panel line left from another section: its weight disagrees.
        {"钢板", "6*1500", 3.059, 0},
        {"等边角钢", "50*4", 70.65, 0},
        {"钢板", "50*32*4", 3.059, 0},
        {"圆钢", "21", 2.47, 0},
        {"C 型钢", "C160*60*2.5", 1, 0},  // a lip below nothing
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto section = CalculatorSection(c.kind, c.size, c.weight);
        EXPECT_EQ(section.has_value(), c.surface > 0) << c.kind << " " << c.size;
        if (section) {
            EXPECT_NEAR(section->surfacePerMetre, c.surface, 1e-12) << c.kind << " " << c.size;
        }
    }
}

// Every size of the old angle, channel and H tables finds its section.
TEST(CalculatorRows, OldTablesFindTheCurrentOnes) {
    std::vector<std::string> missing;
    for (const auto& r : kEqualAngleRows)
        if (!CalculatorSection("等边角钢", r.size, r.weight)) missing.push_back("L" + std::string(r.size));
    for (const auto& r : kUnequalAngleRows)
        if (!CalculatorSection("不等边角钢", r.size, r.weight)) missing.push_back("L" + std::string(r.size));
    for (const auto& r : kHotRolledChannelRows)
        if (!CalculatorSection("槽钢 " + std::string(r.number) + "#", r.dimension, r.weight))
            missing.push_back("[" + std::string(r.dimension));
    for (const auto& r : kHSectionRows)
        if (!CalculatorSection("H钢型号" + std::string(r.model), r.size, r.weight))
            missing.push_back("H" + std::string(r.size));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(WorksheetRows, TheWeldedBeamOfItsPlates) {
    const auto beam = WorksheetSection("H400*200*8*13 焊脚8", 8, 13);
    ASSERT_TRUE(beam);
    EXPECT_DOUBLE_EQ(beam->surfacePerMetre, 1.584);
    EXPECT_DOUBLE_EQ(beam->area, 2 * 200 * 13 + 8 * 374);
    EXPECT_EQ(beam->topFace, 200);
    EXPECT_TRUE(WorksheetSection("H400*200*8*13", 8, 13));
    EXPECT_FALSE(WorksheetSection("H400*200*8*13", 8, 12));   // not the plates analysed
    EXPECT_FALSE(WorksheetSection("H400*2*00*8*13", 8, 13));  // a field that held a star
    EXPECT_FALSE(WorksheetSection("H20*200*8*13", 8, 13));    // flanges leave no web
    EXPECT_FALSE(WorksheetSection("400*200*8*13", 8, 13));
}
