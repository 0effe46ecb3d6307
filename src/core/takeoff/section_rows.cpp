#include "core/takeoff/section_rows.h"

#include "core/c_section.h"
#include "core/checkered_plate.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/round_bar.h"
#include "core/sections/families.h"
#include "core/sections/identity.h"
#include "core/sections/quick_entry.h"
#include "core/sections/surface.h"
#include "core/text/utf8.h"
#include "core/weight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tolvara::takeoff {

namespace {

using sections::Section;

// The numbers of a size written "a*b*c", each read as the calculator reads its fields;
// nothing unless it has exactly count of them.
std::optional<std::vector<double>> Numbers(std::string_view text, std::size_t count) {
    std::vector<double> values;
    for (;;) {
        const std::size_t star = text.find('*');
        values.push_back(TextToNumber(text.substr(0, star)));
        if (star == std::string_view::npos) break;
        text.remove_prefix(star + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An old table's weight against the current standard's, which prints fewer or more
// figures of the same section.
bool Close(double a, double b) { return std::fabs(a - b) <= 0.03 * b; }

// The row of a current table with these dimensions and about this weight.
template <typename Rows, typename Match>
auto FindRow(const Rows& rows, double weight, Match match) -> decltype(&*std::begin(rows)) {
    const auto it = std::find_if(std::begin(rows), std::end(rows),
                                 [&](const auto& r) { return match(r) && Close(weight, r.weight); });
    return it == std::end(rows) ? nullptr : &*it;
}

std::optional<Section> Plate(std::string_view size, double weight) {
    const auto d = Numbers(size, 2);
    if (!d || PlateUnitWeight((*d)[0], (*d)[1]) != weight) return std::nullopt;
    return sections::WeighPlate((*d)[0], (*d)[1]);
}

std::optional<Section> WeldedPipe(std::string_view size, double weight) {
    constexpr std::string_view mark = "焊管";
    if (!StartsWith(size, mark)) return std::nullopt;
    const auto d = Numbers(size.substr(mark.size()), 2);
    if (!d || PipeUnitWeight((*d)[0], (*d)[1]) != weight) return std::nullopt;
    return sections::WeighWeldedPipe((*d)[0], (*d)[1]);
}

std::optional<Section> RoundBar(std::string_view size, double weight) {
    const auto row = std::find_if(tolvara::kRoundBarRows.begin(), tolvara::kRoundBarRows.end(),
                                  [&](const auto& r) { return size == r.listText || size == r.key; });
    if (row == tolvara::kRoundBarRows.end() || row->weight != weight) return std::nullopt;
    return sections::WeighRoundBar(TextToNumber(row->key));
}

// The panel writes the height, width and thickness; the lip is what the weight leaves,
// as the field held it: the fewest decimals that weigh the same, so that the section is
// the one quick entry reads from "C160*60*20*2.5".
std::optional<Section> LippedC(std::string_view size, double weight) {
    if (!StartsWith(size, "C")) return std::nullopt;
    const auto d = Numbers(size.substr(1), 3);
    if (!d) return std::nullopt;
    const double h = (*d)[0], b = (*d)[1], t = (*d)[2];
    if (!(t > 0)) return std::nullopt;
    const double area = weight * 1e9 / 7850 / 1000;
    const double lip = ((area + 4 * t * t) / t - h - 2 * b) / 2;
    const auto same = [&](double c) {
        const auto again = CSectionUnitWeight(h, b, c, t);
        return again && std::fabs(*again - weight) <= 1e-9 * weight;
    };
    if (!same(lip)) return std::nullopt;
    for (double scale = 1; scale <= 1e6; scale *= 10) {
        const double typed = std::round(lip * scale) / scale;
        if (same(typed)) return sections::WeighCSection(h, b, typed, t);
    }
    return sections::WeighCSection(h, b, lip, t);
}

std::optional<Section> Channel(std::string_view kind, std::string_view size, double weight) {
    if (!StartsWith(kind, "槽钢")) return std::nullopt;  // 轻型槽钢: no table of today gives its flange
    const auto d = Numbers(size, 3);
    if (!d) return std::nullopt;
    const auto* row = FindRow(sections::kChannelRows, weight, [&](const sections::TaperedRow& r) {
        return r.h == (*d)[0] && r.b == (*d)[1] && r.d == (*d)[2];
    });
    if (!row) return std::nullopt;
    return sections::FromChannel(*row);
}

std::optional<Section> EqualAngle(std::string_view size, double weight) {
    const auto d = Numbers(size, 2);
    if (!d) return std::nullopt;
    const auto* row = FindRow(sections::kEqualAngleRows, weight,
                              [&](const sections::EqualAngleRow& r) { return r.b == (*d)[0] && r.d == (*d)[1]; });
    if (!row) return std::nullopt;
    return sections::FromEqualAngle(*row);
}

std::optional<Section> UnequalAngle(std::string_view size, double weight) {
    const auto d = Numbers(size, 3);
    if (!d) return std::nullopt;
    const auto* row = FindRow(sections::kUnequalAngleRows, weight, [&](const sections::UnequalAngleRow& r) {
        return r.B == (*d)[0] && r.b == (*d)[1] && r.d == (*d)[2];
    });
    if (!row) return std::nullopt;
    return sections::FromUnequalAngle(*row);
}

// The old H table is of an older edition, its root radii larger than today's (its
// weights up to 4 percent above): its outline with the radius its own weight gives by
// the standard's area, t1(h − 2t2) + 2b·t2 + 0.858r². The section is today's row of
// the same plates, with those faces.
std::optional<Section> HSection(std::string_view size, double weight) {
    const auto d = Numbers(size, 4);
    if (!d) return std::nullopt;
    const double h = (*d)[0], b = (*d)[1], t1 = (*d)[2], t2 = (*d)[3];
    const auto plates = sections::WeighWeldedH(h, b, t1, t2);
    if (!plates) return std::nullopt;
    const double area = weight * 1e9 / 7850 / 1000;
    const double squared = (area - plates->area) / (4 - std::numbers::pi);
    if (squared < 0 || squared > 9 * t2 * t2) return std::nullopt;
    const double r = std::sqrt(squared);
    // Every size of the old table is in today's; one that were not keeps its faces and
    // no identity (IdentityOf finds no row).
    Section beam = *plates;
    if (auto today = sections::SectionFor({sections::Family::HBeam, {h, b, t1, t2}, {}})) beam = std::move(*today);
    beam.family = sections::Family::HBeam;
    beam.surfacePerMetre = sections::surface::HSection(h, b, t1, r);
    beam.area = area;
    beam.topFace = b;
    return beam;
}

// " 3.0mm *1250mm": the thickness as its list writes it, then the width; the pattern
// before 花纹板 in the type. The plate under the pattern, as every checkered plate is
// weighed.
std::optional<Section> Checkered(std::string_view kind, std::string_view size, double weight) {
    constexpr std::string_view suffix = "花纹板";
    if (kind.size() < suffix.size() || kind.substr(kind.size() - suffix.size()) != suffix) return std::nullopt;
    const std::string pattern(kind.substr(0, kind.size() - suffix.size()));
    const std::size_t star = size.find('*');
    if (star == std::string_view::npos) return std::nullopt;
    const std::string_view thickness = size.substr(0, star);
    const double wide = TextToNumber(size.substr(star + 1));
    if (CheckeredMetreWeight(CheckeredAreaWeight(pattern, thickness), wide) != weight) return std::nullopt;
    return sections::WeighCheckeredPlate(TextToNumber(thickness), wide, pattern);
}

// The worksheet's beam by its text alone: "H400*200*8*13", with " 焊脚8" where its four
// fillet welds are counted in its weight.
std::optional<Section> Worksheet(std::string_view kind, std::string_view size, double weight) {
    if (kind != sections::KindName(sections::Family::WeldedH) || !StartsWith(size, "H")) return std::nullopt;
    std::string_view plates = size.substr(1);
    double welds = 0;
    if (const std::size_t at = plates.find(" 焊脚"); at != std::string_view::npos) {
        const double leg = TextToNumber(plates.substr(at + std::string_view(" 焊脚").size()));
        welds = 4 * leg * leg / 2 * 7850 / 1e6;
        plates = plates.substr(0, at);
    }
    const auto d = Numbers(plates, 4);
    if (!d) return std::nullopt;
    auto beam = WorksheetSection(size, (*d)[2], (*d)[3]);
    if (!beam || !(weight == 0 || Close(weight, beam->unitWeight + welds))) return std::nullopt;
    return beam;
}

// A word of the family's that names it as a type would ("角钢", "方管"), not a mark ("L").
bool NamesFamily(std::string_view kind, const sections::FamilyInfo& family) {
    if (kind == family.kind) return true;
    for (std::u32string_view word : family.words) {
        const std::string name = text::ToUtf8(word);
        if (!word.empty() && word.front() > 0x7f && kind == name) return true;
    }
    return false;
}

// A size as quick entry reads it ("L50*4", "HN400*200*8*13", a plate's "-20*400*400"
// with its length), the size alone, under the type of its family or one of its names.
std::optional<Section> Typed(std::string_view kind, std::string_view size, double weight) {
    std::optional<sections::SizeRead> read = sections::ReadSize(size);
    if (!read || read->members != 1) return std::nullopt;
    if (!NamesFamily(kind, sections::Info(read->section.family))) return std::nullopt;
    if (weight != 0 && !Close(weight, read->section.unitWeight)) return std::nullopt;
    return std::move(read->section);
}

}  // namespace

void TakeFaces(Item& row, const sections::Section& section) {
    // A face the row's file could not hold (a size thinner than any wire) is unknown.
    const auto face = [](Field field, double value) { return RangeProblem(field, value) ? 0 : value; };
    row.surface_per_m = face(Field::kSurfacePerMetre, section.surfacePerMetre);
    row.area_mm2 = face(Field::kSectionArea, section.area);
    row.top_face_mm = face(Field::kTopFace, section.topFace);
}

void TakeSection(Item& row, const sections::Section& section) {
    TakeFaces(row, section);
    row.section = sections::IdentityOf(section);
}

std::optional<sections::Section> SectionOfText(std::string_view kind, std::string_view size, double unitWeight) {
    if (auto section = CalculatorSection(kind, size, unitWeight)) return section;
    if (auto section = Worksheet(kind, size, unitWeight)) return section;
    return Typed(kind, size, unitWeight);
}

std::optional<sections::SectionId> IdentityOfText(std::string_view kind, std::string_view size, double unitWeight) {
    const auto section = SectionOfText(kind, size, unitWeight);
    return section ? sections::IdentityOf(*section) : std::nullopt;
}

std::optional<double> LengthOfText(std::string_view size) {
    const auto read = sections::ReadSize(size);
    return read ? read->length : std::nullopt;
}

std::optional<sections::Section> CalculatorSection(std::string_view kind, std::string_view size, double unitWeight) {
    if (!(unitWeight > 0)) return std::nullopt;
    if (kind == "钢板") return Plate(size, unitWeight);
    if (kind == "钢管（焊管）") return WeldedPipe(size, unitWeight);
    if (kind == "圆钢") return RoundBar(size, unitWeight);
    if (kind == "C 型钢") return LippedC(size, unitWeight);
    if (kind == "等边角钢") return EqualAngle(size, unitWeight);
    if (kind == "不等边角钢") return UnequalAngle(size, unitWeight);
    if (StartsWith(kind, "H钢型号")) return HSection(size, unitWeight);
    if (auto channel = Channel(kind, size, unitWeight)) return channel;
    return Checkered(kind, size, unitWeight);
}

std::optional<sections::Section> WorksheetSection(std::string_view size, double web, double flange) {
    if (!StartsWith(size, "H")) return std::nullopt;
    size.remove_prefix(1);
    if (const std::size_t welds = size.find(" 焊脚"); welds != std::string_view::npos) size = size.substr(0, welds);
    const auto d = Numbers(size, 4);
    if (!d || (*d)[2] != web || (*d)[3] != flange) return std::nullopt;
    return sections::WeighWeldedH((*d)[0], (*d)[1], web, flange);
}

}  // namespace tolvara::takeoff
