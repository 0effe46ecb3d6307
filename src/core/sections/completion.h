// Completion of a typed size: the catalogue sizes that continue what is typed.
#pragma once

#include "core/sections/section.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

// Catalogue sizes that continue a typed prefix (the families' other words, full-width
// characters and separators read as in a line), in catalogue order, at most limit;
// of one family only when one is given.
std::vector<std::string> CompleteSpec(std::string_view prefix, std::size_t limit = 20,
                                      std::optional<Family> family = std::nullopt);

}  // namespace tolvara::sections
