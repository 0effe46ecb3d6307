#include "core/c_section.h"
#include "core/number.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvara;

TEST(CSectionUnitWeight, DevelopedLengthLessTheBends) {
    const struct { double h, b, c, t; const char* shown; } cases[] = {
        {160, 60, 20, 2.5, "6.08375"},  // area 800 − 25 = 775 mm²
        {0, 0, 0, 0, "0"},
        {160, 0, 0, 2.5, "2.94375"},     // no flange width typed
        {20, 0, 0, 5, "0"},             // bends take exactly the developed length
        {100, 50, 20, 0, "0"},
        {200, 70, 20, 3, "8.6664"},
    };
    for (const auto& c : cases) {
        const auto w = CSectionUnitWeight(c.h, c.b, c.c, c.t);
        ASSERT_TRUE(w.has_value()) << c.h << " " << c.b << " " << c.c << " " << c.t;
        EXPECT_EQ(NumberToText(*w), c.shown) << c.h << " " << c.b << " " << c.c << " " << c.t;
    }
}

TEST(CSectionUnitWeight, RefusesWhatWouldWeighBelowZeroOrOverflow) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct { double h, b, c, t; } cases[] = {
        {10, 0, 0, 5},         // area 50 − 100
        {0, 0, 0, 1},
        {-160, 60, 20, 2.5},  {160, -60, 20, 2.5}, {160, 60, -1, 2.5}, {160, 60, 20, -2.5},
        {1e300, 0, 0, 1e10},  // area past the double range
        {0, 0, 0, 1e200},     // inf − inf
        {kMax, kMax, 0, 1},
        {1e305, 0, 0, 1},     // area fits, × 1000 × 7850 does not
    };
    for (const auto& c : cases)
        EXPECT_FALSE(CSectionUnitWeight(c.h, c.b, c.c, c.t).has_value())
            << c.h << " " << c.b << " " << c.c << " " << c.t;
}
