// The coating systems of the benchmarks' lists: a default of three coats and a
// fire protection (system 1) that a third of the rows take.
#pragma once

#include "core/takeoff/list.h"

namespace tolvara::takeoff {

inline void PaintEveryRow(List& list) {
    list.coatings = {{"环氧体系",
                      {{"环氧富锌底漆", CoatKind::kPaint, 80, 70, 0, 0, 30, 40},
                       {"环氧云铁中间漆", CoatKind::kPaint, 100, 80, 0, 0, 25, 30},
                       {"聚氨酯面漆", CoatKind::kPaint, 60, 60, 0, 0, 25, 50}}},
                     {"防火", {{"厚型防火涂料", CoatKind::kFire, 0, 0, 20, 500, 10, 3}}}};
    list.default_coating = "环氧体系";
    for (std::size_t i = 0; i < list.items.size(); i += 3) list.items[i].coating = 1;
}

}  // namespace tolvara::takeoff
