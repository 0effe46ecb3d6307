// How figures are written: for people (thousands separators) in windows, papers
// and the command line, and plain for files that spreadsheets read. None of them
// ever writes "inf", "nan" or "-0.000": a value that rounds to zero loses its sign,
// a non-finite one is written as the nearest finite value.
#pragma once

#include <string>

namespace tolvara::text {

// kg, 3 decimals: "12,345.678"
std::string FormatKg(double kg);
// A weight in kg shown in tonnes, 3 decimals: 12345.678 → "12.346"
std::string FormatTonnes(double kg);
// 元, 2 decimals: "67,890.12"
std::string FormatYuan(double yuan);
// Pieces, lengths: at most 15 significant digits, no trailing zeros, never an
// exponent: "1,234.5", "10"
std::string FormatCount(double value);

// The same without thousands separators: "12345.678", "1234.5".
std::string PlainKg(double kg);
std::string PlainTonnes(double kg);
std::string PlainYuan(double yuan);
std::string PlainCount(double value);

// Thousands separators put into a plain number: "1234567.5" → "1,234,567.5".
std::string Grouped(std::string plain);

}  // namespace tolvara::text
