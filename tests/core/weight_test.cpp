#include "core/number.h"
#include "core/weight.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvara;

TEST(TotalWeight, MultipliesInTheStatedOrder) {
    // The worked example: 3.059 kg/m, 10 pieces.
    const struct { double length, pieces, unit; const char* shown; } cases[] = {
        {6000, 10, 3.059, "183.54"}, {30000, 10, 3.059, "917.7"}, {60000, 10, 3.059, "1835"},
        {6000, 2, 70.65, "847.8"},   {1000, 1, 1000, "1000"},     {1000, 1, 1000.5, "1000"},
        {1000, 1, 999.99, "999.99"}, {1000, 1, 0.5, "0.5"},       {5000, 3, 0, "0"},
        {1000, 1, 1001.5, "1002"},   {1000, 1, 2147483646.5, "2147483646"},
        {1000, 1, 2147483647.4, "2147483647"}, {1000, 1, 2147483647.5, "2147483647.5"},
    };
    for (const auto& c : cases) {
        const auto total = TotalWeight(c.length, c.pieces, c.unit);
        ASSERT_TRUE(total.has_value());
        EXPECT_EQ(NumberToText(RoundTotal(*total)), c.shown) << c.length << " " << c.pieces << " " << c.unit;
    }
}

TEST(TotalWeight, ReportsArithmeticOutsideTheDoubleRange) {
    constexpr double kMax = std::numeric_limits<double>::max();
    EXPECT_FALSE(TotalWeight(kMax, 10, 1).has_value());
    EXPECT_FALSE(TotalWeight(1e200, 1e200, 0).has_value());  // inf × 0 would be nan
    EXPECT_FALSE(TotalWeight(1e300, 1, 1e300).has_value());
    EXPECT_TRUE(TotalWeight(kMax, 1, 1).has_value());
}

TEST(PlateUnitWeight, FollowsTheDensityOfSteel) {
    const struct { double thick, wide; const char* shown; } cases[] = {
        {10, 1000, "78.5"}, {6, 1500, "70.65"}, {0.2, 10, "0.0157"}, {10, 5, "0.3925"},
        {0, 1000, "0"}, {-1, 1000, "0"}, {10, -0.5, "0"}, {1e300, 1e300, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToText(PlateUnitWeight(c.thick, c.wide)), c.shown);
}
