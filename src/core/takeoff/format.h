// The list's totals line; the figures in it are written as everywhere
// (core/text/figures.h).
#pragma once

#include "core/takeoff/list.h"
#include "core/text/figures.h"

#include <string>

namespace tolvara::takeoff {

using text::FormatCount;
using text::FormatKg;
using text::FormatTonnes;
using text::FormatYuan;
using text::PlainCount;
using text::PlainKg;
using text::PlainTonnes;
using text::PlainYuan;

// "共 N 项，M 件，总重 12,345.678 kg（12.346 t），金额 ¥ 67,890.12，表面积 123.456 m²",
// then "（K 项面积未知）" where rows lack their surface and "，涂装 ¥ 1,234.56" where
// rows are painted.
std::string TotalsLine(const Totals& totals);

}  // namespace tolvara::takeoff
