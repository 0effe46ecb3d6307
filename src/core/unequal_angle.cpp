#include "core/unequal_angle.h"

namespace tolvara {

std::vector<std::string_view> UnequalAngleSizes(std::string_view modelText) {
    std::vector<std::string_view> sizes;
    for (const UnequalAngleRow& row : kUnequalAngleRows) {
        if (modelText == row.model) sizes.push_back(row.size);
    }
    return sizes;
}

double UnequalAngleWeight(std::string_view size) {
    for (const UnequalAngleRow& row : kUnequalAngleRows) {
        if (size == row.size) return row.weight;
    }
    return 0;
}

}  // namespace tolvara
