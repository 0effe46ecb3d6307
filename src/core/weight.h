// The weight calculation shared by every section family.
#pragma once

#include <optional>

namespace tolvara {

// Total in kilograms: (length mm × pieces) × unit weight kg/m ÷ 1000, three double
// operations in this order. Nothing when the arithmetic leaves the double range.
std::optional<double> TotalWeight(double pieceLong, double pieceNum, double dWeight);

// A total over 1000 kg is shown as a whole number (half to even); one that does
// not fit a 32-bit signed integer keeps its fraction.
double RoundTotal(double zWeight);

// Plate of the given thickness and width in mm, kg per metre of length:
// ((width × thickness) × 1000) × 7850 ÷ 10^9. A size that reads below 0, or whose
// arithmetic leaves the double range, has no weight: 0.
double PlateUnitWeight(double thick, double wide);

}  // namespace tolvara
