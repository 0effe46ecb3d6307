// How large (and how small) a size, a length, a count, a price or a list may be, and
// the materials a new list starts with: one definition each, read by the parser, the
// list, its file, the windows' editors and the messages that name them. Each range
// keeps every figure worked out from it finite and short enough to print: a quotient
// by a figure has its divisor bounded away from 0.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvara {

// Catalogue and formula weights are given for steel of this density (g/cm3).
inline constexpr double kSteelDensity = 7.85;

// A dimension of a section, mm. Beyond the largest it is a typing slip, not steel;
// the bound also keeps every product of the formulas finite.
inline constexpr double kLargestDimension = 100000;
inline constexpr double kSmallestDimension = 0.01;

// Upper bounds of a row's figures. They keep every sum over kMaxItems rows finite: the
// largest row weighs 1e6 × 100/7.85 × 1e4 × 1e9 ≈ 1.3e20 kg, costs ≈ 1.3e26 元.
inline constexpr double kMaxUnitWeight = 1e6;  // kg/m
inline constexpr double kMaxLength = 1e7;      // mm
inline constexpr double kMaxPieces = 1e9;
// A length and a count are shown as they are, without an exponent: from a micrometre
// and a millionth of a piece, each is a few digits (5e-324 was 330).
inline constexpr double kMinLength = 0.001;  // mm
inline constexpr double kMinPieces = 1e-6;
// Members side by side in one piece: 2L50*5 … 9L50*5.
inline constexpr int kMaxMembers = 9;
inline constexpr double kMaxPrice = 1e9;    // 元/t
inline constexpr double kMaxDensity = 100;  // g/cm3
// The lightest solid (an aerogel); a material's weight is never divided by, but a
// density of 1e-300 is a slip, not a material.
inline constexpr double kMinDensity = 0.001;  // g/cm3
inline constexpr std::size_t kMaxItems = 1'000'000;

// A row's section, per metre: its surface and cross-section. A plate of the largest
// dimension has 400 m²/m and 10¹⁰ mm².
inline constexpr double kMaxSurfacePerMetre = 1000;  // m²/m
inline constexpr double kMaxSectionArea = 1e10;      // mm²
// A known area (0 is unknown) divides the surface in the section factor F/V: from
// this, below a wire of 0.12 mm, it is at most 1000 m²/m ÷ 1e-8 m² = 1e11 m⁻¹.
inline constexpr double kMinSectionArea = 0.01;  // mm²

// A coat of paint or of fire protection. Volume solids start at 1 % so that no spreading
// rate is so small that the litres of the largest list leave the double range; the
// dry film at 1 µm, thinner than any coat, so that the rate, solids × 10 ÷ film, is at
// most 1000 m²/L. Fire protection is at least as thick and as dense as the thinnest
// and lightest of anything (nothing is divided by them).
inline constexpr double kMinFilmThickness = 1;      // µm, dry film
inline constexpr double kMaxFilmThickness = 10000;  // µm
inline constexpr double kMinSolids = 1;             // %, volume solids
inline constexpr double kMaxSolids = 100;           // %
inline constexpr double kMaxLoss = 1000;            // %, application and surface losses
inline constexpr double kMaxCoatPrice = 1e6;        // 元/L or 元/kg
inline constexpr double kMinFireThickness = 0.001;  // mm
inline constexpr double kMaxFireThickness = 1000;   // mm
inline constexpr double kMinFireDensity = 1;        // kg/m³
inline constexpr double kMaxFireDensity = 10000;    // kg/m³
inline constexpr std::size_t kMaxCoatings = 1000;   // systems in a list
inline constexpr std::size_t kMaxCoats = 100;       // coats in a system

struct DefaultMaterial {
    std::string_view name;
    double density;  // g/cm3
};

// The usual densities of Chinese weight tables; a new list starts with these.
inline constexpr std::array<DefaultMaterial, 6> kDefaultMaterials{{
    {"碳钢", 7.85},
    {"不锈钢 304", 7.93},
    {"不锈钢 316", 7.98},
    {"铝", 2.71},
    {"紫铜", 8.9},
    {"黄铜", 8.5},
}};

// Their names, for the parser when no list is at hand.
inline constexpr std::array<std::string_view, kDefaultMaterials.size()> kDefaultMaterialNames = [] {
    std::array<std::string_view, kDefaultMaterials.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kDefaultMaterials[i].name;
    return names;
}();

}  // namespace tolvara
