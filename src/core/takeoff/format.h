// How the list's figures are written: for people (thousands separators) in the
// window's table and totals line, and plain for files that spreadsheets read.
// None of them ever writes "inf", "nan" or "-0.000": a value that rounds to zero
// loses its sign, a non-finite one is written as the nearest finite value.
#pragma once

#include "core/takeoff/list.h"

#include <string>

namespace tolvara::takeoff {

// kg, 3 decimals: "12,345.678"
std::string FormatKg(double kg);
// A weight in kg shown in tonnes, 3 decimals: 12345.678 → "12.346"
std::string FormatTonnes(double kg);
// 元, 2 decimals: "67,890.12"
std::string FormatYuan(double yuan);
// Pieces, lengths: at most 15 significant digits, no trailing zeros, never an
// exponent: "1,234.5", "10"
std::string FormatCount(double value);

// "共 N 项，M 件，总重 12,345.678 kg（12.346 t），金额 ¥ 67,890.12，表面积 123.456 m²",
// then "（K 项面积未知）" where rows lack their surface and "，涂装 ¥ 1,234.56" where
// rows are painted.
std::string TotalsLine(const Totals& totals);

// The same without thousands separators: "12345.678", "1234.5".
std::string PlainKg(double kg);
std::string PlainTonnes(double kg);
std::string PlainYuan(double yuan);
std::string PlainCount(double value);

}  // namespace tolvara::takeoff
