// The section families as one table: each family's name, how its sizes begin when
// typed, how many numbers they have, how they are written, and how they are
// weighed. The parser, the completion, the weigher and the add dialog all read it.
#pragma once

#include "core/sections/section.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

// A size as typed, before a family weighs it.
struct TypedSize {
    std::u32string_view word;  // how it began, as the table spells it: "L", "HN", "-", "扁"
    std::string series;        // "HN" and the like, where the word names a series of hot-rolled H
    std::string grade;         // "HRB400" and the like for rebar; empty for 钢筋
    char suffix = '\0';        // a, b or c after the number of an I-beam or a channel
    std::vector<double> dims;  // mm, as typed
};

// Why a size of the family cannot be weighed, with the catalogue sizes nearest to it.
struct Refusal {
    std::string message;
    std::vector<std::string> nearest;
};

// What a family makes of a typed size: its section, or why it has none. Neither,
// when the size is not of this family after all (a plate typed "-" that is a
// standard flat bar): the next family of the same word may take it.
struct Weighing {
    std::optional<Section> section;
    std::optional<Refusal> refusal;

    static Weighing Of(std::optional<Section> s, std::string_view why) {
        if (s) return {std::move(s), std::nullopt};
        return {std::nullopt, Refusal{std::string(why), {}}};
    }
    static Weighing Refused(std::string message, std::vector<std::string> nearest = {}) {
        return {std::nullopt, Refusal{std::move(message), std::move(nearest)}};
    }
    static Weighing NotOurs() { return {}; }
};

struct FamilyInfo {
    Family family;
    std::string_view key;                      // how a list file names it: "equal_angle"; never changed once written
    std::uint8_t idNumbers;                    // how many numbers tell its sections apart (SectionId::dims)
    std::string_view kind;                     // 类型: "热轧工字钢"
    std::string_view mark;                     // how its sizes are written to begin: "I", "无缝Φ"
    std::array<std::u32string_view, 5> words;  // how a typed size of it may begin
    bool diameterSign;                         // a Φ may follow the word: 无缝Φ114*4, 钢筋Φ20
    std::array<std::uint8_t, 2> counts;        // how many numbers its size has (0: none)
    std::string_view usage;                    // "工字钢写作 I 加型号，如 I20a"
    std::string_view hint;                     // what the add dialog asks for: "型号，如 I20a"
    Weighing (*weigh)(const TypedSize&);       // its formula; nullptr for a family looked up in its table
    // Whether its standard lists its sizes (CatalogueSizes); else a formula weighs every size.
    bool listed;

    bool Takes(std::size_t count) const { return count != 0 && (counts[0] == count || counts[1] == count); }
};

// One row per Family, in the enum's order.
extern const std::array<FamilyInfo, 20> kFamilies;

const FamilyInfo& Info(Family family);
// The family a list file names by its key, or nullptr for a key this version does not know.
const FamilyInfo* FamilyByKey(std::string_view key);

// A typed size weighed by the family: its formula, or a look-up in its table.
Weighing Weigh(const FamilyInfo& family, const TypedSize& typed);

// Whether the family's sizes begin with their series (HN…, TN…), and are typed with its
// bare letter (H, T) as well.
constexpr bool InSeries(Family family) { return family == Family::HBeam || family == Family::SplitTee; }
// The sections a schedule writes side by side as one member (2L50*5, 2[20a).
constexpr bool BuiltInPairs(Family family) {
    return family == Family::EqualAngle || family == Family::UnequalAngle || family == Family::Channel ||
           family == Family::IBeam || family == Family::CSection || family == Family::SplitTee;
}
std::string_view KindName(Family family);

// "I21 不存在；相近：" and the like: the nearest sizes of a catalogue, joined.
std::string Join(const std::vector<std::string>& names);

}  // namespace tolvara::sections
