#include "core/pipe.h"

#include "core/number.h"

namespace tolvara {

namespace {
// Not the full double value of pi: the weights in use were worked out with this one.
constexpr double kPi = 3.14159265359;
}  // namespace

std::optional<double> PipeUnitWeight(double diameter, double wall) {
    if (diameter < 0 || wall < 0) return std::nullopt;
    const double bore = diameter - 2 * wall;
    // Squaring a negative bore would turn an impossible pipe into a plausible weight.
    if (bore < 0) return std::nullopt;

    const auto a = Checked(diameter * diameter);
    if (!a) return std::nullopt;
    const double b = bore * bore;  // bore ≤ diameter, so finite whenever a is
    double w = (*a - b) * kPi;
    w = w / 4;
    w = w * 1000;
    const auto mass = Checked(w * 7850);
    if (!mass) return std::nullopt;
    w = *mass / 1e9;

    // Too large for four decimals to matter; a skipped rounding keeps the exact value.
    if (const auto steps = RoundToInt32(w * 10000)) return *steps / 10000.0;
    return w;
}

}  // namespace tolvara
