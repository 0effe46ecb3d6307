// A weighed section: what a list row needs to know about the steel it holds.
#pragma once

#include "core/sections/bars.h"
#include "core/sections/family.h"
#include "core/sections/gb11263.h"
#include "core/sections/gb6728.h"
#include "core/sections/gb706.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::sections {

struct Section {
    Family family = Family::Plate;
    std::string kind;       // the family's Chinese name: "热轧工字钢"
    std::string size;       // canonical size text, also the quick-entry spelling: "I20a"
    std::string standard;   // "GB/T 706-2016", or how the weight was worked out
    double unitWeight = 0;  // kg/m at 7.85 g/cm³ (the standard's own mass for tables)
    // mm, in the order the size writes them; for I-beams and channels the table's
    // height, flange width, web and flange thickness.
    std::vector<double> dims;
    // Per metre of length, what there is to paint and to protect from fire.
    double surfacePerMetre = 0;  // m²/m, the outer surface; the ends of pieces are not counted
    double area = 0;             // mm², the cross-section
    double topFace = 0;          // mm, the face a slab covers when it is a beam under one; 0: not laid so

    bool operator==(const Section&) const = default;
};

// How a weight that no standard table gives was worked out; the section's standard.
inline constexpr std::string_view kByDimensions = "按尺寸计算";
inline constexpr std::string_view kWeldedFromPlates = "焊接（按板件计算）";
inline constexpr std::string_view kCheckeredTable = "花纹板表（菱形）";
inline constexpr std::string_view kCheckeredPattern = "菱形";

// ---- catalogue rows -------------------------------------------------------
Section FromIBeam(const TaperedRow& row);
Section FromChannel(const TaperedRow& row);
Section FromEqualAngle(const EqualAngleRow& row);
Section FromUnequalAngle(const UnequalAngleRow& row);
Section FromHBeam(const HBeamRow& row);
Section FromSplitTee(const SplitTeeRow& row);
Section FromHollow(const HollowRow& row);
// grade: "HRB400" and the like, or empty for a plain 钢筋.
Section FromRebar(const RebarRow& row, std::string_view grade);

std::string_view SeriesName(HSeries series);

// Section factor F/V (m⁻¹): the heated perimeter over the cross-section, for fire
// protection tables. Four sides exposed, or three when a slab covers the top face (a
// beam under a slab); nothing where the surface, the area or that face is unknown.
std::optional<double> FourSidedFactor(double surfacePerMetre, double area);
std::optional<double> ThreeSidedFactor(double surfacePerMetre, double area, double topFace);

// Dimensions as a size writes them: "400*200*8*13".
std::string Dims(const std::vector<double>& values);

// ---- formulas: nothing for a size that cannot exist or cannot be weighed --
// Every dimension in mm must be above 0 and finite. The surface is the outline's
// (surface.h), the area the one the weight is worked out from, or the outline's where
// a table gives the weight.
std::optional<Section> WeighFlatBar(double thick, double wide);
std::optional<Section> WeighPlate(double thick, double wide);
std::optional<Section> WeighRoundBar(double d);
std::optional<Section> WeighSquareBar(double a);
std::optional<Section> WeighHexBar(double s);
std::optional<Section> WeighOctBar(double s);
// 0.0246615 × (D − t) × t; the wall at most half the diameter.
std::optional<Section> WeighSeamlessPipe(double d, double t);
// The calculator's welded pipe (PipeUnitWeight).
std::optional<Section> WeighWeldedPipe(double d, double t);
// Flanges and web at 7.85: (2·B·tf + (H − 2tf)·tw) mm² × 0.00785, in double.
std::optional<Section> WeighWeldedH(double h, double b, double tw, double tf);
// The calculator's lipped C (CSectionUnitWeight).
std::optional<Section> WeighCSection(double h, double b, double c, double t);
// The calculator's checkered plate table, thickness one of its rows. Quick entry knows
// the pattern 菱形 alone; a plate of another pattern (扁豆形, 圆豆形) writes it before
// its size: "扁豆形花纹板3*1250".
std::optional<Section> WeighCheckeredPlate(double thick, double wide, std::string_view pattern = kCheckeredPattern);

// Thicknesses of the checkered plate table, mm, in its order.
std::array<double, 10> CheckeredThicknessValues();

// A GB/T 702 flat bar: the width one of its sizes, the thickness in its range and
// below the width. A line written "-t*b" is a flat bar when this holds, else a plate.
bool IsStandardFlatBar(double thick, double wide);

}  // namespace tolvara::sections
