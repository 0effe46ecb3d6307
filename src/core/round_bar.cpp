#include "core/round_bar.h"

namespace tolvara {

double RoundBarWeight(std::string_view text) {
    const RoundBarRow* row =
        catalogue::Find(kRoundBarRows, [&](const auto& r) { return text == r.listText || text == r.key; });
    return row ? row->weight : 0;
}

}  // namespace tolvara
