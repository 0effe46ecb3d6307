#include "core/sections/section.h"

#include "core/limits.h"
#include "core/sections/families.h"
#include "core/sections/surface.h"

#include "core/c_section.h"
#include "core/checkered_plate.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/weight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace tolvara::sections {

namespace {

bool Valid(double v) { return std::isfinite(v) && v > 0 && v <= kLargestDimension; }

// area mm² → kg/m at 7850 kg/m³, the order the calculator's formulas use.
double KgPerMetre(double area) { return area * 1000 * 7850 / 1e9; }

// What a section offers to paint and to fire (Section's last three fields).
struct Faces {
    double surface;  // m²/m
    double area;     // mm²
    double top = 0;  // mm
};

std::optional<Section> Make(Family family, std::string size, std::string_view standard, double weight,
                            std::vector<double> dims, Faces faces) {
    if (!std::isfinite(weight) || weight <= 0) return std::nullopt;
    Section section{family,         std::string(KindName(family)), std::move(size), std::string(standard), weight,
                    std::move(dims)};
    section.surfacePerMetre = faces.surface;
    section.area = faces.area;
    section.topFace = faces.top;
    return section;
}

// Concatenation without operator+ on a literal: GCC 12 warns falsely (-Wrestrict) on it.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts) text += p;
    return text;
}

constexpr double kCm2 = 100;  // mm² in a cm²

}  // namespace

std::string Dims(const std::vector<double>& values) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += '*';
        text += NumberToText(v);
    }
    return text;
}

std::string_view SeriesName(HSeries series) {
    switch (series) {
    case HSeries::HW: return "HW";
    case HSeries::HM: return "HM";
    case HSeries::HN: return "HN";
    case HSeries::HT: return "HT";
    }
    return "";
}

std::optional<double> FourSidedFactor(double surfacePerMetre, double area) {
    if (!(surfacePerMetre > 0) || !(area > 0)) return std::nullopt;
    return surfacePerMetre / (area * 1e-6);
}

std::optional<double> ThreeSidedFactor(double surfacePerMetre, double area, double topFace) {
    if (!(topFace > 0) || !(surfacePerMetre * 1000 > topFace)) return std::nullopt;
    return FourSidedFactor(surfacePerMetre - topFace / 1000, area);
}

// Catalogue rows carry the printed surface where the standard prints one (GB/T 706,
// GB/T 11263) and their printed area; beams and tubes lie under a slab with their
// flange or their width on top.

Section FromIBeam(const TaperedRow& row) {
    return *Make(Family::IBeam, Cat({"I", row.number}), row.source->standard, row.weight, {row.h, row.b, row.d, row.t},
                 {row.surface, row.area * kCm2, row.b});
}

Section FromChannel(const TaperedRow& row) {
    return *Make(Family::Channel, Cat({"[", row.number}), row.source->standard, row.weight,
                 {row.h, row.b, row.d, row.t}, {row.surface, row.area * kCm2, row.b});
}

Section FromEqualAngle(const EqualAngleRow& row) {
    return *Make(Family::EqualAngle, Cat({"L", Dims({row.b, row.d})}), row.source->standard, row.weight, {row.b, row.d},
                 {row.surface, row.area * kCm2});
}

Section FromUnequalAngle(const UnequalAngleRow& row) {
    return *Make(Family::UnequalAngle, Cat({"L", Dims({row.B, row.b, row.d})}), row.source->standard, row.weight,
                 {row.B, row.b, row.d}, {row.surface, row.area * kCm2});
}

Section FromHBeam(const HBeamRow& row) {
    const std::vector<double> dims{row.h, row.b, row.t1, row.t2};
    return *Make(Family::HBeam, Cat({SeriesName(row.series), Dims(dims)}), row.source->standard, row.weight, dims,
                 {row.surface, row.area * kCm2, row.b});
}

Section FromSplitTee(const SplitTeeRow& row) {
    const std::vector<double> dims{row.h, row.b, row.t1, row.t2};
    return *Make(Family::SplitTee, Cat({TSeriesName(row.series), Dims(dims)}), row.source->standard, row.weight, dims,
                 {row.surface, row.area * kCm2, row.b});
}

// GB/T 6728 prints no surface that a copy shows: the standard's formula with the row's R.
Section FromHollow(const HollowRow& row) {
    const Faces faces{surface::SurfacePerMetre(row), row.area * kCm2, row.b};
    if (row.h == row.b)
        return *Make(Family::SquareTube, Cat({"□", Dims({row.h, row.t})}), row.source->standard, row.weight,
                     {row.h, row.t}, faces);
    return *Make(Family::RectTube, Cat({"□", Dims({row.h, row.b, row.t})}), row.source->standard, row.weight,
                 {row.h, row.b, row.t}, faces);
}

// Ribs not counted: the nominal diameter's circle, as the nominal area is.
Section FromRebar(const RebarRow& row, std::string_view grade) {
    const std::string prefix = grade.empty() ? std::string("钢筋") : std::string(grade);
    return *Make(Family::Rebar, prefix + Cat({"Φ", NumberToText(row.d)}), row.source->standard, row.weight, {row.d},
                 {surface::Round(row.d), row.area});
}

bool IsStandardFlatBar(double thick, double wide) {
    const bool width = std::find(kFlatWidths.begin(), kFlatWidths.end(), wide) != kFlatWidths.end();
    return width && thick >= kFlatThicknesses.front() && thick <= kFlatThicknesses.back() && thick < wide;
}

std::optional<Section> WeighFlatBar(double thick, double wide) {
    if (!Valid(thick) || !Valid(wide)) return std::nullopt;
    return Make(Family::FlatBar, Cat({"扁", Dims({wide, thick})}), k702Formula.standard, PlateUnitWeight(thick, wide),
                {wide, thick}, {surface::Flat(wide, thick), thick * wide});
}

std::optional<Section> WeighPlate(double thick, double wide) {
    if (!Valid(thick) || !Valid(wide)) return std::nullopt;
    return Make(Family::Plate, Cat({"-", Dims({thick, wide})}), kByDimensions, PlateUnitWeight(thick, wide),
                {thick, wide}, {surface::Flat(wide, thick), thick * wide});
}

// A size its standard's table lists weighs as the table prints it, under the table's
// edition; any other by its outline, labelled as worked out from its size. The area
// is the outline's either way.
std::optional<Section> Bar(Family family, std::string_view mark, double size, std::span<const BarRow> table,
                           double area, double surface) {
    if (!Valid(size)) return std::nullopt;
    for (const BarRow& row : table)
        if (row.size == size)
            return Make(family, Cat({mark, NumberToText(size)}), row.source->standard, row.weight, {size},
                        {surface, area});
    return Make(family, Cat({mark, NumberToText(size)}), kByDimensions, KgPerMetre(area), {size}, {surface, area});
}

std::optional<Section> WeighRoundBar(double d) {
    return Bar(Family::RoundBar, "Φ", d, kRoundBarRows, std::numbers::pi / 4 * d * d, surface::Round(d));
}

std::optional<Section> WeighSquareBar(double a) {
    return Bar(Family::SquareBar, "方钢", a, kSquareBarRows, a * a, surface::SquareBar(a));
}

std::optional<Section> WeighHexBar(double s) {
    return Bar(Family::HexBar, "六角", s, kHexBarRows, std::numbers::sqrt3 / 2 * s * s, surface::HexBar(s));
}

std::optional<Section> WeighOctBar(double s) {
    return Bar(Family::OctBar, "八角", s, kOctBarRows, 2 * (std::numbers::sqrt2 - 1) * s * s, surface::OctBar(s));
}

std::optional<Section> WeighSeamlessPipe(double d, double t) {
    if (!Valid(d) || !Valid(t) || 2 * t > d) return std::nullopt;
    return Make(Family::SeamlessPipe, Cat({"无缝Φ", Dims({d, t})}), "按 GB/T 17395-2008 公式", 0.0246615 * (d - t) * t,
                {d, t}, {surface::Round(d), std::numbers::pi * (d - t) * t});
}

std::optional<Section> WeighWeldedPipe(double d, double t) {
    if (!Valid(d) || !Valid(t) || 2 * t > d) return std::nullopt;
    const auto w = PipeUnitWeight(d, t);
    if (!w) return std::nullopt;
    return Make(Family::WeldedPipe, Cat({"Φ", Dims({d, t})}), kByDimensions, *w, {d, t},
                {surface::Round(d), std::numbers::pi * (d - t) * t});
}

std::optional<Section> WeighWeldedH(double h, double b, double tw, double tf) {
    if (!Valid(h) || !Valid(b) || !Valid(tw) || !Valid(tf)) return std::nullopt;
    const double web = h - 2 * tf;
    if (web <= 0) return std::nullopt;
    const double weight = KgPerMetre(2 * tf * b) + KgPerMetre(tw * web);
    return Make(Family::WeldedH, Cat({"BH", Dims({h, b, tw, tf})}), kWeldedFromPlates, weight, {h, b, tw, tf},
                {surface::WeldedH(h, b, tw), 2 * tf * b + tw * web, b});
}

std::optional<Section> WeighCSection(double h, double b, double c, double t) {
    if (!Valid(h) || !Valid(b) || !Valid(c) || !Valid(t)) return std::nullopt;
    const auto w = CSectionUnitWeight(h, b, c, t);
    if (!w) return std::nullopt;
    return Make(Family::CSection, Cat({"C", Dims({h, b, c, t})}), kByDimensions, *w, {h, b, c, t},
                {surface::LippedC(h, b, c, t), (h + 2 * b + 2 * c) * t - 4 * t * t, b});
}

std::array<double, 10> CheckeredThicknessValues() {
    std::array<double, 10> values{};
    static_assert(kCheckeredRows.size() == 10);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = TextToNumber(kCheckeredRows[i].thickness);
    return values;
}

// The plate beneath the pattern: its faces and edges, the ribs not counted.
std::optional<Section> WeighCheckeredPlate(double thick, double wide, std::string_view pattern) {
    if (!Valid(thick) || !Valid(wide) || !IsCheckeredPattern(pattern)) return std::nullopt;
    const bool usual = pattern == kCheckeredPattern;
    for (const CheckeredRow& row : kCheckeredRows) {
        if (TextToNumber(row.thickness) != thick) continue;
        const double perSquareMetre = CheckeredAreaWeight(pattern, row.thickness);
        return Make(Family::CheckeredPlate, Cat({usual ? "" : pattern, "花纹板", Dims({thick, wide})}),
                    usual ? kCheckeredTable : Cat({"花纹板表（", pattern, "）"}),
                    CheckeredMetreWeight(perSquareMetre, wide), {thick, wide},
                    {surface::Flat(wide, thick), thick * wide});
    }
    return std::nullopt;
}

}  // namespace tolvara::sections
