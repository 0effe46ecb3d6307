// How sizes are spelled when typed: full-width characters, the many signs drawings
// use for a diameter or a tube, ×, x and * between numbers. A typed text is folded
// to one spelling before it is read or compared.
#pragma once

#include "core/text/utf8.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

inline constexpr char32_t kDiameter = U'Φ';
inline constexpr char32_t kTube = U'□';

// Full-width ASCII and the ideographic space become ASCII, every diameter sign Φ,
// 口 and ■ □, ∠ L, the dashes -, × *; separators between fields become a blank.
char32_t Fold(char32_t c);

// The characters of a text folded, each with the offset of its bytes in the text.
std::vector<text::CodePoint> FoldedChars(std::string_view text);
std::u32string Folded(std::string_view text);

constexpr char32_t Upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
constexpr bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool IsBlank(char32_t c) { return c == U' '; }
// Between the numbers of a size: 50*4, 50x4, 50X4 (× is folded to *).
constexpr bool IsTimes(char32_t c) { return c == U'*' || c == U'x' || c == U'X'; }

// Whether the characters from `at` begin with word, ASCII compared without case.
bool BeginsWith(const std::vector<text::CodePoint>& chars, std::size_t at, std::u32string_view word);

}  // namespace tolvara::sections
