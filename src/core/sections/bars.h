// Hot-rolled bars of GB/T 702 and ribbed reinforcing bars of GB/T 1499.2.
//
// GB/T 702-2026 replaced the 2017 edition (with GB/T 908 and GB/T 905) on 2026-11-01.
// LokiSharp/SteelSection SteelSection.Core.cs read its table A.1 (round and square bars)
// and A.4 (hexagonal and octagonal bars): the weights are the sharp-cornered outline at
// 7.85 g/cm³, rounded; it quotes Φ10 0.617, □10 0.785, hexagon 8 0.435 and octagon 16 1.66
// kg/m. No copy of the 2026 tables' other figures was found, so each printed figure below
// is the one an older public copy of the same table prints:
// - round and square 5.5–58 mm: knfj.com/cp_view.asp?id=19128938 (热轧圆钢和方钢的尺寸规格,
//   the table with its accuracy groups). Three figures, mostly the formula rounded; four
//   round figures are one unit off it (Φ5.5 0.186, Φ29 5.18 cut; Φ31 5.93 up; Φ55 18.6) and
//   the rows carry them as printed. □53 is illegible in that copy. The page names no
//   edition: its table, with the accuracy groups, areas and weights of each size side by
//   side and the sizes not recommended starred, has the form of the 1989 hexagon table
//   below, so it is an older edition of GB/T 702 (most likely 1986) but not a named one.
//   Its rows are labelled GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）.
// - hexagon 8–70 and octagon 16–40 mm: www.jendow.com.tw, 熱軋六角鋼和八角鋼（GB/T705-1989）,
//   the table GB/T 702 took over from GB/T 705. Three figures below 10 kg/m, two decimals
//   above. Two of its figures are not the outline's rounding and read as slips of that
//   (scanned) copy: hexagon 60 24.50 (its own area 31.18 cm² weighs 24.48) and octagon 18
//   2.16 (2.683 cm² weighs 2.11); those two rows are computed. The others are labelled
//   GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）.
// The four figures the 2026 copy quotes (Φ10, □10, hexagon 8, octagon 16) are the older
// prints' too: those rows have two copies and the plain label GB/T 702-2026.
// Sizes that no copy shows (round and square 60–310, □53) are the formula rounded to three
// significant figures, half to even as GB/T 8170 rounds (□30: 7.065 → 7.06 in the copy),
// and labelled "按 GB/T 702-2026 公式". The size lists below are what quick entry offers.
//
// GB/T 1499.2-2018: no public copy of the table was found, so none confirms the nominal
// masses; the nominal areas are π/4·d² to four figures and the masses 7.85 g/cm³ times them
// to three (four for 50 mm), which is how the standard defines them, and the rows are
// labelled as computed by it.
//
// Surface: neither standard prints one; the sections take their outline (surface.h): π·d,
// 4a, 2√3·s and 8(√2 − 1)·s, the bars sharp as they are weighed, rebar at its nominal
// diameter with its ribs not counted.
#pragma once

#include "core/sections/source.h"

#include <array>
#include <string_view>

namespace tolvara::sections {

// clang-format off
inline constexpr Source k702Quoted2026{
    "GB/T 702-2026", Basis::Published,
    {"LokiSharp/SteelSection SteelSection.Core/SteelSection.Core.cs",
     "knfj.com/cp_view.asp?id=19128938"},
    "the first quotes GB/T 702-2026 table A.1: Φ10 0.617, □10 0.785 kg/m; the second, an "
    "older print of the round and square bar table, the same figures"};
inline constexpr Source k702OlderPrint{
    "GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）", Basis::Published,
    {"knfj.com/cp_view.asp?id=19128938"},
    "热轧圆钢和方钢的尺寸规格, 5.5–58 mm, kg/m: a print of an edition before 2026 that the page "
    "does not name (its form is that of GB/T 705-1989's table 1)"};
inline constexpr Source k702Formula{
    "按 GB/T 702-2026 公式", Basis::Computed, {},
    "m = 0.00785 × π/4·d² kg/m for a round bar, m = 0.00785 × a² for a square one, "
    "to three significant figures, half to even"};
inline constexpr Source k702HexOctQuoted2026{
    "GB/T 702-2026", Basis::Published,
    {"LokiSharp/SteelSection SteelSection.Core/SteelSection.Core.cs",
     "www.jendow.com.tw/wiki/熱軋六角鋼和八角鋼（GB／T705-1989）"},
    "the first quotes GB/T 702-2026 table A.4: hexagon 8 0.435, octagon 16 1.66 kg/m; the "
    "second, GB/T 705-1989 table 1, the same figures"};
inline constexpr Source k702HexOct{
    "GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）", Basis::Published,
    {"www.jendow.com.tw/wiki/熱軋六角鋼和八角鋼（GB／T705-1989）"},
    "GB/T 705-1989 table 1, kg/m: the table GB/T 702 took over"};
inline constexpr Source k702HexFormula{
    "按 GB/T 702-2026 公式", Basis::Computed, {},
    "m = 0.00785 × (√3/2)s² kg/m for a hexagon, m = 0.00785 × 2(√2 − 1)s² for an octagon, "
    "to three figures, two decimals from 10 kg/m"};
inline constexpr Source k1499Formula{
    "按 GB/T 1499.2-2018 公式", Basis::Computed, {},
    "A = π/4·d² mm² to four figures; m = 0.00785 × A kg/m to three figures (four for 50 mm); "
    "no public copy of the standard's table was found to confirm the nominal masses"};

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

// Flat bar: widths and the thickness range, mm. No copy of the flat-bar weight table was
// found; a flat bar is weighed by its area.
inline constexpr auto kFlatWidths = std::to_array<double>({
    10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 35, 40, 45, 50, 55, 60, 65,
    70, 75, 80, 85, 90, 95, 100, 105, 110, 120, 125, 130, 140, 150, 160, 180, 200,
});
inline constexpr auto kFlatThicknesses = std::to_array<double>({
    3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 45, 50, 56, 60,
});

// A bar size and the theoretical weight the table prints for it.
struct BarRow {
    double size;    // diameter, side or distance across flats, mm
    double weight;  // kg/m
    const Source* source;
};

// The sizes of kRoundSquareSizes, in their order.
inline constexpr std::array<BarRow, 82> kRoundBarRows{{
    {5.5, 0.186, &k702OlderPrint},
    {6, 0.222, &k702OlderPrint},
    {6.5, 0.26, &k702OlderPrint},
    {7, 0.302, &k702OlderPrint},
    {8, 0.395, &k702OlderPrint},
    {9, 0.499, &k702OlderPrint},
    {10, 0.617, &k702Quoted2026},
    {11, 0.746, &k702OlderPrint},
    {12, 0.888, &k702OlderPrint},
    {13, 1.04, &k702OlderPrint},
    {14, 1.21, &k702OlderPrint},
    {15, 1.39, &k702OlderPrint},
    {16, 1.58, &k702OlderPrint},
    {17, 1.78, &k702OlderPrint},
    {18, 2, &k702OlderPrint},
    {19, 2.23, &k702OlderPrint},
    {20, 2.47, &k702OlderPrint},
    {21, 2.72, &k702OlderPrint},
    {22, 2.98, &k702OlderPrint},
    {23, 3.26, &k702OlderPrint},
    {24, 3.55, &k702OlderPrint},
    {25, 3.85, &k702OlderPrint},
    {26, 4.17, &k702OlderPrint},
    {27, 4.49, &k702OlderPrint},
    {28, 4.83, &k702OlderPrint},
    {29, 5.18, &k702OlderPrint},
    {30, 5.55, &k702OlderPrint},
    {31, 5.93, &k702OlderPrint},
    {32, 6.31, &k702OlderPrint},
    {33, 6.71, &k702OlderPrint},
    {34, 7.13, &k702OlderPrint},
    {35, 7.55, &k702OlderPrint},
    {36, 7.99, &k702OlderPrint},
    {38, 8.9, &k702OlderPrint},
    {40, 9.86, &k702OlderPrint},
    {42, 10.9, &k702OlderPrint},
    {45, 12.5, &k702OlderPrint},
    {48, 14.2, &k702OlderPrint},
    {50, 15.4, &k702OlderPrint},
    {53, 17.3, &k702OlderPrint},
    {55, 18.6, &k702OlderPrint},
    {56, 19.3, &k702OlderPrint},
    {58, 20.7, &k702OlderPrint},
    {60, 22.2, &k702Formula},
    {63, 24.5, &k702Formula},
    {65, 26, &k702Formula},
    {68, 28.5, &k702Formula},
    {70, 30.2, &k702Formula},
    {75, 34.7, &k702Formula},
    {80, 39.5, &k702Formula},
    {85, 44.5, &k702Formula},
    {90, 49.9, &k702Formula},
    {95, 55.6, &k702Formula},
    {100, 61.7, &k702Formula},
    {105, 68, &k702Formula},
    {110, 74.6, &k702Formula},
    {115, 81.5, &k702Formula},
    {120, 88.8, &k702Formula},
    {125, 96.3, &k702Formula},
    {130, 104, &k702Formula},
    {135, 112, &k702Formula},
    {140, 121, &k702Formula},
    {145, 130, &k702Formula},
    {150, 139, &k702Formula},
    {155, 148, &k702Formula},
    {160, 158, &k702Formula},
    {165, 168, &k702Formula},
    {170, 178, &k702Formula},
    {180, 200, &k702Formula},
    {190, 223, &k702Formula},
    {200, 247, &k702Formula},
    {210, 272, &k702Formula},
    {220, 298, &k702Formula},
    {230, 326, &k702Formula},
    {240, 355, &k702Formula},
    {250, 385, &k702Formula},
    {260, 417, &k702Formula},
    {270, 449, &k702Formula},
    {280, 483, &k702Formula},
    {290, 519, &k702Formula},
    {300, 555, &k702Formula},
    {310, 592, &k702Formula},
}};

inline constexpr std::array<BarRow, 82> kSquareBarRows{{
    {5.5, 0.237, &k702OlderPrint},
    {6, 0.283, &k702OlderPrint},
    {6.5, 0.332, &k702OlderPrint},
    {7, 0.385, &k702OlderPrint},
    {8, 0.502, &k702OlderPrint},
    {9, 0.636, &k702OlderPrint},
    {10, 0.785, &k702Quoted2026},
    {11, 0.95, &k702OlderPrint},
    {12, 1.13, &k702OlderPrint},
    {13, 1.33, &k702OlderPrint},
    {14, 1.54, &k702OlderPrint},
    {15, 1.77, &k702OlderPrint},
    {16, 2.01, &k702OlderPrint},
    {17, 2.27, &k702OlderPrint},
    {18, 2.54, &k702OlderPrint},
    {19, 2.83, &k702OlderPrint},
    {20, 3.14, &k702OlderPrint},
    {21, 3.46, &k702OlderPrint},
    {22, 3.8, &k702OlderPrint},
    {23, 4.15, &k702OlderPrint},
    {24, 4.52, &k702OlderPrint},
    {25, 4.91, &k702OlderPrint},
    {26, 5.31, &k702OlderPrint},
    {27, 5.72, &k702OlderPrint},
    {28, 6.15, &k702OlderPrint},
    {29, 6.6, &k702OlderPrint},
    {30, 7.06, &k702OlderPrint},
    {31, 7.54, &k702OlderPrint},
    {32, 8.04, &k702OlderPrint},
    {33, 8.55, &k702OlderPrint},
    {34, 9.07, &k702OlderPrint},
    {35, 9.62, &k702OlderPrint},
    {36, 10.2, &k702OlderPrint},
    {38, 11.3, &k702OlderPrint},
    {40, 12.6, &k702OlderPrint},
    {42, 13.8, &k702OlderPrint},
    {45, 15.9, &k702OlderPrint},
    {48, 18.1, &k702OlderPrint},
    {50, 19.6, &k702OlderPrint},
    {53, 22.1, &k702Formula},
    {55, 23.7, &k702OlderPrint},
    {56, 24.6, &k702OlderPrint},
    {58, 26.4, &k702OlderPrint},
    {60, 28.3, &k702Formula},
    {63, 31.2, &k702Formula},
    {65, 33.2, &k702Formula},
    {68, 36.3, &k702Formula},
    {70, 38.5, &k702Formula},
    {75, 44.2, &k702Formula},
    {80, 50.2, &k702Formula},
    {85, 56.7, &k702Formula},
    {90, 63.6, &k702Formula},
    {95, 70.8, &k702Formula},
    {100, 78.5, &k702Formula},
    {105, 86.5, &k702Formula},
    {110, 95, &k702Formula},
    {115, 104, &k702Formula},
    {120, 113, &k702Formula},
    {125, 123, &k702Formula},
    {130, 133, &k702Formula},
    {135, 143, &k702Formula},
    {140, 154, &k702Formula},
    {145, 165, &k702Formula},
    {150, 177, &k702Formula},
    {155, 189, &k702Formula},
    {160, 201, &k702Formula},
    {165, 214, &k702Formula},
    {170, 227, &k702Formula},
    {180, 254, &k702Formula},
    {190, 283, &k702Formula},
    {200, 314, &k702Formula},
    {210, 346, &k702Formula},
    {220, 380, &k702Formula},
    {230, 415, &k702Formula},
    {240, 452, &k702Formula},
    {250, 491, &k702Formula},
    {260, 531, &k702Formula},
    {270, 572, &k702Formula},
    {280, 615, &k702Formula},
    {290, 660, &k702Formula},
    {300, 706, &k702Formula},
    {310, 754, &k702Formula},
}};

// The sizes of kHexagonSizes and kOctagonSizes.
inline constexpr std::array<BarRow, 39> kHexBarRows{{
    {8, 0.435, &k702HexOctQuoted2026},
    {9, 0.551, &k702HexOct},
    {10, 0.68, &k702HexOct},
    {11, 0.823, &k702HexOct},
    {12, 0.979, &k702HexOct},
    {13, 1.15, &k702HexOct},
    {14, 1.33, &k702HexOct},
    {15, 1.53, &k702HexOct},
    {16, 1.74, &k702HexOct},
    {17, 1.96, &k702HexOct},
    {18, 2.2, &k702HexOct},
    {19, 2.45, &k702HexOct},
    {20, 2.72, &k702HexOct},
    {21, 3, &k702HexOct},
    {22, 3.29, &k702HexOct},
    {23, 3.6, &k702HexOct},
    {24, 3.92, &k702HexOct},
    {25, 4.25, &k702HexOct},
    {26, 4.6, &k702HexOct},
    {27, 4.96, &k702HexOct},
    {28, 5.33, &k702HexOct},
    {30, 6.12, &k702HexOct},
    {32, 6.96, &k702HexOct},
    {34, 7.86, &k702HexOct},
    {36, 8.81, &k702HexOct},
    {38, 9.82, &k702HexOct},
    {40, 10.88, &k702HexOct},
    {42, 11.99, &k702HexOct},
    {45, 13.77, &k702HexOct},
    {48, 15.66, &k702HexOct},
    {50, 17, &k702HexOct},
    {53, 19.1, &k702HexOct},
    {56, 21.32, &k702HexOct},
    {58, 22.87, &k702HexOct},
    {60, 24.47, &k702HexFormula},
    {63, 26.98, &k702HexOct},
    {65, 28.72, &k702HexOct},
    {68, 31.43, &k702HexOct},
    {70, 33.3, &k702HexOct},
}};

inline constexpr std::array<BarRow, 12> kOctBarRows{{
    {16, 1.66, &k702HexOctQuoted2026},
    {18, 2.11, &k702HexFormula},
    {20, 2.6, &k702HexOct},
    {22, 3.15, &k702HexOct},
    {25, 4.06, &k702HexOct},
    {28, 5.1, &k702HexOct},
    {30, 5.85, &k702HexOct},
    {32, 6.66, &k702HexOct},
    {34, 7.51, &k702HexOct},
    {36, 8.42, &k702HexOct},
    {38, 9.39, &k702HexOct},
    {40, 10.4, &k702HexOct},
}};

struct RebarRow {
    double d;       // nominal diameter, mm
    double area;    // nominal area, mm²
    double weight;  // nominal mass, kg/m
    const Source* source;
};

inline constexpr std::array<RebarRow, 15> kRebarRows{{
    {6, 28.27, 0.222, &k1499Formula},
    {8, 50.27, 0.395, &k1499Formula},
    {10, 78.54, 0.617, &k1499Formula},
    {12, 113.1, 0.888, &k1499Formula},
    {14, 153.9, 1.21, &k1499Formula},
    {16, 201.1, 1.58, &k1499Formula},
    {18, 254.5, 2.00, &k1499Formula},
    {20, 314.2, 2.47, &k1499Formula},
    {22, 380.1, 2.98, &k1499Formula},
    {25, 490.9, 3.85, &k1499Formula},
    {28, 615.8, 4.83, &k1499Formula},
    {32, 804.2, 6.31, &k1499Formula},
    {36, 1018, 7.99, &k1499Formula},
    {40, 1257, 9.87, &k1499Formula},
    {50, 1964, 15.42, &k1499Formula},
}};

// clang-format on
}  // namespace tolvara::sections
