// Checkered plate: weight per square metre by pattern and thickness.
#pragma once

#include "core/catalogue.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvara {

// The pattern list's entries, in order; also the column order of CheckeredRow::weight.
inline constexpr std::array<std::string_view, 3> kCheckeredPatterns{"扁豆形", "菱形", "圆豆形"};

struct CheckeredRow {
    std::string_view thickness;    // entry in the thickness list, blanks included
    std::array<double, 3> weight;  // kg/m², one per pattern
};

// One row per thickness, in list order; the same thicknesses serve every pattern.
inline constexpr std::array<CheckeredRow, 10> kCheckeredRows{{
    {" 2.5mm ", {21.3, 21.6, 21.1}},
    {" 3.0mm ", {24.4, 25.6, 24.3}},
    {" 3.5mm ", {28.4, 29.5, 28.3}},
    {" 4.0mm ", {32.4, 33.4, 32.3}},
    {" 4.5mm ", {36.4, 37.3, 36.2}},
    {" 5.0mm ", {40.5, 42.3, 40.2}},
    {" 5.5mm ", {44.3, 46.2, 44.1}},
    {" 6.0mm ", {48.4, 50.1, 48.1}},
    {" 7.0 mm ", {52.6, 59, 52.4}},
    {" 8.0mm ", {56.4, 66.8, 56.2}},
}};

// The thickness list's entries, in order.
inline constexpr auto kCheckeredThicknesses = catalogue::Values<kCheckeredRows, &CheckeredRow::thickness>();

bool IsCheckeredPattern(std::string_view text);

// kg/m² of the pattern and thickness named exactly by the texts; 0 when either
// names none.
double CheckeredAreaWeight(std::string_view pattern, std::string_view thickness);

// kg per metre of a plate widthMm wide: areaWeight × widthMm ÷ 1000, in that
// order. 0 for a width or weight below 0, or where the arithmetic leaves the
// double range, so no weight shown is negative or not finite.
double CheckeredMetreWeight(double areaWeight, double widthMm);

}  // namespace tolvara
