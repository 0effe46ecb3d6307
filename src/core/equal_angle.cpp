#include "core/equal_angle.h"

namespace tolvara {

std::vector<std::string_view> EqualAngleSizes(std::string_view modelText) {
    const EqualAngleRow* first =
        catalogue::Find(kEqualAngleRows, [&](const auto& row) { return modelText == row.model || modelText == row.key; });
    if (!first) return {};
    return catalogue::Select(kEqualAngleRows, [&](const auto& row) { return row.model == first->model; },
                             &EqualAngleRow::size);
}

double EqualAngleWeight(std::string_view size) {
    const EqualAngleRow* row = catalogue::Find(kEqualAngleRows, [&](const auto& r) { return size == r.size; });
    return row ? row->weight : 0;
}

}  // namespace tolvara
