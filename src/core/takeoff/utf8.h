// UTF-8 checks shared by the reader and the writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvara::takeoff {

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF included), or npos.
std::size_t InvalidUtf8At(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Code points in a well-formed text.
std::size_t CodePoints(std::string_view text);

}  // namespace tolvara::takeoff
