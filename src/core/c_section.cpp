#include "core/c_section.h"

#include "core/number.h"

namespace tolvara {

std::optional<double> CSectionUnitWeight(double h, double b, double c, double t) {
    if (h < 0 || b < 0 || c < 0 || t < 0) return std::nullopt;
    // Every intermediate is checked: inf − inf would otherwise come out as nan.
    const auto developed = Checked(h + 2 * b + 2 * c);
    if (!developed) return std::nullopt;
    const auto strip = Checked(*developed * t);
    const auto bends = Checked(4 * t * t);
    if (!strip || !bends) return std::nullopt;
    const double area = *strip - *bends;
    if (area < 0) return std::nullopt;
    const auto mass = Checked(area * 1000 * 7850);
    if (!mass) return std::nullopt;
    return *mass / 1e9;
}

}  // namespace tolvara
