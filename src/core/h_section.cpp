#include "core/h_section.h"

namespace tolvara {

std::vector<std::string_view> HSectionsOfModel(std::string_view model) {
    std::vector<std::string_view> sections;
    for (const HSectionRow& row : kHSectionRows) {
        if (model == row.model) sections.push_back(row.section);
    }
    return sections;
}

const HSectionRow* FindHSection(std::string_view section) {
    for (const HSectionRow& row : kHSectionRows) {
        if (section == row.section) return &row;
    }
    return nullptr;
}

}  // namespace tolvara
