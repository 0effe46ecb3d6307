// Unit weight of a lipped C-section from its four dimensions.
#pragma once

#include <optional>

namespace tolvara {

// kg per metre of a C-section of height h, flange width b, lip c and thickness t
// in mm: area = (h + 2 × b + 2 × c) × t − 4 × t × t, then area × 1000 × 7850 ÷ 10^9,
// in double and not rounded. Nothing when a dimension reads below 0, when the bends
// take more than the developed length (area below 0), or when the arithmetic leaves
// the double range.
std::optional<double> CSectionUnitWeight(double h, double b, double c, double t);

}  // namespace tolvara
