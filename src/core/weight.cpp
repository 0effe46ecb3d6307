#include "core/weight.h"

#include "core/number.h"

namespace tolvara {

std::optional<double> TotalWeight(double pieceLong, double pieceNum, double dWeight) {
    const auto both = Checked(pieceLong * pieceNum);
    if (!both) return std::nullopt;
    const auto mass = Checked(*both * dWeight);
    if (!mass) return std::nullopt;
    return Checked(*mass / 1000);
}

double RoundTotal(double zWeight) {
    if (zWeight > 1000) {
        if (const auto whole = RoundToInt32(zWeight)) return *whole;
    }
    return zWeight;
}

double PlateUnitWeight(double thick, double wide) {
    if (thick < 0 || wide < 0) return 0;
    const double w = ((wide * thick) * 1000) * 7850 / 1e9;
    return Checked(w).value_or(0);
}

}  // namespace tolvara
