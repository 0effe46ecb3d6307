// The surface per metre, the cross-section and the section factor of every family, as
// a list row receives them: the standard's printed column where it prints one, the
// outline worked out by hand elsewhere.
#include "core/sections/surface.h"
#include "core/sections/quick_entry.h"
#include "core/sections/section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace tolvara::sections;

namespace {

constexpr double pi = std::numbers::pi;

Section Typed(const char* spec) {
    const QuickEntryResult read = ParseQuickEntry(spec);
    EXPECT_TRUE(read) << spec << ": " << read.error.message;
    return read ? read.entry->section : Section{};
}

}  // namespace

// One size of each family, typed as a user types it.
TEST(Surface, EveryFamily) {
    const struct {
        const char* spec;
        double surface;  // m²/m
        double area;     // mm²
        double top;      // mm, the face under a slab
    } cases[] = {
        // Printed columns: GB/T 706 外表面积, GB/T 11263 表面积; printed areas in cm².
        {"I20a", 0.742, 3555, 100},
        {"[25a", 0.772, 3491, 78},  // printed 0.722, a misprint the row corrects
        {"L50*4", 0.197, 389.7, 0},
        {"L100*63*6", 0.32, 961.8, 0},
        {"HN400*200*8*13", 1.56, 8337, 200},
        {"TN200*200*8*13", 0.789, 4168, 200},
        // GB/T 6728's As = 2(H + B − 4R + πR) with the row's R; its printed areas.
        {"□100*4", 2 * (200 - 32 + 8 * pi) / 1000, 1494.8, 100},
        {"□200*100*6", 2 * (300 - 48 + 12 * pi) / 1000, 3363.2, 100},
        // The outline of the rest, sharp where the standard weighs them sharp.
        {"扁50*5", 2 * (50 + 5) / 1000.0, 250, 0},
        {"-10*1500", 2 * (1500 + 10) / 1000.0, 15000, 0},
        {"花纹板4.5*1500", 2 * (1500 + 4.5) / 1000, 6750, 0},  // the plate under the ribs
        {"Φ20", pi * 20 / 1000, pi * 100, 0},
        {"Φ23.5", pi * 23.5 / 1000, pi / 4 * 23.5 * 23.5, 0},  // a size no table lists
        {"方钢20", 80 / 1000.0, 400, 0},
        {"六角20", 6 * 20 / std::sqrt(3.0) / 1000, std::sqrt(3.0) / 2 * 400, 0},
        {"八角20", 8 * 20 * std::tan(pi / 8) / 1000, 2 * (std::sqrt(2.0) - 1) * 400, 0},
        {"无缝Φ114*4", pi * 114 / 1000, pi * 110 * 4, 0},
        {"Φ114*4", pi * 114 / 1000, pi * 110 * 4, 0},
        {"钢筋Φ20", pi * 20 / 1000, 314.2, 0},  // GB/T 1499.2's nominal area
        {"HRB400Φ25", pi * 25 / 1000, 490.9, 0},
        {"BH400*200*8*13", (800 + 800 - 16) / 1000.0, 2 * 13 * 200 + 8 * 374, 200},
        // The outer outline h + 2b + 2c, the inner one 8t shorter, the two lip ends.
        {"C160*60*20*2.5", (320 + (320 - 8 * 2.5) + 2 * 2.5) / 1000, 2.5 * 320 - 25, 60},
    };
    for (const auto& c : cases) {
        const Section s = Typed(c.spec);
        EXPECT_NEAR(s.surfacePerMetre, c.surface, 1e-12) << c.spec;
        EXPECT_NEAR(s.area, c.area, 1e-9 * c.area) << c.spec;
        EXPECT_EQ(s.topFace, c.top) << c.spec;
    }
}

// Every catalogue row takes its own printed column and area, the hollow sections the
// standard's formula with their radius; no row is left without.
TEST(Surface, EveryCatalogueRowCarriesItsColumn) {
    for (const TaperedRow& r : kIBeamRows) {
        const Section s = FromIBeam(r);
        EXPECT_EQ(s.surfacePerMetre, r.surface) << s.size;
        EXPECT_EQ(s.area, r.area * 100) << s.size;
    }
    for (const TaperedRow& r : kChannelRows) EXPECT_EQ(FromChannel(r).surfacePerMetre, r.surface) << r.number;
    for (const EqualAngleRow& r : kEqualAngleRows) EXPECT_EQ(FromEqualAngle(r).surfacePerMetre, r.surface) << r.b;
    for (const UnequalAngleRow& r : kUnequalAngleRows) EXPECT_EQ(FromUnequalAngle(r).surfacePerMetre, r.surface) << r.B;
    for (const HBeamRow& r : kHBeamRows) EXPECT_EQ(FromHBeam(r).surfacePerMetre, r.surface) << r.h;
    for (const SplitTeeRow& r : kSplitTeeRows) EXPECT_EQ(FromSplitTee(r).surfacePerMetre, r.surface) << r.h;
    for (const HollowRow& r : kHollowRows) {
        const Section s = FromHollow(r);
        EXPECT_NEAR(s.surfacePerMetre, surface::Hollow(r.h, r.b, r.R), 1e-15) << s.size;
        EXPECT_GT(s.area, 0) << s.size;
    }
    for (const RebarRow& r : kRebarRows) EXPECT_EQ(FromRebar(r, "").area, r.area);
}

// F/V = heated perimeter ÷ cross-section; under a slab the top face is left out.
TEST(Surface, SectionFactors) {
    const Section h = Typed("HN400*200*8*13");
    ASSERT_TRUE(FourSidedFactor(h.surfacePerMetre, h.area));
    EXPECT_NEAR(*FourSidedFactor(h.surfacePerMetre, h.area), 1.56 / 83.37e-4, 1e-9);                      // 187 m⁻¹
    EXPECT_NEAR(*ThreeSidedFactor(h.surfacePerMetre, h.area, h.topFace), (1.56 - 0.2) / 83.37e-4, 1e-9);  // 163
    // A box of 100 × 4 mm: about 258 m⁻¹, 192 with its top against a slab.
    const Section box = Typed("□100*4");
    EXPECT_NEAR(*FourSidedFactor(box.surfacePerMetre, box.area), box.surfacePerMetre / 1494.8e-6, 1e-9);
    EXPECT_NEAR(*ThreeSidedFactor(box.surfacePerMetre, box.area, 100), (box.surfacePerMetre - 0.1) / 1494.8e-6, 1e-9);
    // A round bar under a slab is not a beam of a table: no three-sided factor.
    const Section bar = Typed("Φ20");
    EXPECT_NEAR(*FourSidedFactor(bar.surfacePerMetre, bar.area), 4 / 0.02, 1e-9);
    EXPECT_FALSE(ThreeSidedFactor(bar.surfacePerMetre, bar.area, bar.topFace));
    // Unknown figures give none, never a division by nothing.
    EXPECT_FALSE(FourSidedFactor(0, 100));
    EXPECT_FALSE(FourSidedFactor(1, 0));
    EXPECT_FALSE(ThreeSidedFactor(0.1, 100, 200));  // a face wider than the outline
}
