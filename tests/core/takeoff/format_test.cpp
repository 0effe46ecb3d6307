#include "core/takeoff/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace tolvara::takeoff;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(Format, FiguresForPeopleAndForFiles) {
    using Writer = std::string (*)(double);
    const struct {
        Writer write;
        double value;
        const char* text;
    } cases[] = {
        {FormatKg, 12345.678, "12,345.678"},
        {PlainKg, 12345.678, "12345.678"},
        {FormatKg, 0, "0.000"},
        {FormatKg, 999.9996, "1,000.000"},
        {FormatKg, 123, "123.000"},
        {FormatKg, 1234, "1,234.000"},
        {FormatKg, 123456789.5, "123,456,789.500"},
        {FormatKg, -0.0, "0.000"},
        {FormatKg, -0.0004, "0.000"},  // never "-0.000"
        {PlainKg, -0.0004, "0.000"},
        {FormatKg, -1234.5, "-1,234.500"},
        {FormatKg, kNan, "0.000"},
        {FormatTonnes, 12345.678, "12.346"},
        {FormatTonnes, 1234567890, "1,234,567.890"},
        {PlainTonnes, 1234567890, "1234567.890"},
        {FormatTonnes, 0.4, "0.000"},
        {FormatYuan, 67890.12, "67,890.12"},
        {PlainYuan, 67890.12, "67890.12"},
        {FormatYuan, 0.005, "0.01"},
        {FormatYuan, -0.001, "0.00"},
        {FormatYuan, 100, "100.00"},
        {FormatYuan, 1e15, "1,000,000,000,000,000.00"},
        {FormatCount, 10, "10"},
        {FormatCount, 2.5, "2.5"},
        {FormatCount, 1234567.25, "1,234,567.25"},
        {PlainCount, 1234567.25, "1234567.25"},
        {FormatCount, 0.1 + 0.2, "0.3"},
        {FormatCount, 1e9, "1,000,000,000"},
        {FormatCount, 1e15, "1,000,000,000,000,000"},
        {FormatCount, 1e20, "100,000,000,000,000,000,000"},
        {FormatCount, 123456789012345678.0, "123,456,789,012,346,000"},
        {FormatCount, 0.0000001, "0.0000001"},
        {FormatCount, 1.0 / 3, "0.333333333333333"},
        {FormatCount, 0, "0"},
        {FormatCount, -0.0, "0"},
        {FormatCount, -2.5, "-2.5"},
        {FormatCount, kNan, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.write(c.value), c.text) << c.value;
}

TEST(Format, NeverInfOrNan) {
    for (const auto write : {FormatKg, FormatTonnes, FormatYuan, FormatCount, PlainKg, PlainYuan, PlainCount}) {
        for (const double v : {kInf, -kInf, kNan}) {
            const std::string text = write(v);
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_FALSE(text.empty());
        }
    }
    EXPECT_EQ(PlainCount(kInf).substr(0, 6), "179769");
}

TEST(Format, TotalsLine) {
    const struct {
        Totals totals;
        const char* line;
    } cases[] = {
        {{3, 12.5, 12345.678, 67890.12, 123.4564},
         "共 3 项，12.5 件，总重 12,345.678 kg（12.346 t），金额 ¥ 67,890.12，表面积 123.456 m²"},
        {{0, 0, 0, 0}, "共 0 项，0 件，总重 0.000 kg（0.000 t），金额 ¥ 0.00，表面积 0.000 m²"},
        // Rows without a surface are counted; painted rows add the coating's money.
        {{3, 4, 100, 0, 12.5, 2, true, 1234.567},
         "共 3 项，4 件，总重 100.000 kg（0.100 t），金额 ¥ 0.00，表面积 12.500 m²（2 项面积未知），涂装 ¥ 1,234.57"},
        {{1'000'000, 1234567.75, 0.0004, 0.004},
         "共 1,000,000 项，1,234,567.75 件，总重 0.000 kg（0.000 t），金额 ¥ 0.00，表面积 0.000 m²"},
    };
    for (const auto& c : cases) EXPECT_EQ(TotalsLine(c.totals), c.line);
}
