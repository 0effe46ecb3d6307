#include "core/takeoff/format.h"

#include <string>

namespace tolvara::takeoff {

std::string TotalsLine(const Totals& totals) {
    std::string line = "共 " + text::Grouped(std::to_string(totals.items)) + " 项，" + FormatCount(totals.pieces) +
                       " 件，总重 " + FormatKg(totals.weight) + " kg（" + FormatTonnes(totals.weight) +
                       " t），金额 ¥ " + FormatYuan(totals.amount) + "，表面积 " + FormatKg(totals.surface) + " m²";
    if (totals.withoutSurface > 0)
        line += "（" + text::Grouped(std::to_string(totals.withoutSurface)) + " 项面积未知）";
    if (totals.coated) line += "，涂装 ¥ " + FormatYuan(totals.coating);
    return line;
}

}  // namespace tolvara::takeoff
