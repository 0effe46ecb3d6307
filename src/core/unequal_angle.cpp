#include "core/unequal_angle.h"

namespace tolvara {

std::vector<std::string_view> UnequalAngleSizes(std::string_view modelText) {
    return catalogue::Select(kUnequalAngleRows, [&](const auto& row) { return modelText == row.model; },
                             &UnequalAngleRow::size);
}

double UnequalAngleWeight(std::string_view size) {
    const UnequalAngleRow* row = catalogue::Find(kUnequalAngleRows, [&](const auto& r) { return size == r.size; });
    return row ? row->weight : 0;
}

}  // namespace tolvara
