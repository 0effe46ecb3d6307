#include "core/round_bar.h"

namespace tolvara {

double RoundBarWeight(std::string_view text) {
    for (const RoundBarRow& row : kRoundBarRows) {
        if (text == row.listText || text == row.key) return row.weight;
    }
    return 0;
}

}  // namespace tolvara
