#include "core/h_section.h"

namespace tolvara {

std::vector<std::string_view> HSectionsOfModel(std::string_view model) {
    return catalogue::Select(kHSectionRows, [&](const auto& row) { return model == row.model; }, &HSectionRow::section);
}

const HSectionRow* FindHSection(std::string_view section) {
    return catalogue::Find(kHSectionRows, [&](const auto& row) { return section == row.section; });
}

}  // namespace tolvara
