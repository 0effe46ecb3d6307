#include "core/number.h"
#include "core/pipe.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvara;

TEST(PipeUnitWeight, KeepsFourDecimalsHalfToEven) {
    const struct { double diameter, wall; const char* shown; } cases[] = {
        {114, 4, "10.8511"}, {219, 6, "31.5174"}, {60, 3, "4.2171"}, {5, 0.5, "0.0555"},
        {20, 10, "2.4662"},  // wall of half the diameter: the solid bar
        {0, 0, "0"},         // both fields empty
        {3485, 1254.5, "69006.8848"},  // × 10000 is exactly 690068848.5
        {5050, 2377, "156692.3052"},   // exactly 1566923052.5
        {5900, 2950, "214616.724"},    // still fits the rounding
    };
    for (const auto& c : cases) {
        const auto w = PipeUnitWeight(c.diameter, c.wall);
        ASSERT_TRUE(w.has_value()) << c.diameter << "*" << c.wall;
        EXPECT_EQ(NumberToText(*w), c.shown) << c.diameter << "*" << c.wall;
    }
}

TEST(PipeUnitWeight, KeepsAllDecimalsBeyondTheRounding) {
    // × 10000 exceeds a 32-bit whole number: the weight is shown unrounded rather than dropped.
    const struct { double diameter, wall; const char* shown; } cases[] = {
        {5902, 2951, "214762.251558009"}, {6000, 3000, "221953.520976133"},
        {1e150, 1e149, "2.21953520976134E+297"},
    };
    for (const auto& c : cases) {
        const auto w = PipeUnitWeight(c.diameter, c.wall);
        ASSERT_TRUE(w.has_value()) << c.diameter;
        EXPECT_EQ(NumberToText(*w), c.shown) << c.diameter;
    }
}

TEST(PipeUnitWeight, RefusesPipesThatCannotExist) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct { double diameter, wall; } cases[] = {
        {10, 5.0000001}, {114, 60}, {114, 114}, {114, 200}, {0, 0.5},  // wall past the centre
        {-114, 4}, {114, -4}, {-1, -1}, {-0.5, 0},                        // below 0
        {1e155, 1e154}, {kMax, 0}, {kMax, kMax / 2},                      // beyond double range
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PipeUnitWeight(c.diameter, c.wall).has_value()) << c.diameter << "*" << c.wall;
}
