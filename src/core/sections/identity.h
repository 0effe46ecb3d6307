// What a section is, apart from how it was written. The calculator writes an equal
// angle "等边角钢" "50*4", quick entry "热轧等边角钢" "L50*4", an older table weighs it
// 3.059 and today's 3.06: one identity. I20a and I20b, which share a height, are two.
// The list compares and groups its rows by identity; what a row shows stays its own.
#pragma once

#include "core/sections/family.h"

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvara::sections {

struct Section;

// The family and the numbers that fix the size (mm, in the order of Section::dims):
//   I-beam, channel   h, b, d, t as the table lists them
//   equal angle       b, d                unequal angle    B, b, d
//   hot-rolled H, tee h, b, t1, t2        welded H         h, b, tw, tf
//   square tube       a, t                rectangular tube h, b, t (h > b)
//   flat bar          width, thickness    plate            thickness, width (thinner first)
//   checkered plate   thickness, width    C-section        h, b, c, t
//   bars, rebar       the size            pipes            D, t
// and 0 past the family's count (FamilyInfo::idNumbers).
struct SectionId {
    Family family = Family::Plate;
    std::array<double, 4> dims{};
    // Rebar: its grade ("HRB400"), empty for a plain 钢筋. Checkered plate: its pattern
    // where it is not 菱形 ("扁豆形"). Empty for every other family.
    std::string word;

    bool operator==(const SectionId&) const = default;
    // Family, then the numbers, then the word. A strict weak ordering: no valid
    // identity holds a NaN.
    std::weak_ordering operator<=>(const SectionId& other) const {
        if (family != other.family)
            return family < other.family ? std::weak_ordering::less : std::weak_ordering::greater;
        for (std::size_t i = 0; i < dims.size(); ++i) {
            if (dims[i] < other.dims[i]) return std::weak_ordering::less;
            if (other.dims[i] < dims[i]) return std::weak_ordering::greater;
        }
        return word.compare(other.word) <=> 0;
    }
};

// The identity of a weighed section; nothing where its family and numbers name no
// section of today's catalogues and formulas.
std::optional<SectionId> IdentityOf(const Section& section);

// Today's section of that identity, as its catalogue lists it or its formula weighs
// it: kind, size text, standard, unit weight and faces. Nothing for numbers no table
// row has (a size of a newer table), out of their order, or not of the family's count.
std::optional<Section> SectionFor(const SectionId& id);

// One text per identity, for maps and files: "equal_angle:50*4", "rebar:20:HRB400",
// each number in the shortest form that reads back as the same double.
std::string KeyText(const SectionId& id);
// The identity a KeyText wrote; nothing for any other text.
std::optional<SectionId> FromKeyText(std::string_view text);

// How a list file names the family's word: "grade" for rebar, "pattern" for a
// checkered plate; empty for a family without one.
std::string_view WordKey(Family family);

}  // namespace tolvara::sections
