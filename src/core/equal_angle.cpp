#include "core/equal_angle.h"

namespace tolvara {

std::vector<std::string_view> EqualAngleSizes(std::string_view modelText) {
    std::string_view model;
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (modelText == row.model || modelText == row.key) {
            model = row.model;
            break;
        }
    }
    std::vector<std::string_view> sizes;
    if (model.empty()) return sizes;
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (row.model == model) sizes.push_back(row.size);
    }
    return sizes;
}

double EqualAngleWeight(std::string_view size) {
    for (const EqualAngleRow& row : kEqualAngleRows) {
        if (size == row.size) return row.weight;
    }
    return 0;
}

}  // namespace tolvara
