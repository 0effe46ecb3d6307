#include "core/unequal_angle.h"

namespace tolvara {

std::vector<std::string_view> UnequalAngleSpecs(std::string_view modelText) {
    std::vector<std::string_view> specs;
    for (const UnequalAngleRow& row : kUnequalAngleRows) {
        if (modelText == row.model) specs.push_back(row.specification);
    }
    return specs;
}

double UnequalAngleWeight(std::string_view spec) {
    for (const UnequalAngleRow& row : kUnequalAngleRows) {
        if (spec == row.specification) return row.weight;
    }
    return 0;
}

}  // namespace tolvara
