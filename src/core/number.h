// Reading and writing numbers the way the windows show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvara {

// The leading number of a text: blanks, tabs and line feeds anywhere are skipped,
// then an optional sign, digits with at most one point and an optional exponent
// (E or e, optional sign, digits), or &H / &O followed by a hexadecimal or octal
// whole number. Reading stops at the first character that does not fit; no
// leading number gives 0. Never fails and never returns inf or nan: a magnitude
// beyond the double range reads as the largest finite double of that sign.
double TextToNumber(std::string_view text);

// At most 15 significant digits, shortest form: no trailing zeros, no trailing
// point, "-" before negatives, "0" for zero (also -0), "0.889" rather than ".889".
// Magnitudes of 1E+15 and up, or below 1E-04, take the exponent form "1.5E+20".
// A non-finite value (never produced by this program's arithmetic) writes as the
// nearest finite one, so no label can show "inf" or "nan".
std::string NumberToText(double value);

// Puts "0" before a caption that begins with "." (a caption with "-" is left alone).
std::string LeadingPoint(std::string caption);

// value rounded to a whole number, a half going to the even neighbour, when the
// result fits a 32-bit signed integer; nothing otherwise (nan included), so that
// the caller skips the step.
std::optional<std::int32_t> RoundToInt32(double value);

// a op b where the result is finite; nothing when the operation overflows, so
// the caller skips the step it belongs to.
std::optional<double> Checked(double result);

}  // namespace tolvara
