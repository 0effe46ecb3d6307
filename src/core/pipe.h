// Unit weight of a welded pipe from its outside diameter and wall thickness.
#pragma once

#include <optional>

namespace tolvara {

// kg per metre of a pipe of the given outside diameter and wall in mm: the ring
// area (D² − (D − 2t)²) × 3.14159265359 ÷ 4 × 1000 × 7850 ÷ 10^9, each operation
// in double and in this order, then kept to four decimals (× 10000, half to even,
// ÷ 10000). A value too large for that rounding to hold in 32 bits keeps all its
// decimals. Nothing for a pipe that cannot exist (a size below 0, a wall thicker
// than half the diameter) or whose arithmetic leaves the double range. A wall of
// exactly half the diameter is the solid bar.
std::optional<double> PipeUnitWeight(double diameter, double wall);

}  // namespace tolvara
