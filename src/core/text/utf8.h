// UTF-8 for the whole core: checking, repairing, counting, decoding and encoding.
// Every text the program keeps is UTF-8; these are the only places that take its
// bytes apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::text {

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points above U+10FFFF included), or npos.
std::size_t InvalidUtf8At(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Code points in a well-formed text.
std::size_t CodePoints(std::string_view text);

// One character of a text, with the offset of its first byte.
struct CodePoint {
    char32_t c;
    std::size_t offset;
};

// Every character of the text in order; a byte that starts no well-formed sequence
// stands for itself as U+FFFD.
std::vector<CodePoint> Decode(std::string_view text);

void AppendUtf8(std::string& out, char32_t c);
std::string ToUtf8(std::u32string_view text);

// At most `shown` characters of a well-formed text, with "…" where it was cut.
std::string Excerpt(std::string_view text, std::size_t shown);

}  // namespace tolvara::text
