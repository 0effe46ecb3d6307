#include "core/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using tolvara::LeadingPoint;
using tolvara::NumberToText;
using tolvara::RoundToInt32;
using tolvara::TextToNumber;

TEST(TextToNumber, ReadsTheLeadingNumber) {
    const struct { const char* text; double value; } cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {"6mm", 6}, {"2abc", 2},
        {"1 2 3", 123}, {" \t\n1.5", 1.5}, {"1\t0", 10}, {"-3", -3}, {"+4", 4},
        {"- 5", -5}, {".5", 0.5}, {"5.", 5}, {".", 0}, {"-", 0}, {"1.2.3", 1.2},
        {"1e3", 1000}, {"1E3", 1000}, {"1E+3", 1000}, {"2.5E-1", 0.25}, {"1e", 1},
        {"1e+", 1}, {"1ex", 1}, {"e5", 0}, {"&H10", 16}, {"&hff", 255}, {"&O17", 15},
        {"&o8", 0}, {"&H", 0}, {"&", 0}, {"&X1", 0}, {"&Hg", 0}, {"0.3", 0.3},
        {"3.059", 3.059}, {"\r5", 0}, {"1,5", 1}, {"１２", 0}, {"0x10", 0},
        {"00012", 12}, {"-0", 0}, {"1E-999", 0}, {"0E999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, NeverLeavesTheDoubleRange) {
    constexpr double kMax = std::numeric_limits<double>::max();
    EXPECT_EQ(TextToNumber("1E999"), kMax);
    EXPECT_EQ(TextToNumber("-1E999"), -kMax);
    EXPECT_EQ(TextToNumber("1E99999999999999999999999"), kMax);
    EXPECT_EQ(TextToNumber("0.0001E309"), 1e305);
    EXPECT_EQ(TextToNumber("&H" + std::string(400, 'F')), kMax);
    EXPECT_EQ(TextToNumber(std::string(10000, '9')), kMax);
    EXPECT_FALSE(std::signbit(TextToNumber("-0.0")));
}

TEST(TextToNumber, SurvivesAnyBytes) {
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(TextToNumber(all), 0);
    EXPECT_EQ(TextToNumber("\xE9\x92\xA2\xE6\x9D\xBF"), 0);  // 钢板
    EXPECT_DOUBLE_EQ(TextToNumber(std::string(10000, '1') + "E-9990"), 1111111111.1111111);
    EXPECT_EQ(TextToNumber("0." + std::string(10000, '0') + "1E10010"), 1e9);
}

TEST(NumberToText, WritesTheShortestFormWithFifteenDigits) {
    const struct { double value; const char* text; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {3.059, "3.059"}, {1835.0, "1835"}, {78.5, "78.5"},
        {70.65, "70.65"}, {0.0157, "0.0157"}, {0.889, "0.889"}, {-0.5, "-0.5"},
        {183.54, "183.54"}, {917.7, "917.7"}, {1000, "1000"}, {999.99, "999.99"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {2147483647, "2147483647"},
        {2147483647.5, "2147483647.5"}, {123456789012345, "123456789012345"},
        {1e15, "1E+15"}, {1.5e20, "1.5E+20"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},
        {-1e-300, "-1E-300"}, {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << c.value;
}

TEST(NumberToText, NeverWritesInfOrNan) {
    EXPECT_EQ(NumberToText(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(NumberToText(std::numeric_limits<double>::infinity()), "1.79769313486232E+308");
    EXPECT_EQ(NumberToText(-std::numeric_limits<double>::infinity()), "-1.79769313486232E+308");
}

TEST(NumberToText, ReadsBackThroughTextToNumber) {
    for (double v : {3.059, 0.0157, 1e-7, 6.02214076e23, -42.125, 1.0 / 7, 2147483647.5}) {
        const double back = TextToNumber(NumberToText(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

TEST(LeadingPoint, PutsAZeroBeforeALeadingPointOnly) {
    EXPECT_EQ(LeadingPoint(".889 Kg/m"), "0.889 Kg/m");
    EXPECT_EQ(LeadingPoint("-.5"), "-.5");
    EXPECT_EQ(LeadingPoint("0.5千克"), "0.5千克");
    EXPECT_EQ(LeadingPoint(""), "");
}

TEST(RoundToInt32, RoundsHalfToEvenWithinThe32BitRange) {
    const struct { double value; int expected; } cases[] = {
        {1000.5, 1000}, {1001.5, 1002}, {1234.49, 1234}, {1835.4, 1835}, {40.5, 40},
        {41.5, 42}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {2147483646.5, 2147483646},
        {2147483647.49, 2147483647}, {-2147483648.5, -2147483648},
    };
    for (const auto& c : cases) {
        const auto r = RoundToInt32(c.value);
        ASSERT_TRUE(r.has_value()) << c.value;
        EXPECT_EQ(*r, c.expected) << c.value;
    }
    for (double v : {2147483647.5, 2147483648.0, -2147483649.0, 1e300,
                     std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(RoundToInt32(v).has_value()) << v;
}
