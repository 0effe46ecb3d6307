// Hot-rolled sections of GB/T 706: I-beams, channels, equal and unequal angles, and the
// parallel-flange channels the 2026 edition added. Dimensions in mm, sectional area in
// cm², theoretical weight in kg/m, outer surface (外表面积) in m²/m, each row in the
// standard's order. Every row points at its Source: the edition its figures come from and
// the public copy they were checked against.
//
// Editions. GB/T 706-2026 replaced the 2016 edition on 2026-12-01. Its tables A.3 (parallel
// channels), A.4 (equal angles) and A.5 (unequal angles) were read by LokiSharp/SteelSection
// (docs/标准核对-2026-11-13.md, Resources/data/PCSteel.csv, ASteel.csv, UASteel.csv) from the
// official text: A.4 added the legs 280 to 360 (29 rows, labelled 2026 here) and A.4/A.5 print
// the same surface column as 2016; the 2026 I-beam and tapered-channel tables were not read
// by any copy, and neither were the 2026 weights of the older angle rows, so those rows keep
// the 2016 figures and the 2016 label. That copy is the only one of the 2026 tables, so the
// 29 angles and 38 parallel channels are labelled GB/T 706-2026（单一来源）.
//
// Checked against (facts only):
// - ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_I.cs, _CHAN.cs, _L.cs:
//   kg/m and m²/m of all 45 I-beams, 41 channels, 115 equal and 71 unequal angles of 2016.
//   Every weight agrees except where that copy is the one in error: L56×3/4/5/8 it prints to
//   four figures (2.624 …), rounding to ours; L25×16×3 to two (0.91); L150×90×15 as 25.7,
//   where its area 33.95 cm² weighs 26.7 (LokiSharp's 26.652 agrees), so 26.7 stays. The
//   page www.mechtool.cn/metalmaterial/metalmaterial_hotrolledunequalanglesteel2016.html
//   prints 25.7 too, so the misprint is most likely the standard's own: that row's label
//   says it carries its area's weight (k706Angle150x90x15).
// - LokiSharp/SteelSection SteelSection.Core/Resources/data/IBeam.csv, CSteel.csv (2016
//   tables A.1/A.2) and ASteel.csv, UASteel.csv (2026 tables A.4/A.5): the surface column,
//   the same figure for every row in both copies. Its area and weight columns are the
//   formulas' own results for the older rows, not printed figures, and are not used.
// - cdaily1995-create/findingsteel-steel-sections-mcp src/data/sections/iBeamGB706.ts,
//   channelGB706.ts, angleGB706.ts: printed areas and weights of 18 I-beams, 16 channels, 15
//   equal and 5 unequal angles, all equal to the rows. These 54 rows have their weight
//   from two copies; the other 218 rows of 2016 from the first copy alone, and all but
//   L150×90×15 (above) say so in their label (单一来源): LokiSharp's weights are worked
//   out, not printed.
// The areas of every row follow the standard's formulas (table 4) to four figures: fillet
// coefficients 0.577 for I, 0.339 for channels, 0.215 with r1 = d/3 for angles (the 2026
// angle rows within one unit: five of the 29 are cut, not rounded); the tests work each
// one out.
//
// Surface: each row carries the printed column, except [25a, printed 0.722 in both copies
// where its neighbours run 0.752 0.756 0.760 | 0.776 0.780 and its outline gives 0.772: a
// misprint, so the row carries the outline's 0.772. surface.h has the arithmetic the column
// follows (the tests compare every row).
#pragma once

#include "core/sections/source.h"

#include <array>
#include <string_view>

namespace tolvara::sections {

// clang-format off
// A 2016 row's weight and surface are printed by the first copy; the rows the second
// copy also prints name it too, the others carry the single-copy mark.
inline constexpr Source k706I2016{
    "GB/T 706-2016", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_I.cs",
     "cdaily1995-create/findingsteel-steel-sections-mcp src/data/sections/iBeamGB706.ts"},
    "the first: kg/m, m²/m; the second: cm², kg/m; "
    "LokiSharp/SteelSection SteelSection.Core/Resources/data/IBeam.csv: m²/m"};
inline constexpr Source k706I2016OneCopy{
    "GB/T 706-2016（单一来源）", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_I.cs"},
    "kg/m, m²/m; LokiSharp/SteelSection SteelSection.Core/Resources/data/IBeam.csv: m²/m "
    "(its kg/m are worked out, not printed)"};
inline constexpr Source k706Channel2016{
    "GB/T 706-2016", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_CHAN.cs",
     "cdaily1995-create/findingsteel-steel-sections-mcp src/data/sections/channelGB706.ts"},
    "the first: kg/m, m²/m; the second: cm², kg/m; "
    "LokiSharp/SteelSection SteelSection.Core/Resources/data/CSteel.csv: m²/m"};
inline constexpr Source k706Channel2016OneCopy{
    "GB/T 706-2016（单一来源）", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_CHAN.cs"},
    "kg/m, m²/m; LokiSharp/SteelSection SteelSection.Core/Resources/data/CSteel.csv: m²/m "
    "(its kg/m are worked out, not printed)"};
// [25a: its weight as printed, its surface not.
inline constexpr Source k706Channel25a{
    "GB/T 706-2016", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_CHAN.cs",
     "cdaily1995-create/findingsteel-steel-sections-mcp src/data/sections/channelGB706.ts"},
    "kg/m as both print it; the surface 0.772 m²/m is the outline's: the first copy and "
    "LokiSharp/SteelSection SteelSection.Core/Resources/data/CSteel.csv print 0.722, a misprint"};
inline constexpr Source k706Angle2016{
    "GB/T 706-2016", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_L.cs",
     "cdaily1995-create/findingsteel-steel-sections-mcp src/data/sections/angleGB706.ts"},
    "the first: kg/m, m²/m; the second: cm², kg/m; "
    "LokiSharp/SteelSection SteelSection.Core/Resources/data/ASteel.csv, UASteel.csv: m²/m"};
inline constexpr Source k706Angle2016OneCopy{
    "GB/T 706-2016（单一来源）", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_L.cs"},
    "kg/m, m²/m; LokiSharp/SteelSection SteelSection.Core/Resources/data/ASteel.csv, "
    "UASteel.csv: m²/m (their kg/m are worked out, not printed)"};
// L150×90×15: both copies print 25.7 kg/m, which its printed area does not weigh.
inline constexpr Source k706Angle150x90x15{
    "GB/T 706-2016（表印 25.7，按面积 26.7）", Basis::Published,
    {"ThinkerHua/SectionSteelCalculationTool SectionSteel/SectionSteel_L.cs",
     "www.mechtool.cn/metalmaterial/metalmaterial_hotrolledunequalanglesteel2016.html"},
    "both print 25.7 kg/m and 0.471 m²/m, the second also 33.95 cm², which weighs 26.65: "
    "the row carries 26.7, its area's weight"};
inline constexpr Source k706Angle2026{
    "GB/T 706-2026（单一来源）", Basis::Published,
    {"LokiSharp/SteelSection SteelSection.Core/Resources/data/ASteel.csv"},
    "table A.4 of 2026 read from the official text: cm², kg/m, m²/m"};
inline constexpr Source k706Parallel2026{
    "GB/T 706-2026（单一来源）", Basis::Published,
    {"LokiSharp/SteelSection SteelSection.Core/Resources/data/PCSteel.csv"},
    "table A.3 of 2026 read from the official text: cm², kg/m, m²/m"};

// h height, b flange width, d web thickness, t mean flange thickness, r root radius,
// r1 toe radius.
struct TaperedRow {
    std::string_view number;  // "20a"
    double h, b, d, t, r, r1;
    double area;     // cm²
    double weight;   // kg/m
    double surface;  // m²/m
    const Source* source;
};

// b leg, d thickness, r root radius; the toe radius is d/3 by the standard's note.
struct EqualAngleRow {
    double b, d, r;
    double area, weight, surface;
    const Source* source;
};

// B long leg, b short leg, d thickness, r root radius; toe radius d/3 as above.
struct UnequalAngleRow {
    double B, b, d, r;
    double area, weight, surface;
    const Source* source;
};

// Parallel-flange channel (平行腿槽钢, GB/T 706-2026 table A.3): h height, b flange width,
// tw web, tf flange thickness, r root radius. The area is h·tw + 2·tf·(b − tw) + 2(1 − π/4)r²,
// as every printed figure follows (the standard's table 5 prints 1.57r², which none does).
struct ParallelChannelRow {
    std::string_view number;  // "20a"
    double h, b, tw, tf, r;
    double area, weight, surface;
    const Source* source;
};

constexpr double AngleToeRadius(double d) { return d / 3; }

inline constexpr std::array<TaperedRow, 45> kIBeamRows{{
    {"10", 100, 68, 4.5, 7.6, 6.5, 3.3, 14.33, 11.3, 0.432, &k706I2016},
    {"12", 120, 74, 5, 8.4, 7, 3.5, 17.8, 14, 0.493, &k706I2016OneCopy},
    {"12.6", 126, 74, 5, 8.4, 7, 3.5, 18.1, 14.2, 0.505, &k706I2016},
    {"14", 140, 80, 5.5, 9.1, 7.5, 3.8, 21.5, 16.9, 0.553, &k706I2016},
    {"16", 160, 88, 6, 9.9, 8, 4, 26.11, 20.5, 0.621, &k706I2016},
    {"18", 180, 94, 6.5, 10.7, 8.5, 4.3, 30.74, 24.1, 0.681, &k706I2016},
    {"20a", 200, 100, 7, 11.4, 9, 4.5, 35.55, 27.9, 0.742, &k706I2016},
    {"20b", 200, 102, 9, 11.4, 9, 4.5, 39.55, 31.1, 0.746, &k706I2016},
    {"22a", 220, 110, 7.5, 12.3, 9.5, 4.8, 42.1, 33.1, 0.817, &k706I2016},
    {"22b", 220, 112, 9.5, 12.3, 9.5, 4.8, 46.5, 36.5, 0.821, &k706I2016},
    {"24a", 240, 116, 8, 13, 10, 5, 47.71, 37.5, 0.878, &k706I2016OneCopy},
    {"24b", 240, 118, 10, 13, 10, 5, 52.51, 41.2, 0.882, &k706I2016OneCopy},
    {"25a", 250, 116, 8, 13, 10, 5, 48.51, 38.1, 0.898, &k706I2016},
    {"25b", 250, 118, 10, 13, 10, 5, 53.51, 42, 0.902, &k706I2016},
    {"27a", 270, 122, 8.5, 13.7, 10.5, 5.3, 54.52, 42.8, 0.958, &k706I2016OneCopy},
    {"27b", 270, 124, 10.5, 13.7, 10.5, 5.3, 59.92, 47, 0.962, &k706I2016OneCopy},
    {"28a", 280, 122, 8.5, 13.7, 10.5, 5.3, 55.37, 43.5, 0.978, &k706I2016},
    {"28b", 280, 124, 10.5, 13.7, 10.5, 5.3, 60.97, 47.9, 0.982, &k706I2016},
    {"30a", 300, 126, 9, 14.4, 11, 5.5, 61.22, 48.1, 1.031, &k706I2016OneCopy},
    {"30b", 300, 128, 11, 14.4, 11, 5.5, 67.22, 52.8, 1.035, &k706I2016OneCopy},
    {"30c", 300, 130, 13, 14.4, 11, 5.5, 73.22, 57.5, 1.039, &k706I2016OneCopy},
    {"32a", 320, 130, 9.5, 15, 11.5, 5.8, 67.12, 52.7, 1.084, &k706I2016},
    {"32b", 320, 132, 11.5, 15, 11.5, 5.8, 73.52, 57.7, 1.088, &k706I2016OneCopy},
    {"32c", 320, 134, 13.5, 15, 11.5, 5.8, 79.92, 62.7, 1.092, &k706I2016},
    {"36a", 360, 136, 10, 15.8, 12, 6, 76.44, 60, 1.185, &k706I2016},
    {"36b", 360, 138, 12, 15.8, 12, 6, 83.64, 65.7, 1.189, &k706I2016OneCopy},
    {"36c", 360, 140, 14, 15.8, 12, 6, 90.84, 71.3, 1.193, &k706I2016OneCopy},
    {"40a", 400, 142, 10.5, 16.5, 12.5, 6.3, 86.07, 67.6, 1.285, &k706I2016},
    {"40b", 400, 144, 12.5, 16.5, 12.5, 6.3, 94.07, 73.8, 1.289, &k706I2016OneCopy},
    {"40c", 400, 146, 14.5, 16.5, 12.5, 6.3, 102.1, 80.1, 1.293, &k706I2016OneCopy},
    {"45a", 450, 150, 11.5, 18, 13.5, 6.8, 102.4, 80.4, 1.411, &k706I2016},
    {"45b", 450, 152, 13.5, 18, 13.5, 6.8, 111.4, 87.4, 1.415, &k706I2016OneCopy},
    {"45c", 450, 154, 15.5, 18, 13.5, 6.8, 120.4, 94.5, 1.419, &k706I2016OneCopy},
    {"50a", 500, 158, 12, 20, 14, 7, 119.2, 93.6, 1.539, &k706I2016OneCopy},
    {"50b", 500, 160, 14, 20, 14, 7, 129.2, 101, 1.543, &k706I2016OneCopy},
    {"50c", 500, 162, 16, 20, 14, 7, 139.2, 109, 1.547, &k706I2016OneCopy},
    {"55a", 550, 166, 12.5, 21, 14.5, 7.3, 134.1, 105, 1.667, &k706I2016OneCopy},
    {"55b", 550, 168, 14.5, 21, 14.5, 7.3, 145.1, 114, 1.671, &k706I2016OneCopy},
    {"55c", 550, 170, 16.5, 21, 14.5, 7.3, 156.1, 123, 1.675, &k706I2016OneCopy},
    {"56a", 560, 166, 12.5, 21, 14.5, 7.3, 135.4, 106, 1.687, &k706I2016OneCopy},
    {"56b", 560, 168, 14.5, 21, 14.5, 7.3, 146.6, 115, 1.691, &k706I2016OneCopy},
    {"56c", 560, 170, 16.5, 21, 14.5, 7.3, 157.8, 124, 1.695, &k706I2016OneCopy},
    {"63a", 630, 176, 13, 22, 15, 7.5, 154.6, 121, 1.862, &k706I2016OneCopy},
    {"63b", 630, 178, 15, 22, 15, 7.5, 167.2, 131, 1.866, &k706I2016OneCopy},
    {"63c", 630, 180, 17, 22, 15, 7.5, 179.8, 141, 1.87, &k706I2016OneCopy},
}};

inline constexpr std::array<TaperedRow, 41> kChannelRows{{
    {"5", 50, 37, 4.5, 7, 7, 3.5, 6.925, 5.44, 0.226, &k706Channel2016},
    {"6.3", 63, 40, 4.8, 7.5, 7.5, 3.8, 8.446, 6.63, 0.262, &k706Channel2016},
    {"6.5", 65, 40, 4.3, 7.5, 7.5, 3.8, 8.292, 6.51, 0.267, &k706Channel2016OneCopy},
    {"8", 80, 43, 5, 8, 8, 4, 10.24, 8.04, 0.307, &k706Channel2016},
    {"10", 100, 48, 5.3, 8.5, 8.5, 4.2, 12.74, 10, 0.365, &k706Channel2016},
    {"12", 120, 53, 5.5, 9, 9, 4.5, 15.36, 12.1, 0.423, &k706Channel2016OneCopy},
    {"12.6", 126, 53, 5.5, 9, 9, 4.5, 15.69, 12.3, 0.435, &k706Channel2016},
    {"14a", 140, 58, 6, 9.5, 9.5, 4.8, 18.51, 14.5, 0.48, &k706Channel2016},
    {"14b", 140, 60, 8, 9.5, 9.5, 4.8, 21.31, 16.7, 0.484, &k706Channel2016},
    {"16a", 160, 63, 6.5, 10, 10, 5, 21.95, 17.2, 0.538, &k706Channel2016},
    {"16b", 160, 65, 8.5, 10, 10, 5, 25.15, 19.8, 0.542, &k706Channel2016},
    {"18a", 180, 68, 7, 10.5, 10.5, 5.2, 25.69, 20.2, 0.596, &k706Channel2016},
    {"18b", 180, 70, 9, 10.5, 10.5, 5.2, 29.29, 23, 0.6, &k706Channel2016},
    {"20a", 200, 73, 7, 11, 11, 5.5, 28.83, 22.6, 0.654, &k706Channel2016},
    {"20b", 200, 75, 9, 11, 11, 5.5, 32.83, 25.8, 0.658, &k706Channel2016},
    {"22a", 220, 77, 7, 11.5, 11.5, 5.8, 31.83, 25, 0.709, &k706Channel2016},
    {"22b", 220, 79, 9, 11.5, 11.5, 5.8, 36.23, 28.5, 0.713, &k706Channel2016OneCopy},
    {"24a", 240, 78, 7, 12, 12, 6, 34.21, 26.9, 0.752, &k706Channel2016OneCopy},
    {"24b", 240, 80, 9, 12, 12, 6, 39.01, 30.6, 0.756, &k706Channel2016OneCopy},
    {"24c", 240, 82, 11, 12, 12, 6, 43.81, 34.4, 0.76, &k706Channel2016OneCopy},
    {"25a", 250, 78, 7, 12, 12, 6, 34.91, 27.4, 0.772, &k706Channel25a},
    {"25b", 250, 80, 9, 12, 12, 6, 39.91, 31.3, 0.776, &k706Channel2016},
    {"25c", 250, 82, 11, 12, 12, 6, 44.91, 35.3, 0.78, &k706Channel2016OneCopy},
    {"27a", 270, 82, 7.5, 12.5, 12.5, 6.2, 39.27, 30.8, 0.826, &k706Channel2016OneCopy},
    {"27b", 270, 84, 9.5, 12.5, 12.5, 6.2, 44.67, 35.1, 0.83, &k706Channel2016OneCopy},
    {"27c", 270, 86, 11.5, 12.5, 12.5, 6.2, 50.07, 39.3, 0.834, &k706Channel2016OneCopy},
    {"28a", 280, 82, 7.5, 12.5, 12.5, 6.2, 40.02, 31.4, 0.846, &k706Channel2016OneCopy},
    {"28b", 280, 84, 9.5, 12.5, 12.5, 6.2, 45.62, 35.8, 0.85, &k706Channel2016OneCopy},
    {"28c", 280, 86, 11.5, 12.5, 12.5, 6.2, 51.22, 40.2, 0.854, &k706Channel2016OneCopy},
    {"30a", 300, 85, 7.5, 13.5, 13.5, 6.8, 43.89, 34.5, 0.897, &k706Channel2016OneCopy},
    {"30b", 300, 87, 9.5, 13.5, 13.5, 6.8, 49.89, 39.2, 0.901, &k706Channel2016OneCopy},
    {"30c", 300, 89, 11.5, 13.5, 13.5, 6.8, 55.89, 43.9, 0.905, &k706Channel2016OneCopy},
    {"32a", 320, 88, 8, 14, 14, 7, 48.5, 38.1, 0.947, &k706Channel2016OneCopy},
    {"32b", 320, 90, 10, 14, 14, 7, 54.9, 43.1, 0.951, &k706Channel2016OneCopy},
    {"32c", 320, 92, 12, 14, 14, 7, 61.3, 48.1, 0.955, &k706Channel2016OneCopy},
    {"36a", 360, 96, 9, 16, 16, 8, 60.89, 47.8, 1.053, &k706Channel2016OneCopy},
    {"36b", 360, 98, 11, 16, 16, 8, 68.09, 53.5, 1.057, &k706Channel2016OneCopy},
    {"36c", 360, 100, 13, 16, 16, 8, 75.29, 59.1, 1.061, &k706Channel2016OneCopy},
    {"40a", 400, 100, 10.5, 18, 18, 9, 75.04, 58.9, 1.144, &k706Channel2016OneCopy},
    {"40b", 400, 102, 12.5, 18, 18, 9, 83.04, 65.2, 1.148, &k706Channel2016OneCopy},
    {"40c", 400, 104, 14.5, 18, 18, 9, 91.04, 71.5, 1.152, &k706Channel2016OneCopy},
}};

inline constexpr std::array<EqualAngleRow, 144> kEqualAngleRows{{
    {20, 3, 3.5, 1.132, 0.889, 0.078, &k706Angle2016OneCopy},
    {20, 4, 3.5, 1.459, 1.15, 0.077, &k706Angle2016OneCopy},
    {25, 3, 3.5, 1.432, 1.12, 0.098, &k706Angle2016OneCopy},
    {25, 4, 3.5, 1.859, 1.46, 0.097, &k706Angle2016OneCopy},
    {30, 3, 4.5, 1.749, 1.37, 0.117, &k706Angle2016OneCopy},
    {30, 4, 4.5, 2.276, 1.79, 0.117, &k706Angle2016OneCopy},
    {36, 3, 4.5, 2.109, 1.66, 0.141, &k706Angle2016OneCopy},
    {36, 4, 4.5, 2.756, 2.16, 0.141, &k706Angle2016OneCopy},
    {36, 5, 4.5, 3.382, 2.65, 0.141, &k706Angle2016OneCopy},
    {40, 3, 5, 2.359, 1.85, 0.157, &k706Angle2016OneCopy},
    {40, 4, 5, 3.086, 2.42, 0.157, &k706Angle2016},
    {40, 5, 5, 3.792, 2.98, 0.156, &k706Angle2016OneCopy},
    {45, 3, 5, 2.659, 2.09, 0.177, &k706Angle2016OneCopy},
    {45, 4, 5, 3.486, 2.74, 0.177, &k706Angle2016OneCopy},
    {45, 5, 5, 4.292, 3.37, 0.176, &k706Angle2016OneCopy},
    {45, 6, 5, 5.077, 3.99, 0.176, &k706Angle2016OneCopy},
    {50, 3, 5.5, 2.971, 2.33, 0.197, &k706Angle2016OneCopy},
    {50, 4, 5.5, 3.897, 3.06, 0.197, &k706Angle2016},
    {50, 5, 5.5, 4.803, 3.77, 0.196, &k706Angle2016},
    {50, 6, 5.5, 5.688, 4.46, 0.196, &k706Angle2016OneCopy},
    {56, 3, 6, 3.343, 2.62, 0.221, &k706Angle2016OneCopy},
    {56, 4, 6, 4.39, 3.45, 0.22, &k706Angle2016OneCopy},
    {56, 5, 6, 5.415, 4.25, 0.22, &k706Angle2016OneCopy},
    {56, 6, 6, 6.42, 5.04, 0.22, &k706Angle2016OneCopy},
    {56, 7, 6, 7.404, 5.81, 0.219, &k706Angle2016OneCopy},
    {56, 8, 6, 8.367, 6.57, 0.219, &k706Angle2016OneCopy},
    {60, 5, 6.5, 5.829, 4.58, 0.236, &k706Angle2016OneCopy},
    {60, 6, 6.5, 6.914, 5.43, 0.235, &k706Angle2016OneCopy},
    {60, 7, 6.5, 7.977, 6.26, 0.235, &k706Angle2016OneCopy},
    {60, 8, 6.5, 9.02, 7.08, 0.235, &k706Angle2016OneCopy},
    {63, 4, 7, 4.978, 3.91, 0.248, &k706Angle2016OneCopy},
    {63, 5, 7, 6.143, 4.82, 0.248, &k706Angle2016},
    {63, 6, 7, 7.288, 5.72, 0.247, &k706Angle2016},
    {63, 7, 7, 8.412, 6.6, 0.247, &k706Angle2016OneCopy},
    {63, 8, 7, 9.515, 7.47, 0.247, &k706Angle2016OneCopy},
    {63, 10, 7, 11.66, 9.15, 0.246, &k706Angle2016OneCopy},
    {70, 4, 8, 5.57, 4.37, 0.275, &k706Angle2016OneCopy},
    {70, 5, 8, 6.876, 5.4, 0.275, &k706Angle2016OneCopy},
    {70, 6, 8, 8.16, 6.41, 0.275, &k706Angle2016},
    {70, 7, 8, 9.424, 7.4, 0.275, &k706Angle2016},
    {70, 8, 8, 10.67, 8.37, 0.274, &k706Angle2016OneCopy},
    {75, 5, 9, 7.412, 5.82, 0.295, &k706Angle2016OneCopy},
    {75, 6, 9, 8.797, 6.91, 0.294, &k706Angle2016},
    {75, 7, 9, 10.16, 7.98, 0.294, &k706Angle2016OneCopy},
    {75, 8, 9, 11.5, 9.03, 0.294, &k706Angle2016},
    {75, 9, 9, 12.83, 10.1, 0.294, &k706Angle2016OneCopy},
    {75, 10, 9, 14.13, 11.1, 0.293, &k706Angle2016OneCopy},
    {80, 5, 9, 7.912, 6.21, 0.315, &k706Angle2016OneCopy},
    {80, 6, 9, 9.397, 7.38, 0.314, &k706Angle2016},
    {80, 7, 9, 10.86, 8.53, 0.314, &k706Angle2016OneCopy},
    {80, 8, 9, 12.3, 9.66, 0.314, &k706Angle2016},
    {80, 9, 9, 13.73, 10.8, 0.314, &k706Angle2016OneCopy},
    {80, 10, 9, 15.13, 11.9, 0.313, &k706Angle2016OneCopy},
    {90, 6, 10, 10.64, 8.35, 0.354, &k706Angle2016},
    {90, 7, 10, 12.3, 9.66, 0.354, &k706Angle2016OneCopy},
    {90, 8, 10, 13.94, 10.9, 0.353, &k706Angle2016},
    {90, 9, 10, 15.57, 12.2, 0.353, &k706Angle2016OneCopy},
    {90, 10, 10, 17.17, 13.5, 0.353, &k706Angle2016OneCopy},
    {90, 12, 10, 20.31, 15.9, 0.352, &k706Angle2016OneCopy},
    {100, 6, 12, 11.93, 9.37, 0.393, &k706Angle2016OneCopy},
    {100, 7, 12, 13.8, 10.8, 0.393, &k706Angle2016OneCopy},
    {100, 8, 12, 15.64, 12.3, 0.393, &k706Angle2016},
    {100, 9, 12, 17.46, 13.7, 0.392, &k706Angle2016OneCopy},
    {100, 10, 12, 19.26, 15.1, 0.392, &k706Angle2016},
    {100, 12, 12, 22.8, 17.9, 0.391, &k706Angle2016OneCopy},
    {100, 14, 12, 26.26, 20.6, 0.391, &k706Angle2016OneCopy},
    {100, 16, 12, 29.63, 23.3, 0.39, &k706Angle2016OneCopy},
    {110, 7, 12, 15.2, 11.9, 0.433, &k706Angle2016OneCopy},
    {110, 8, 12, 17.24, 13.5, 0.433, &k706Angle2016OneCopy},
    {110, 10, 12, 21.26, 16.7, 0.432, &k706Angle2016OneCopy},
    {110, 12, 12, 25.2, 19.8, 0.431, &k706Angle2016OneCopy},
    {110, 14, 12, 29.06, 22.8, 0.431, &k706Angle2016OneCopy},
    {125, 8, 14, 19.75, 15.5, 0.492, &k706Angle2016OneCopy},
    {125, 10, 14, 24.37, 19.1, 0.491, &k706Angle2016OneCopy},
    {125, 12, 14, 28.91, 22.7, 0.491, &k706Angle2016OneCopy},
    {125, 14, 14, 33.37, 26.2, 0.49, &k706Angle2016OneCopy},
    {125, 16, 14, 37.74, 29.6, 0.489, &k706Angle2016OneCopy},
    {140, 10, 14, 27.37, 21.5, 0.551, &k706Angle2016OneCopy},
    {140, 12, 14, 32.51, 25.5, 0.551, &k706Angle2016OneCopy},
    {140, 14, 14, 37.57, 29.5, 0.55, &k706Angle2016OneCopy},
    {140, 16, 14, 42.54, 33.4, 0.549, &k706Angle2016OneCopy},
    {150, 8, 14, 23.75, 18.6, 0.592, &k706Angle2016OneCopy},
    {150, 10, 14, 29.37, 23.1, 0.591, &k706Angle2016OneCopy},
    {150, 12, 14, 34.91, 27.4, 0.591, &k706Angle2016OneCopy},
    {150, 14, 14, 40.37, 31.7, 0.59, &k706Angle2016OneCopy},
    {150, 15, 14, 43.06, 33.8, 0.59, &k706Angle2016OneCopy},
    {150, 16, 14, 45.74, 35.9, 0.589, &k706Angle2016OneCopy},
    {160, 10, 16, 31.5, 24.7, 0.63, &k706Angle2016OneCopy},
    {160, 12, 16, 37.44, 29.4, 0.63, &k706Angle2016OneCopy},
    {160, 14, 16, 43.3, 34, 0.629, &k706Angle2016OneCopy},
    {160, 16, 16, 49.07, 38.5, 0.629, &k706Angle2016OneCopy},
    {180, 12, 16, 42.24, 33.2, 0.71, &k706Angle2016OneCopy},
    {180, 14, 16, 48.9, 38.4, 0.709, &k706Angle2016OneCopy},
    {180, 16, 16, 55.47, 43.5, 0.709, &k706Angle2016OneCopy},
    {180, 18, 16, 61.96, 48.6, 0.708, &k706Angle2016OneCopy},
    {200, 14, 18, 54.64, 42.9, 0.788, &k706Angle2016OneCopy},
    {200, 16, 18, 62.01, 48.7, 0.788, &k706Angle2016OneCopy},
    {200, 18, 18, 69.3, 54.4, 0.787, &k706Angle2016OneCopy},
    {200, 20, 18, 76.51, 60.1, 0.787, &k706Angle2016OneCopy},
    {200, 24, 18, 90.66, 71.2, 0.785, &k706Angle2016OneCopy},
    {220, 16, 21, 68.67, 53.9, 0.866, &k706Angle2016OneCopy},
    {220, 18, 21, 76.75, 60.3, 0.866, &k706Angle2016OneCopy},
    {220, 20, 21, 84.76, 66.5, 0.865, &k706Angle2016OneCopy},
    {220, 22, 21, 92.68, 72.8, 0.865, &k706Angle2016OneCopy},
    {220, 24, 21, 100.5, 78.9, 0.864, &k706Angle2016OneCopy},
    {220, 26, 21, 108.3, 85, 0.864, &k706Angle2016OneCopy},
    {250, 18, 24, 87.84, 69, 0.985, &k706Angle2016OneCopy},
    {250, 20, 24, 97.05, 76.2, 0.984, &k706Angle2016OneCopy},
    {250, 22, 24, 106.2, 83.3, 0.983, &k706Angle2016OneCopy},
    {250, 24, 24, 115.2, 90.4, 0.983, &k706Angle2016OneCopy},
    {250, 26, 24, 124.2, 97.5, 0.982, &k706Angle2016OneCopy},
    {250, 28, 24, 133, 104, 0.982, &k706Angle2016OneCopy},
    {250, 30, 24, 141.8, 111, 0.981, &k706Angle2016OneCopy},
    {250, 32, 24, 150.5, 118, 0.981, &k706Angle2016OneCopy},
    {250, 35, 24, 163.4, 128, 0.98, &k706Angle2016OneCopy},
    {280, 20, 26, 109.3, 85.8, 1.103, &k706Angle2026},
    {280, 22, 26, 119.6, 93.9, 1.103, &k706Angle2026},
    {280, 24, 26, 129.8, 102, 1.102, &k706Angle2026},
    {280, 26, 26, 140, 110, 1.101, &k706Angle2026},
    {280, 28, 26, 150, 118, 1.101, &k706Angle2026},
    {280, 30, 26, 160, 126, 1.1, &k706Angle2026},
    {280, 32, 26, 169.9, 133, 1.1, &k706Angle2026},
    {280, 35, 26, 184.6, 145, 1.099, &k706Angle2026},
    {300, 20, 28, 117.5, 92.2, 1.182, &k706Angle2026},
    {300, 22, 28, 128.6, 101, 1.182, &k706Angle2026},
    {300, 24, 28, 139.6, 110, 1.181, &k706Angle2026},
    {300, 26, 28, 150.6, 118, 1.181, &k706Angle2026},
    {300, 28, 28, 161.5, 127, 1.18, &k706Angle2026},
    {300, 30, 28, 172.3, 135, 1.179, &k706Angle2026},
    {300, 32, 28, 183, 144, 1.179, &k706Angle2026},
    {300, 35, 28, 198.8, 156, 1.178, &k706Angle2026},
    {320, 22, 28, 137.4, 108, 1.262, &k706Angle2026},
    {320, 24, 28, 149.2, 117, 1.261, &k706Angle2026},
    {320, 26, 28, 161, 126, 1.261, &k706Angle2026},
    {320, 28, 28, 172.7, 136, 1.26, &k706Angle2026},
    {320, 30, 28, 184.3, 145, 1.259, &k706Angle2026},
    {320, 32, 28, 195.8, 154, 1.259, &k706Angle2026},
    {320, 35, 28, 212.8, 167, 1.258, &k706Angle2026},
    {360, 24, 30, 168.7, 132, 1.42, &k706Angle2026},
    {360, 26, 30, 182, 143, 1.42, &k706Angle2026},
    {360, 28, 30, 195.3, 153, 1.419, &k706Angle2026},
    {360, 30, 30, 208.5, 164, 1.419, &k706Angle2026},
    {360, 32, 30, 221.6, 174, 1.418, &k706Angle2026},
    {360, 35, 30, 241.1, 189, 1.417, &k706Angle2026},
}};

inline constexpr std::array<UnequalAngleRow, 71> kUnequalAngleRows{{
    {25, 16, 3, 3.5, 1.162, 0.912, 0.08, &k706Angle2016OneCopy},
    {25, 16, 4, 3.5, 1.499, 1.18, 0.079, &k706Angle2016OneCopy},
    {32, 20, 3, 3.5, 1.492, 1.17, 0.102, &k706Angle2016OneCopy},
    {32, 20, 4, 3.5, 1.939, 1.52, 0.101, &k706Angle2016OneCopy},
    {40, 25, 3, 4, 1.89, 1.48, 0.127, &k706Angle2016OneCopy},
    {40, 25, 4, 4, 2.467, 1.94, 0.127, &k706Angle2016OneCopy},
    {45, 28, 3, 5, 2.149, 1.69, 0.143, &k706Angle2016OneCopy},
    {45, 28, 4, 5, 2.806, 2.2, 0.143, &k706Angle2016OneCopy},
    {50, 32, 3, 5.5, 2.431, 1.91, 0.161, &k706Angle2016OneCopy},
    {50, 32, 4, 5.5, 3.177, 2.49, 0.16, &k706Angle2016OneCopy},
    {56, 36, 3, 6, 2.743, 2.15, 0.181, &k706Angle2016OneCopy},
    {56, 36, 4, 6, 3.59, 2.82, 0.18, &k706Angle2016OneCopy},
    {56, 36, 5, 6, 4.415, 3.47, 0.18, &k706Angle2016OneCopy},
    {63, 40, 4, 7, 4.058, 3.19, 0.202, &k706Angle2016OneCopy},
    {63, 40, 5, 7, 4.993, 3.92, 0.202, &k706Angle2016OneCopy},
    {63, 40, 6, 7, 5.908, 4.64, 0.201, &k706Angle2016},
    {63, 40, 7, 7, 6.802, 5.34, 0.201, &k706Angle2016OneCopy},
    {70, 45, 4, 7.5, 4.553, 3.57, 0.226, &k706Angle2016OneCopy},
    {70, 45, 5, 7.5, 5.609, 4.4, 0.225, &k706Angle2016OneCopy},
    {70, 45, 6, 7.5, 6.644, 5.22, 0.225, &k706Angle2016OneCopy},
    {70, 45, 7, 7.5, 7.658, 6.01, 0.225, &k706Angle2016OneCopy},
    {75, 50, 5, 8, 6.126, 4.81, 0.245, &k706Angle2016OneCopy},
    {75, 50, 6, 8, 7.26, 5.7, 0.245, &k706Angle2016},
    {75, 50, 8, 8, 9.467, 7.43, 0.244, &k706Angle2016OneCopy},
    {75, 50, 10, 8, 11.59, 9.1, 0.244, &k706Angle2016OneCopy},
    {80, 50, 5, 8, 6.376, 5, 0.255, &k706Angle2016OneCopy},
    {80, 50, 6, 8, 7.56, 5.93, 0.255, &k706Angle2016},
    {80, 50, 7, 8, 8.724, 6.85, 0.255, &k706Angle2016OneCopy},
    {80, 50, 8, 8, 9.867, 7.75, 0.254, &k706Angle2016OneCopy},
    {90, 56, 5, 9, 7.212, 5.66, 0.287, &k706Angle2016OneCopy},
    {90, 56, 6, 9, 8.557, 6.72, 0.286, &k706Angle2016OneCopy},
    {90, 56, 7, 9, 9.881, 7.76, 0.286, &k706Angle2016OneCopy},
    {90, 56, 8, 9, 11.18, 8.78, 0.286, &k706Angle2016OneCopy},
    {100, 63, 6, 10, 9.618, 7.55, 0.32, &k706Angle2016OneCopy},
    {100, 63, 7, 10, 11.11, 8.72, 0.32, &k706Angle2016OneCopy},
    {100, 63, 8, 10, 12.58, 9.88, 0.319, &k706Angle2016},
    {100, 63, 10, 10, 15.47, 12.1, 0.319, &k706Angle2016OneCopy},
    {100, 80, 6, 10, 10.64, 8.35, 0.354, &k706Angle2016OneCopy},
    {100, 80, 7, 10, 12.3, 9.66, 0.354, &k706Angle2016OneCopy},
    {100, 80, 8, 10, 13.94, 10.9, 0.353, &k706Angle2016},
    {100, 80, 10, 10, 17.17, 13.5, 0.353, &k706Angle2016OneCopy},
    {110, 70, 6, 10, 10.64, 8.35, 0.354, &k706Angle2016OneCopy},
    {110, 70, 7, 10, 12.3, 9.66, 0.354, &k706Angle2016OneCopy},
    {110, 70, 8, 10, 13.94, 10.9, 0.353, &k706Angle2016OneCopy},
    {110, 70, 10, 10, 17.17, 13.5, 0.353, &k706Angle2016OneCopy},
    {125, 80, 7, 11, 14.1, 11.1, 0.403, &k706Angle2016OneCopy},
    {125, 80, 8, 11, 15.99, 12.6, 0.403, &k706Angle2016OneCopy},
    {125, 80, 10, 11, 19.71, 15.5, 0.402, &k706Angle2016OneCopy},
    {125, 80, 12, 11, 23.35, 18.3, 0.402, &k706Angle2016OneCopy},
    {140, 90, 8, 12, 18.04, 14.2, 0.453, &k706Angle2016OneCopy},
    {140, 90, 10, 12, 22.26, 17.5, 0.452, &k706Angle2016OneCopy},
    {140, 90, 12, 12, 26.4, 20.7, 0.451, &k706Angle2016OneCopy},
    {140, 90, 14, 12, 30.46, 23.9, 0.451, &k706Angle2016OneCopy},
    {150, 90, 8, 12, 18.84, 14.8, 0.473, &k706Angle2016OneCopy},
    {150, 90, 10, 12, 23.26, 18.3, 0.472, &k706Angle2016OneCopy},
    {150, 90, 12, 12, 27.6, 21.7, 0.471, &k706Angle2016OneCopy},
    {150, 90, 14, 12, 31.86, 25, 0.471, &k706Angle2016OneCopy},
    {150, 90, 15, 12, 33.95, 26.7, 0.471, &k706Angle150x90x15},
    {150, 90, 16, 12, 36.03, 28.3, 0.47, &k706Angle2016OneCopy},
    {160, 100, 10, 13, 25.32, 19.9, 0.512, &k706Angle2016OneCopy},
    {160, 100, 12, 13, 30.05, 23.6, 0.511, &k706Angle2016OneCopy},
    {160, 100, 14, 13, 34.71, 27.2, 0.51, &k706Angle2016OneCopy},
    {160, 100, 16, 13, 39.28, 30.8, 0.51, &k706Angle2016OneCopy},
    {180, 110, 10, 14, 28.37, 22.3, 0.571, &k706Angle2016OneCopy},
    {180, 110, 12, 14, 33.71, 26.5, 0.571, &k706Angle2016OneCopy},
    {180, 110, 14, 14, 38.97, 30.6, 0.57, &k706Angle2016OneCopy},
    {180, 110, 16, 14, 44.14, 34.6, 0.569, &k706Angle2016OneCopy},
    {200, 125, 12, 14, 37.91, 29.8, 0.641, &k706Angle2016OneCopy},
    {200, 125, 14, 14, 43.87, 34.4, 0.64, &k706Angle2016OneCopy},
    {200, 125, 16, 14, 49.74, 39, 0.639, &k706Angle2016OneCopy},
    {200, 125, 18, 14, 55.53, 43.6, 0.639, &k706Angle2016OneCopy},
}};

// Not yet offered by quick entry.
inline constexpr std::array<ParallelChannelRow, 38> kParallelChannelRows{{
    {"8", 80, 43, 5, 8, 8, 10.35, 8.13, 0.315, &k706Parallel2026},
    {"10", 100, 48, 5.3, 8.5, 8.5, 12.87, 10.1, 0.374, &k706Parallel2026},
    {"12", 120, 53, 5.5, 9, 9, 15.5, 12.2, 0.433, &k706Parallel2026},
    {"12.6", 126, 53, 5.5, 9, 9, 15.83, 12.4, 0.445, &k706Parallel2026},
    {"14a", 140, 58, 6, 9.5, 9.5, 18.67, 14.7, 0.492, &k706Parallel2026},
    {"14b", 140, 60, 8, 9.5, 9.5, 21.47, 16.9, 0.496, &k706Parallel2026},
    {"16a", 160, 63, 6.5, 10, 10, 22.13, 17.4, 0.55, &k706Parallel2026},
    {"16b", 160, 65, 8.5, 10, 10, 25.33, 19.9, 0.554, &k706Parallel2026},
    {"18a", 180, 68, 7, 10.5, 10.5, 25.88, 20.3, 0.609, &k706Parallel2026},
    {"18b", 180, 70, 9, 10.5, 10.5, 29.48, 23.1, 0.613, &k706Parallel2026},
    {"20a", 200, 73, 7, 11, 11, 29.04, 22.8, 0.669, &k706Parallel2026},
    {"20b", 200, 75, 9, 11, 11, 33.04, 25.9, 0.673, &k706Parallel2026},
    {"22a", 220, 77, 7, 11.5, 11.5, 32.07, 25.2, 0.724, &k706Parallel2026},
    {"22b", 220, 79, 9, 11.5, 11.5, 36.47, 28.6, 0.728, &k706Parallel2026},
    {"24a", 240, 78, 7, 12, 12, 34.46, 27, 0.768, &k706Parallel2026},
    {"24b", 240, 80, 9, 12, 12, 39.26, 30.8, 0.772, &k706Parallel2026},
    {"24c", 240, 82, 11, 12, 12, 44.06, 34.6, 0.776, &k706Parallel2026},
    {"25a", 250, 78, 7, 12, 12, 35.16, 27.6, 0.788, &k706Parallel2026},
    {"25b", 250, 80, 9, 12, 12, 40.16, 31.5, 0.792, &k706Parallel2026},
    {"25c", 250, 82, 11, 12, 12, 45.16, 35.4, 0.796, &k706Parallel2026},
    {"27a", 270, 82, 7.5, 12.5, 12.5, 39.55, 31, 0.842, &k706Parallel2026},
    {"27b", 270, 84, 9.5, 12.5, 12.5, 44.95, 35.3, 0.846, &k706Parallel2026},
    {"27c", 270, 86, 11.5, 12.5, 12.5, 50.35, 39.5, 0.85, &k706Parallel2026},
    {"28a", 280, 82, 7.5, 12.5, 12.5, 40.3, 31.6, 0.862, &k706Parallel2026},
    {"28b", 280, 84, 9.5, 12.5, 12.5, 45.9, 36, 0.866, &k706Parallel2026},
    {"28c", 280, 86, 11.5, 12.5, 12.5, 51.5, 40.4, 0.87, &k706Parallel2026},
    {"30a", 300, 85, 7.5, 13.5, 13.5, 44.21, 34.7, 0.913, &k706Parallel2026},
    {"30b", 300, 87, 9.5, 13.5, 13.5, 50.21, 39.4, 0.917, &k706Parallel2026},
    {"30c", 300, 89, 11.5, 13.5, 13.5, 56.21, 44.1, 0.921, &k706Parallel2026},
    {"32a", 320, 88, 8, 14, 14, 48.84, 38.3, 0.964, &k706Parallel2026},
    {"32b", 320, 90, 10, 14, 14, 55.24, 43.4, 0.968, &k706Parallel2026},
    {"32c", 320, 92, 12, 14, 14, 61.64, 48.4, 0.972, &k706Parallel2026},
    {"36a", 360, 96, 9, 16, 16, 61.34, 48.2, 1.072, &k706Parallel2026},
    {"36b", 360, 98, 11, 16, 16, 68.54, 53.8, 1.076, &k706Parallel2026},
    {"36c", 360, 100, 13, 16, 16, 75.74, 59.5, 1.08, &k706Parallel2026},
    {"40a", 400, 100, 10.5, 18, 18, 75.61, 59.4, 1.163, &k706Parallel2026},
    {"40b", 400, 102, 12.5, 18, 18, 83.61, 65.6, 1.167, &k706Parallel2026},
    {"40c", 400, 104, 14.5, 18, 18, 91.61, 71.9, 1.171, &k706Parallel2026},
}};

// clang-format on
}  // namespace tolvara::sections
