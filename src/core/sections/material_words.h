// The words a drawing uses for a material, read against a list's material table:
// its own names (blanks inside them optional, ASCII without case) and the usual
// short forms of the default names (Q235B, 304, SS316L, T2 ...).
#pragma once

#include "core/text/utf8.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

// The default table's name that a short form stands for ("Q345B" → 碳钢), if any.
std::optional<std::string_view> ShortFormOf(std::string_view word);

struct MaterialWord {
    std::string_view name;  // the table's name
    std::size_t end;        // index of the character after the word
};

// The material named by the characters (folded) from `at`: the longest name of the
// table that stands there as a whole word, else a short form of a name the table
// has; nothing when neither does.
std::optional<MaterialWord> MaterialAt(const std::vector<text::CodePoint>& chars, std::size_t at,
                                       std::span<const std::string_view> names);

// The material the whole of text names, as MaterialAt reads it; nothing when it names none.
std::optional<std::string_view> MaterialNamed(std::string_view text, std::span<const std::string_view> names);

}  // namespace tolvara::sections
