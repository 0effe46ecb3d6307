// Hot-rolled bars of GB/T 702-2017 (sizes offered; any size is weighed by its area)
// and ribbed reinforcing bars of GB/T 1499.2-2018. The rebar nominal masses 6..50 agree
// with several published copies; the nominal areas are π/4·d² to four figures as the
// standard prints them. The bar size lists are unconfirmed against a copy of the 2017 edition.
#pragma once

#include <array>
#include <string_view>

namespace tolvara::sections {

inline constexpr std::string_view kGB702 = "GB/T 702-2017";
inline constexpr std::string_view kGB1499 = "GB/T 1499.2-2018";

// Diameter of a round bar, side of a square bar, mm.
inline constexpr auto kRoundSquareSizes = std::to_array<double>({
    5.5, 6,   6.5, 7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  38,
    40,  42,  45,  48,  50,  53,  55,  56,  58,  60,  63,  65,  68,  70,  75,  80,  85,
    90,  95,  100, 105, 110, 115, 120, 125, 130, 135, 140, 145, 150, 155, 160, 165, 170,
    180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300, 310,
});

// Distance across flats of a hexagonal or octagonal bar, mm.
inline constexpr auto kHexagonSizes = std::to_array<double>({
    8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28, 30, 32, 34, 36, 38, 40, 42, 45, 48, 50, 53, 56, 58, 60, 63, 65, 68, 70,
});
inline constexpr auto kOctagonSizes = std::to_array<double>({16, 18, 20, 22, 25, 28, 30, 32, 34, 36, 38, 40});

// Flat bar: widths and the thickness range, mm.
inline constexpr auto kFlatWidths = std::to_array<double>({
    10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 35, 40, 45, 50, 55, 60, 65,
    70, 75, 80, 85, 90, 95, 100, 105, 110, 120, 125, 130, 140, 150, 160, 180, 200,
});
inline constexpr auto kFlatThicknesses = std::to_array<double>({
    3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 45, 50, 56, 60,
});

struct RebarRow {
    double d;       // nominal diameter, mm
    double area;    // nominal area, mm²
    double weight;  // nominal mass, kg/m
};

inline constexpr std::array<RebarRow, 15> kRebarRows{{
    {6, 28.27, 0.222},
    {8, 50.27, 0.395},
    {10, 78.54, 0.617},
    {12, 113.1, 0.888},
    {14, 153.9, 1.21},
    {16, 201.1, 1.58},
    {18, 254.5, 2.00},
    {20, 314.2, 2.47},
    {22, 380.1, 2.98},
    {25, 490.9, 3.85},
    {28, 615.8, 4.83},
    {32, 804.2, 6.31},
    {36, 1018, 7.99},
    {40, 1257, 9.87},
    {50, 1964, 15.42},
}};

}  // namespace tolvara::sections
