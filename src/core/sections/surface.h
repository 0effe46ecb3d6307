// Outer surface per metre of length (m²/m) from a section's outline, dimensions in mm.
// The ends of a piece are not counted. Where a standard prints the column (GB/T 706
// 外表面积, GB/T 11263 表面积) the catalogue rows carry the printed figure and these
// functions are the arithmetic that figure follows, so that the two can be compared;
// where no column is printed (GB/T 6728 rows, bars, plates, welded sections) they are
// the figure itself.
#pragma once

#include "core/sections/gb6728.h"

#include <cmath>
#include <numbers>

namespace tolvara::sections::surface {

// How much shorter a corner becomes when a fillet of unit radius rounds it: the two
// legs it replaces (2r) less the quarter circle (πr/2).
inline constexpr double kFilletLoss = 2 - std::numbers::pi / 2;

// Millimetres of outline per metre of length → m²/m.
constexpr double PerMetre(double outlineMm) { return outlineMm / 1000; }

// GB/T 706 I-beam, inner flange faces at 1:6, t the mean flange thickness. As the
// printed column is worked out: the sloped faces at their length (the flange is thinner
// at the toe by the slope), the four root fillets as quarter circles, the toe radii r1
// left out. Agrees with 44 of the 45 printed figures exactly and with the 45th within
// one unit of the third decimal.
inline double TaperedIBeam(double h, double b, double d, double r) {
    constexpr double slope = 1.0 / 6;
    const double outstands = b - d;  // the two outstands of one flange together
    const double outline = 2 * h + 4 * b - 2 * d - 2 * outstands * slope +
                           2 * outstands * (std::sqrt(1 + slope * slope) - 1) - 4 * kFilletLoss * r;
    return PerMetre(outline);
}

// GB/T 706 channel, inner flange faces at 1:10: the sloped faces at their length and the
// two root fillets at their true angle (90° plus the slope), the toe radii left out. The
// printed column runs up to 1.4 units of its third decimal above this; no simpler
// outline comes closer (quarter-circle fillets overshoot by up to 2.7 units).
inline double TaperedChannel(double h, double b, double d, double r) {
    constexpr double slope = 1.0 / 10;
    const double outstand = b - d;
    const double turn = std::numbers::pi / 2 + std::atan(slope);  // the angle a root fillet turns
    const double filletLoss = 2 * std::tan(turn / 2) - turn;
    const double outline = 2 * h + 4 * b - 2 * d - 2 * outstand * slope +
                           2 * outstand * (std::sqrt(1 + slope * slope) - 1) - 2 * filletLoss * r;
    return PerMetre(outline);
}

// GB/T 706 angle with legs B and b (B = b for an equal angle), thickness d, root radius r
// and the toe radius d/3 at the inner edge of each leg's tip: every printed figure of
// both angle tables to its third decimal, but L50×4 (0.1965, printed 0.197).
inline double Angle(double B, double b, double d, double r) {
    return PerMetre(2 * (B + b) - kFilletLoss * (r + 2 * d / 3));
}

// GB/T 706-2026 parallel-flange channel: square outline less its two root fillets.
inline double ParallelChannel(double h, double b, double tw, double r) {
    return PerMetre(2 * h + 4 * b - 2 * tw - 2 * kFilletLoss * r);
}

// GB/T 11263 H-section: 2h + 4b − 2t1 less the four root fillets, as every printed figure
// of the H and HK tables follows it (to three significant figures).
inline double HSection(double h, double b, double t1, double r) {
    return PerMetre(2 * h + 4 * b - 2 * t1 - 4 * kFilletLoss * r);
}

// GB/T 11263 split tee (half an H cut through its web): 2(h + b) less the two root fillets.
inline double SplitTee(double h, double b, double r) { return PerMetre(2 * (h + b) - 2 * kFilletLoss * r); }

// GB/T 6728 square or rectangular hollow section with outer corner radius R:
// As = 2(H + B − 4R + πR) (GB/T 6728-2025 annex A).
inline double Hollow(double h, double b, double R) { return PerMetre(2 * (h + b - 4 * R + std::numbers::pi * R)); }

inline double SurfacePerMetre(const HollowRow& row) { return Hollow(row.h, row.b, row.R); }

// Welded H from three plates, sharp corners, welds not counted.
constexpr double WeldedH(double h, double b, double tw) { return PerMetre(2 * h + 4 * b - 2 * tw); }

// Round bar or the outside of a pipe.
constexpr double Round(double d) { return PerMetre(std::numbers::pi * d); }

// Square, hexagonal and octagonal bars by the side or the distance across flats, sharp
// edges as GB/T 702 weighs them.
constexpr double SquareBar(double a) { return PerMetre(4 * a); }
constexpr double HexBar(double s) { return PerMetre(2 * std::numbers::sqrt3 * s); }
constexpr double OctBar(double s) { return PerMetre(8 * (std::numbers::sqrt2 - 1) * s); }

// Flat bar or plate: both faces and both edges.
constexpr double Flat(double wide, double thick) { return PerMetre(2 * (wide + thick)); }

// Lipped C of thickness t with sharp bends, outside and inside: the outer outline
// h + 2b + 2c, the inner one 8t shorter, and the two lip ends.
constexpr double LippedC(double h, double b, double c, double t) { return PerMetre(2 * h + 4 * b + 4 * c - 6 * t); }

}  // namespace tolvara::sections::surface
