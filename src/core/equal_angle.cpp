#include "core/equal_angle.h"

namespace tolvara {

std::vector<std::string_view> EqualAngleSpecs(std::string_view modelText) {
    std::string_view model;
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (modelText == row.model || modelText == row.key) {
            model = row.model;
            break;
        }
    }
    std::vector<std::string_view> specs;
    if (model.empty()) return specs;
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (row.model == model) specs.push_back(row.specification);
    }
    return specs;
}

double EqualAngleWeight(std::string_view spec) {
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (spec == row.specification) return row.weight;
    }
    return 0;
}

}  // namespace tolvara
