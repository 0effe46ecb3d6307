#include "core/sections/section.h"

#include "core/c_section.h"
#include "core/checkered_plate.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/weight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvara::sections {

namespace {

// Beyond this a size is a typing slip, not steel; it also keeps every product finite.
constexpr double kLargestDimension = 100000;  // mm

bool Valid(double v) { return std::isfinite(v) && v > 0 && v <= kLargestDimension; }

// area mm² → kg/m at 7850 kg/m³, the order the calculator's formulas use.
double KgPerMetre(double area) { return area * 1000 * 7850 / 1e9; }

std::optional<Section> Make(Family family, std::string size, std::string_view standard, double weight) {
    if (!std::isfinite(weight) || weight <= 0) return std::nullopt;
    return Section{family, std::string(KindName(family)), std::move(size), std::string(standard), weight};
}

// Concatenation without operator+ on a literal: GCC 12 warns falsely (-Wrestrict) on it.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view p : parts) text += p;
    return text;
}

std::string Dims(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += '*';
        text += Num(v);
    }
    return text;
}

}  // namespace

std::string Num(double value) { return NumberToText(value); }

std::string_view KindName(Family family) {
    switch (family) {
        case Family::IBeam: return "热轧工字钢";
        case Family::Channel: return "热轧槽钢";
        case Family::EqualAngle: return "热轧等边角钢";
        case Family::UnequalAngle: return "热轧不等边角钢";
        case Family::HBeam: return "热轧H型钢";
        case Family::WeldedH: return "焊接H型钢";
        case Family::SquareTube: return "冷弯方管";
        case Family::RectTube: return "冷弯矩形管";
        case Family::FlatBar: return "扁钢";
        case Family::Plate: return "钢板";
        case Family::CheckeredPlate: return "花纹板";
        case Family::RoundBar: return "圆钢";
        case Family::SquareBar: return "方钢";
        case Family::HexBar: return "六角钢";
        case Family::OctBar: return "八角钢";
        case Family::SeamlessPipe: return "无缝钢管";
        case Family::WeldedPipe: return "焊管";
        case Family::Rebar: return "钢筋";
        case Family::CSection: return "C型钢";
    }
    return "";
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

Section FromIBeam(const TaperedRow& row) {
    return *Make(Family::IBeam, Cat({"I", std::string(row.number)}), kGB706, row.weight);
}

Section FromChannel(const TaperedRow& row) {
    return *Make(Family::Channel, Cat({"[", std::string(row.number)}), kGB706, row.weight);
}

Section FromEqualAngle(const EqualAngleRow& row) {
    return *Make(Family::EqualAngle, Cat({"L", Dims({row.b, row.d})}), kGB706, row.weight);
}

Section FromUnequalAngle(const UnequalAngleRow& row) {
    return *Make(Family::UnequalAngle, Cat({"L", Dims({row.B, row.b, row.d})}), kGB706, row.weight);
}

Section FromHBeam(const HBeamRow& row) {
    return *Make(Family::HBeam, Cat({SeriesName(row.series), Dims({row.h, row.b, row.t1, row.t2})}),
                 kGB11263, row.weight);
}

Section FromHollow(const HollowRow& row) {
    if (row.h == row.b) return *Make(Family::SquareTube, Cat({"□", Dims({row.h, row.t})}), kGB6728, row.weight);
    return *Make(Family::RectTube, Cat({"□", Dims({row.h, row.b, row.t})}), kGB6728, row.weight);
}

Section FromRebar(const RebarRow& row, std::string_view grade) {
    const std::string prefix = grade.empty() ? std::string("钢筋") : std::string(grade);
    return *Make(Family::Rebar, prefix + Cat({"Φ", Num(row.d)}), kGB1499, row.weight);
}

bool IsStandardFlatBar(double thick, double wide) {
    const bool width = std::find(kFlatWidths.begin(), kFlatWidths.end(), wide) != kFlatWidths.end();
    return width && thick >= kFlatThicknesses.front() && thick <= kFlatThicknesses.back() && thick < wide;
}

std::optional<Section> WeighFlatBar(double thick, double wide) {
    if (!Valid(thick) || !Valid(wide)) return std::nullopt;
    return Make(Family::FlatBar, Cat({"扁", Dims({wide, thick})}), kGB702, PlateUnitWeight(thick, wide));
}

std::optional<Section> WeighPlate(double thick, double wide) {
    if (!Valid(thick) || !Valid(wide)) return std::nullopt;
    return Make(Family::Plate, Cat({"-", Dims({thick, wide})}), kByDimensions, PlateUnitWeight(thick, wide));
}

std::optional<Section> WeighRoundBar(double d) {
    if (!Valid(d)) return std::nullopt;
    return Make(Family::RoundBar, Cat({"Φ", Num(d)}), kGB702, KgPerMetre(std::numbers::pi / 4 * d * d));
}

std::optional<Section> WeighSquareBar(double a) {
    if (!Valid(a)) return std::nullopt;
    return Make(Family::SquareBar, Cat({"方钢", Num(a)}), kGB702, PlateUnitWeight(a, a));
}

std::optional<Section> WeighHexBar(double s) {
    if (!Valid(s)) return std::nullopt;
    return Make(Family::HexBar, Cat({"六角", Num(s)}), kGB702, KgPerMetre(std::numbers::sqrt3 / 2 * s * s));
}

std::optional<Section> WeighOctBar(double s) {
    if (!Valid(s)) return std::nullopt;
    return Make(Family::OctBar, Cat({"八角", Num(s)}), kGB702, KgPerMetre(2 * (std::numbers::sqrt2 - 1) * s * s));
}

std::optional<Section> WeighSeamlessPipe(double d, double t) {
    if (!Valid(d) || !Valid(t) || 2 * t > d) return std::nullopt;
    return Make(Family::SeamlessPipe, Cat({"无缝Φ", Dims({d, t})}), "GB/T 17395-2008", 0.0246615 * (d - t) * t);
}

std::optional<Section> WeighWeldedPipe(double d, double t) {
    if (!Valid(d) || !Valid(t) || 2 * t > d) return std::nullopt;
    const auto w = PipeUnitWeight(d, t);
    if (!w) return std::nullopt;
    return Make(Family::WeldedPipe, Cat({"Φ", Dims({d, t})}), kByDimensions, *w);
}

std::optional<Section> WeighWeldedH(double h, double b, double tw, double tf) {
    if (!Valid(h) || !Valid(b) || !Valid(tw) || !Valid(tf)) return std::nullopt;
    const double web = h - 2 * tf;
    if (web <= 0) return std::nullopt;
    const double weight = KgPerMetre(2 * tf * b) + KgPerMetre(tw * web);
    return Make(Family::WeldedH, Cat({"BH", Dims({h, b, tw, tf})}), kWeldedFromPlates, weight);
}

std::optional<Section> WeighCSection(double h, double b, double c, double t) {
    if (!Valid(h) || !Valid(b) || !Valid(c) || !Valid(t)) return std::nullopt;
    const auto w = CSectionUnitWeight(h, b, c, t);
    if (!w) return std::nullopt;
    return Make(Family::CSection, Cat({"C", Dims({h, b, c, t})}), kByDimensions, *w);
}

std::array<double, 10> CheckeredThicknessValues() {
    std::array<double, 10> values{};
    static_assert(kCheckeredRows.size() == 10);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = TextToNumber(kCheckeredRows[i].thickness);
    return values;
}

std::optional<Section> WeighCheckeredPlate(double thick, double wide) {
    if (!Valid(thick) || !Valid(wide)) return std::nullopt;
    for (const CheckeredRow& row : kCheckeredRows) {
        if (TextToNumber(row.thickness) != thick) continue;
        const double perSquareMetre = CheckeredAreaWeight(kCheckeredPattern, row.thickness);
        return Make(Family::CheckeredPlate, Cat({"花纹板", Dims({thick, wide})}), kCheckeredTable,
                    CheckeredMetreWeight(perSquareMetre, wide));
    }
    return std::nullopt;
}

}  // namespace tolvara::sections
