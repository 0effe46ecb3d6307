// Where a catalogue row's figures come from. Every row points at one Source: either the
// public copy of the standard its figures were checked against, or the formula that
// computed them. The label is what the row's 标准 column shows.
#pragma once

#include <string_view>

namespace tolvara::sections {

enum class Basis : unsigned char {
    Published,  // the figures are as a named public copy of the standard prints them
    Computed,   // no copy shows the row: its figures come from the named formula
};

struct Source {
    std::string_view standard;  // "GB/T 11263-2024", or "按 GB/T 6728-2025 公式" for a computed row
    Basis basis;
    std::string_view reference;  // the copy (repository and file, or page) or the formula
};

}  // namespace tolvara::sections
