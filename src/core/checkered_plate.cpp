#include "core/checkered_plate.h"

#include "core/number.h"

namespace tolvara {

bool IsCheckeredPattern(std::string_view text) {
    for (std::string_view pattern : kCheckeredPatterns) {
        if (text == pattern) return true;
    }
    return false;
}

double CheckeredAreaWeight(std::string_view pattern, std::string_view thickness) {
    for (std::size_t p = 0; p < kCheckeredPatterns.size(); ++p) {
        if (pattern != kCheckeredPatterns[p]) continue;
        for (const CheckeredRow& row : kCheckeredRows) {
            if (thickness == row.thickness) return row.weight[p];
        }
    }
    return 0;
}

double CheckeredMetreWeight(double areaWeight, double widthMm) {
    // <= also catches -0, which would otherwise come out as a negative zero.
    if (areaWeight <= 0 || widthMm <= 0) return 0;
    const auto product = Checked(areaWeight * widthMm);
    if (!product) return 0;
    return Checked(*product / 1000).value_or(0);
}

}  // namespace tolvara
