// Every catalogue row against the standard's own arithmetic (the weight is the area at
// 7.85 g/cm³, the area follows from the dimensions, the surface from the outline) and
// against what its source says it is. A row that fails is a typing error in the table or
// a figure that nobody settled.
#include "core/number.h"
#include "core/sections/section.h"
#include "core/sections/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

using namespace tolvara::sections;

namespace {

// value rounded to the given number of decimals.
double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Decimals that keep `figures` significant figures of value.
int DecimalsFor(double value, int figures) {
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return std::max(0, figures - 1 - magnitude);
}

// computed, rounded as the table rounds, equals the table's figure within `units` units
// in its last place.
::testing::AssertionResult AgreesWithin(double computed, double table, int decimals, double units = 1) {
    const double unit = std::pow(10.0, -decimals);
    if (std::fabs(Round(computed, decimals) - table) <= unit * units * 1.0001) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "computed " << computed << " (rounded " << Round(computed, decimals)
                                         << "), table " << table;
}

// The standards print weights of rolled sections to three figures and allow themselves
// one unit ([16b: 25.15 cm², 19.8 kg/m).
void ExpectWeightFromArea(double area, double weight, const std::string& row) {
    EXPECT_TRUE(AgreesWithin(area * 0.785, weight, DecimalsFor(weight, 3))) << row;
}

// Area in cm² to four figures, as the GB/T 706 tables print it: rounded in the 2016
// edition; in the 2026 one five of the 29 new angle rows are a unit lower (cut, not
// rounded), so its rows are allowed that unit.
void ExpectAreaToFourFigures(double mm2, double area, const Source* source, const std::string& row) {
    const double cm2 = mm2 / 100;
    if (source->standard.starts_with("GB/T 706-2026")) {
        EXPECT_TRUE(AgreesWithin(cm2, area, DecimalsFor(cm2, 4))) << row;
    } else {
        EXPECT_NEAR(Round(cm2, DecimalsFor(cm2, 4)), area, 1e-9) << row;
    }
}

// A surface column printed to three decimals (GB/T 706) against the outline.
void ExpectSurface(double outline, double printed, double units, const std::string& row) {
    EXPECT_TRUE(AgreesWithin(outline, printed, 3, units)) << row;
}

// GB/T 11263 prints its surfaces to three significant figures.
void ExpectSurfaceToThreeFigures(double outline, double printed, const std::string& row) {
    EXPECT_TRUE(AgreesWithin(outline, printed, DecimalsFor(printed, 3))) << row;
}

std::string Dims(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : "*") + tolvara::NumberToText(v);
    return text;
}

}  // namespace

// ---- where every row comes from -------------------------------------------

namespace {

std::size_t CopyCount(const Source& source) {
    return static_cast<std::size_t>(
        std::ranges::count_if(source.copies, [](std::string_view c) { return !c.empty(); }));
}

// Whether the source names a copy in that repository among those printing the row's weight.
bool NamesCopy(const Source& source, std::string_view repository) {
    return std::ranges::any_of(source.copies, [&](std::string_view copy) { return copy.starts_with(repository); });
}

// The second copy of GB/T 706-2016 and GB/T 6728-2017.
constexpr std::string_view kSecondCopy = "cdaily1995-create/findingsteel-steel-sections-mcp ";

// A published row names the copies that print its weight, each a repository and its file
// or a page, and with one copy alone its label ends with the single-copy mark: the mark is
// there exactly when one copy is. A computed one is labelled as computed ("按 … 公式"),
// names its formula and no copy. Every label names an edition.
void ExpectSourced(const Source* source, const std::string& row) {
    ASSERT_NE(source, nullptr) << row;
    const std::string_view label = source->standard;
    EXPECT_NE(label.find("GB/T "), std::string_view::npos) << row;
    EXPECT_NE(label.find("-20"), std::string_view::npos) << row << ": no edition in " << label;
    const bool labelledComputed = label.starts_with("按 ") && label.ends_with(" 公式");
    const std::string mark = std::string(kSingleCopyMark) + "）";
    const bool marked = label.ends_with(mark);
    // The mark is the label's last words or nowhere.
    EXPECT_EQ(label.find(kSingleCopyMark), marked ? label.size() - mark.size() : std::string_view::npos) << row;
    if (source->basis == Basis::Published) {
        EXPECT_FALSE(labelledComputed) << row;
        ASSERT_FALSE(source->copies[0].empty()) << row << ": no copy named";
        for (std::string_view copy : source->copies) {
            // A repository and its file ("owner/name path"), or a page's address.
            if (!copy.empty()) {
                EXPECT_NE(copy.find('/'), std::string_view::npos) << row << ": " << copy;
            }
        }
        EXPECT_NE(source->copies[0], source->copies[1]) << row;
        EXPECT_EQ(marked, CopyCount(*source) == 1) << row << ": " << label;
    } else {
        EXPECT_TRUE(labelledComputed) << row << ": " << label;
        EXPECT_EQ(CopyCount(*source), 0u) << row;
        EXPECT_NE(source->note.find('='), std::string_view::npos) << row;
        EXPECT_FALSE(marked) << row;
    }
}

template <class Rows, class Name>
void ExpectAllSourced(const Rows& rows, Name name) {
    for (const auto& r : rows) ExpectSourced(r.source, name(r));
}

}  // namespace

TEST(Catalogues, EveryRowIsPublishedOrComputedByANamedFormula) {
    ExpectAllSourced(kIBeamRows, [](const TaperedRow& r) { return "I" + std::string(r.number); });
    ExpectAllSourced(kChannelRows, [](const TaperedRow& r) { return "[" + std::string(r.number); });
    ExpectAllSourced(kParallelChannelRows, [](const ParallelChannelRow& r) { return "PC" + std::string(r.number); });
    ExpectAllSourced(kEqualAngleRows, [](const EqualAngleRow& r) { return FromEqualAngle(r).size; });
    ExpectAllSourced(kUnequalAngleRows, [](const UnequalAngleRow& r) { return FromUnequalAngle(r).size; });
    ExpectAllSourced(kHBeamRows, [](const HBeamRow& r) { return FromHBeam(r).size; });
    ExpectAllSourced(kHSection2024Rows, [](const HSectionRow& r) { return "H" + Dims({r.h, r.b, r.t1, r.t2}); });
    ExpectAllSourced(kHKRows, [](const HSectionRow& r) { return "HK" + Dims({r.h, r.b, r.t1, r.t2}); });
    ExpectAllSourced(kSplitTeeRows, [](const SplitTeeRow& r) {
        return std::string(TSeriesName(r.series)) + Dims({r.h, r.b, r.t1, r.t2});
    });
    // Tees are labelled with the annex that prints them.
    for (const SplitTeeRow& r : kSplitTeeRows)
        EXPECT_NE(r.source->standard.find(" 附录"), std::string_view::npos) << r.source->standard;
    ExpectAllSourced(kHollowRows, [](const HollowRow& r) { return FromHollow(r).size; });
    ExpectAllSourced(kRoundBarRows, [](const BarRow& r) { return "Φ" + tolvara::NumberToText(r.size); });
    ExpectAllSourced(kSquareBarRows, [](const BarRow& r) { return "方钢" + tolvara::NumberToText(r.size); });
    ExpectAllSourced(kHexBarRows, [](const BarRow& r) { return "六角" + tolvara::NumberToText(r.size); });
    ExpectAllSourced(kOctBarRows, [](const BarRow& r) { return "八角" + tolvara::NumberToText(r.size); });
    ExpectAllSourced(kRebarRows, [](const RebarRow& r) { return "钢筋" + tolvara::NumberToText(r.d); });
}

// ---- GB/T 706 ----------------------------------------------------------------

// Areas to four figures by the standard's formulas. The fillet terms: 0.577 (I, flange
// slope 1:6) and 0.339 (channel, 1:10) are the coefficients the published areas follow;
// 0.615 and 0.349 miss most I and channel rows by several units in the last figure.
TEST(GB706, IBeamRows) {
    for (const TaperedRow& r : kIBeamRows) {
        const std::string row = "I" + std::string(r.number);
        ExpectAreaToFourFigures(r.h * r.d + 2 * r.t * (r.b - r.d) + 0.577 * (r.r * r.r - r.r1 * r.r1), r.area, r.source,
                                row);
        ExpectWeightFromArea(r.area, r.weight, row);
        // I18 is printed 0.681 where the outline gives 0.6817: one unit.
        ExpectSurface(surface::TaperedIBeam(r.h, r.b, r.d, r.r), r.surface, 1, row);
    }
}

TEST(GB706, ChannelRows) {
    for (const TaperedRow& r : kChannelRows) {
        const std::string row = "[" + std::string(r.number);
        ExpectAreaToFourFigures(r.h * r.d + 2 * r.t * (r.b - r.d) + 0.339 * (r.r * r.r - r.r1 * r.r1), r.area, r.source,
                                row);
        ExpectWeightFromArea(r.area, r.weight, row);
        ExpectSurface(surface::TaperedChannel(r.h, r.b, r.d, r.r), r.surface, 2, row);
    }
}

TEST(GB706, ParallelChannelRows) {
    for (const ParallelChannelRow& r : kParallelChannelRows) {
        const std::string row = "PC" + std::string(r.number);
        const double mm2 = r.h * r.tw + 2 * r.tf * (r.b - r.tw) + 2 * (1 - std::numbers::pi / 4) * r.r * r.r;
        EXPECT_TRUE(AgreesWithin(mm2 / 100, r.area, DecimalsFor(r.area, 4))) << row;
        ExpectWeightFromArea(r.area, r.weight, row);
        ExpectSurface(surface::ParallelChannel(r.h, r.b, r.tw, r.r), r.surface, 1, row);
    }
}

TEST(GB706, EqualAngleRows) {
    for (const EqualAngleRow& r : kEqualAngleRows) {
        const std::string row = FromEqualAngle(r).size;
        const double r1 = AngleToeRadius(r.d);
        ExpectAreaToFourFigures(r.d * (2 * r.b - r.d) + 0.215 * (r.r * r.r - 2 * r1 * r1), r.area, r.source, row);
        ExpectWeightFromArea(r.area, r.weight, row);
        ExpectSurface(surface::Angle(r.b, r.b, r.d, r.r), r.surface, 1, row);
    }
}

TEST(GB706, UnequalAngleRows) {
    for (const UnequalAngleRow& r : kUnequalAngleRows) {
        const std::string row = FromUnequalAngle(r).size;
        const double r1 = AngleToeRadius(r.d);
        ExpectAreaToFourFigures(r.d * (r.B + r.b - r.d) + 0.215 * (r.r * r.r - 2 * r1 * r1), r.area, r.source, row);
        ExpectWeightFromArea(r.area, r.weight, row);
        ExpectSurface(surface::Angle(r.B, r.b, r.d, r.r), r.surface, 1, row);
        EXPECT_GT(r.B, r.b) << row;
    }
}

// The rows the second copy of 2016 prints (cdaily1995-create/findingsteel-steel-sections-mcp),
// as it prints them: exactly these rows name that copy, with its area and weight; every
// other row of 2016 rests on the first copy.
TEST(GB706, RowsTheSecondCopyPrints) {
    struct Row {
        double area, weight;
        const Source* source;
    };
    std::map<std::string, Row> rows;
    for (const TaperedRow& r : kIBeamRows) rows[FromIBeam(r).size] = {r.area, r.weight, r.source};
    for (const TaperedRow& r : kChannelRows) rows[FromChannel(r).size] = {r.area, r.weight, r.source};
    for (const EqualAngleRow& r : kEqualAngleRows) rows[FromEqualAngle(r).size] = {r.area, r.weight, r.source};
    for (const UnequalAngleRow& r : kUnequalAngleRows) rows[FromUnequalAngle(r).size] = {r.area, r.weight, r.source};
    struct Printed {
        const char* size;
        double area, weight;
    };
    const Printed printed[] = {
        {"I10", 14.33, 11.3},       {"I12.6", 18.10, 14.2},     {"I14", 21.50, 16.9},      {"I16", 26.11, 20.5},
        {"I18", 30.74, 24.1},       {"I20a", 35.55, 27.9},      {"I20b", 39.55, 31.1},     {"I22a", 42.10, 33.1},
        {"I22b", 46.50, 36.5},      {"I25a", 48.51, 38.1},      {"I25b", 53.51, 42.0},     {"I28a", 55.37, 43.5},
        {"I28b", 60.97, 47.9},      {"I32a", 67.12, 52.7},      {"I32c", 79.92, 62.7},     {"I36a", 76.44, 60.0},
        {"I40a", 86.07, 67.6},      {"I45a", 102.4, 80.4},      {"[5", 6.925, 5.44},       {"[6.3", 8.446, 6.63},
        {"[8", 10.24, 8.04},        {"[10", 12.74, 10.0},       {"[12.6", 15.69, 12.3},    {"[14a", 18.51, 14.5},
        {"[14b", 21.31, 16.7},      {"[16a", 21.95, 17.2},      {"[16b", 25.15, 19.8},     {"[18a", 25.69, 20.2},
        {"[18b", 29.29, 23.0},      {"[20a", 28.83, 22.6},      {"[20b", 32.83, 25.8},     {"[22a", 31.83, 25.0},
        {"[25a", 34.91, 27.4},      {"[25b", 39.91, 31.3},      {"L40*4", 3.086, 2.42},    {"L50*4", 3.897, 3.06},
        {"L50*5", 4.803, 3.77},     {"L63*5", 6.143, 4.82},     {"L63*6", 7.288, 5.72},    {"L70*6", 8.160, 6.41},
        {"L70*7", 9.424, 7.40},     {"L75*6", 8.797, 6.91},     {"L75*8", 11.50, 9.03},    {"L80*6", 9.397, 7.38},
        {"L80*8", 12.30, 9.66},     {"L90*6", 10.64, 8.35},     {"L90*8", 13.94, 10.9},    {"L100*8", 15.64, 12.3},
        {"L100*10", 19.26, 15.1},   {"L63*40*6", 5.908, 4.64},  {"L75*50*6", 7.260, 5.70}, {"L80*50*6", 7.560, 5.93},
        {"L100*63*8", 12.58, 9.88}, {"L100*80*8", 13.94, 10.9},
    };
    std::set<std::string> inCopy;
    for (const Printed& p : printed) {
        inCopy.insert(p.size);
        const auto found = rows.find(p.size);
        ASSERT_NE(found, rows.end()) << p.size;
        EXPECT_EQ(found->second.area, p.area) << p.size;
        EXPECT_EQ(found->second.weight, p.weight) << p.size;
    }
    for (const auto& [size, row] : rows) {
        if (!row.source->standard.starts_with("GB/T 706-2016")) continue;
        EXPECT_EQ(NamesCopy(*row.source, kSecondCopy), inCopy.contains(size)) << size;
    }
}

// ---- GB/T 11263 ----------------------------------------------------------------

namespace {

// Area in mm² as the tables print it: four figures of the whole mm², mostly cut, some
// rounded; so within one unit (and one mm²) of the formula.
void ExpectHArea(double mm2, double area, const std::string& row) {
    const double printed = area * 100;
    const double unit = std::max(1.0, std::pow(10.0, std::floor(std::log10(printed)) - 3));
    EXPECT_LE(std::fabs(mm2 - printed), unit * 1.0001) << row << ": formula " << mm2 << " mm², table " << printed;
}

// Weights the tables print that are not 0.785 × their area to three figures.
const std::set<std::tuple<double, double, double, double>> kHPrintedOffWeight = {
    {139, 97, 3.2, 4.5},  // 13.43 cm² weighs 10.54; both editions print 10.6
};

void ExpectH(double h, double b, double t1, double t2, double r, double area, double weight, double surfaceM2,
             const std::string& row) {
    ExpectHArea(t1 * (h - 2 * t2) + 2 * b * t2 + 0.858 * r * r, area, row);
    if (!kHPrintedOffWeight.contains({h, b, t1, t2})) ExpectWeightFromArea(area, weight, row);
    ExpectSurfaceToThreeFigures(surface::HSection(h, b, t1, r), surfaceM2, row);
}

}  // namespace

TEST(GB11263, HBeamRows) {
    for (const HBeamRow& r : kHBeamRows) {
        const std::string row = FromHBeam(r).size;
        ExpectH(r.h, r.b, r.t1, r.t2, r.r, r.area, r.weight, r.surface, row);
        // These rows are all cut to whole mm² before the four figures are taken (rounding
        // instead misses HN198×99 22.68 and HW175×175 51.42).
        const double cut = std::floor(r.t1 * (r.h - 2 * r.t2) + 2 * r.b * r.t2 + 0.858 * r.r * r.r + 1e-6);
        const double step = std::pow(10.0, std::max(0, static_cast<int>(std::log10(cut)) - 3));
        EXPECT_NEAR(std::round(cut / step) * step / 100, r.area, 1e-9) << row;
        // The model a row is listed under is its nominal size: close to it.
        EXPECT_LE(std::fabs(r.modelH - r.h), 100) << row;  // the heavy HW400 rows reach 498
        EXPECT_LE(std::fabs(r.modelB - r.b), 35) << row;
    }
    for (const HSectionRow& r : kHSection2024Rows)
        ExpectH(r.h, r.b, r.t1, r.t2, r.r, r.area, r.weight, r.surface, "H" + Dims({r.h, r.b, r.t1, r.t2}));
    for (const HSectionRow& r : kHKRows)
        ExpectH(r.h, r.b, r.t1, r.t2, r.r, r.area, r.weight, r.surface, "HK" + Dims({r.h, r.b, r.t1, r.t2}));
}

// The 2024 rows beyond the HW/HM/HN/HT ones are new sizes, not the same rows again.
TEST(GB11263, AddedRowsAreNew) {
    std::set<std::tuple<double, double, double, double>> seen;
    for (const HBeamRow& r : kHBeamRows) EXPECT_TRUE(seen.insert({r.h, r.b, r.t1, r.t2}).second) << FromHBeam(r).size;
    for (const HSectionRow& r : kHSection2024Rows)
        EXPECT_TRUE(seen.insert({r.h, r.b, r.t1, r.t2}).second) << "H" << Dims({r.h, r.b, r.t1, r.t2});
    std::set<std::tuple<double, double, double, double>> hk;
    for (const HSectionRow& r : kHKRows)
        EXPECT_TRUE(hk.insert({r.h, r.b, r.t1, r.t2}).second) << "HK" << Dims({r.h, r.b, r.t1, r.t2});
}

// Each tee is half of a listed H: its height half the H's, the same flange, web and root
// radius, and its model half the H's model. Area, weight and surface follow the tee's own
// arithmetic.
TEST(GB11263, SplitTeeRows) {
    EXPECT_EQ(kSplitTeeRows.size(), 80u);
    std::size_t counts[3] = {};
    for (const SplitTeeRow& r : kSplitTeeRows) {
        const std::string row = std::string(TSeriesName(r.series)) + Dims({r.h, r.b, r.t1, r.t2});
        ++counts[static_cast<int>(r.series)];
        const HBeamRow* parent = nullptr;
        for (const HBeamRow& h : kHBeamRows)
            if (h.h == 2 * r.h && h.b == r.b && h.t1 == r.t1 && h.t2 == r.t2) parent = &h;
        ASSERT_NE(parent, nullptr) << row;
        EXPECT_EQ(parent->r, r.r) << row;
        EXPECT_EQ(parent->modelH, 2 * r.modelH) << row;
        EXPECT_EQ(parent->modelB, r.modelB) << row;
        // TW from HW, TM from HM, TN from HN (and the one HT171×89, listed with the TN).
        const HSeries expected[] = {HSeries::HW, HSeries::HM, HSeries::HN};
        if (parent->series != HSeries::HT) {
            EXPECT_EQ(parent->series, expected[static_cast<int>(r.series)]) << row;
        } else {
            EXPECT_EQ(r.series, TSeries::TN) << row;
        }

        ExpectHArea(r.t1 * (r.h - r.t2) + r.b * r.t2 + 0.429 * r.r * r.r, r.area, row);
        ExpectWeightFromArea(r.area, r.weight, row);
        ExpectSurfaceToThreeFigures(surface::SplitTee(r.h, r.b, r.r), r.surface, row);
        // Two tees weigh what their H weighs, to the rounding of both.
        EXPECT_NEAR(2 * r.weight, parent->weight, 0.012 * parent->weight) << row;
    }
    EXPECT_EQ(counts[0], 19u);
    EXPECT_EQ(counts[1], 15u);
    EXPECT_EQ(counts[2], 46u);
}

// ---- GB/T 6728 ----------------------------------------------------------------

namespace {

double HollowArea(double h, double b, double t, double R) {
    const double inner = R - t;
    return (2 * t * (h + b - 2 * t) - (4 - std::numbers::pi) * (R * R - inner * inner)) / 100;
}

// The outer corner radius the 2025 annex gives the wall.
double RadiusByRule(double t) { return t <= 6 ? 2 * t : t <= 10 ? 2.5 * t : 3 * t; }

// Printed figures that do not follow the formula to within one unit (gb6728.h says why
// the rows carry them): area and weight of □160×80×4, the weight of the others.
const std::set<std::tuple<double, double, double>> kHollowPrintedOffArea = {{160, 80, 4}};
const std::set<std::tuple<double, double, double>> kHollowPrintedOffWeight = {
    {160, 80, 4}, {160, 80, 5}, {160, 80, 8}, {180, 100, 8}, {60, 40, 4}};

}  // namespace

TEST(GB6728, HollowRows) {
    for (const HollowRow& r : kHollowRows) {
        const std::string row = FromHollow(r).size;
        EXPECT_GE(r.h, r.b) << row;
        const double area = HollowArea(r.h, r.b, r.t, r.R);
        if (r.source->basis == Basis::Computed) {
            // Exactly the 2025 formula with its radius.
            EXPECT_EQ(r.R, RadiusByRule(r.t)) << row;
            EXPECT_NEAR(Round(area, 3), r.area, 1e-9) << row;
        } else if (!kHollowPrintedOffArea.contains({r.h, r.b, r.t})) {
            EXPECT_TRUE(AgreesWithin(area, r.area, 3)) << row;
        }
        if (!kHollowPrintedOffWeight.contains({r.h, r.b, r.t})) {
            EXPECT_TRUE(AgreesWithin(r.area * 0.785, r.weight, 3)) << row;
        }
        // The radius is one of the three the standard uses, never more than 3t.
        EXPECT_TRUE(r.R == 2 * r.t || r.R == 2.5 * r.t || r.R == 3 * r.t) << row;
    }
}

// Rows as the public copies print them, including every row whose figure was settled
// against them (gb6728.h). The second copy prints cm² too; the first gives kg/m only. The
// rows of the second copy, and only they, name it.
TEST(GB6728, PublishedRows) {
    struct Published {
        double h, b, t, area, weight;
        int weightDecimals = 3;
    };
    const Published published[] = {
        // cdaily1995-create/findingsteel-steel-sections-mcp (cm², kg/m)
        {40, 40, 2.5, 3.589, 2.817},
        {40, 40, 3, 4.208, 3.303},
        {50, 50, 3, 5.408, 4.245},
        {50, 50, 4, 6.947, 5.454},
        {60, 60, 2.5, 5.589, 4.387},
        {60, 60, 3, 6.608, 5.187},
        {80, 80, 3, 9.008, 7.071},
        {80, 80, 4, 11.747, 9.222},
        {120, 120, 4, 18.147, 14.246},
        {120, 120, 5, 22.356, 17.549},
        {150, 150, 6, 33.633, 26.402},
        {150, 150, 8, 43.242, 33.945},
        {80, 40, 3, 6.608, 5.187},
        {100, 50, 3, 8.408, 6.60, 2},
        {100, 50, 4, 10.947, 8.594},
        {120, 60, 3, 10.208, 8.013},
        {120, 60, 4, 13.347, 10.478},
        {160, 80, 4, 18.117, 14.216},
        {160, 80, 6, 26.433, 20.749},
        {200, 100, 6, 33.632, 26.40, 2},
        {200, 100, 8, 43.791, 34.376},
        {200, 200, 6, 45.6, 35.8, 1},
        {200, 200, 8, 59.2, 46.5, 1},
        // ThinkerHua/SectionSteelCalculationTool (kg/m; area 0: not printed there)
        {20, 20, 1.2, 0, 0.679},
        {120, 120, 6, 0, 20.749},
        {30, 30, 1.5, 0, 1.296},
        {120, 120, 8, 0, 26.84, 2},
        {140, 140, 8, 0, 31.864},
        {160, 160, 8, 0, 36.888},
        {150, 100, 8, 0, 28.096},
        {160, 80, 5, 0, 17.519},
        {160, 80, 8, 0, 26.81, 2},
        {180, 100, 8, 0, 31.861},
        {60, 40, 4, 0, 5.451},
        {40, 25, 2.5, 0, 2.23, 2},
        {600, 400, 16, 0, 235, 0},
    };
    std::set<std::tuple<double, double, double>> inSecondCopy;
    for (const Published& p : published) {
        const HollowRow* found = nullptr;
        for (const HollowRow& r : kHollowRows)
            if (r.h == p.h && r.b == p.b && r.t == p.t) found = &r;
        const std::string row = Dims({p.h, p.b, p.t});
        ASSERT_NE(found, nullptr) << row;
        EXPECT_EQ(found->source->basis, Basis::Published) << row;
        if (p.area > 0) inSecondCopy.insert({p.h, p.b, p.t});  // only the second copy prints areas
        if (p.area > 0) {
            // The copy gives □200×200×6 and ×8 to three figures only (45.60, 59.20).
            EXPECT_NEAR(Round(found->area, p.weightDecimals == 1 ? 1 : 3), p.area, 1e-9) << row;
        }
        EXPECT_NEAR(Round(found->weight, p.weightDecimals), p.weight, 1e-9) << row;
    }
    for (const HollowRow& r : kHollowRows)
        EXPECT_EQ(NamesCopy(*r.source, kSecondCopy), inSecondCopy.contains({r.h, r.b, r.t})) << FromHollow(r).size;
}

TEST(GB6728, SurfaceFromTheOutline) {
    struct Case {
        double h, b, t, surface;
    };
    // 2(H + B − 4R + πR): □100×4 with R = 8; □200×100×8 with R = 16; □300×300×19 with R = 57.
    const Case cases[] = {{100, 100, 4, 0.3862654}, {200, 100, 8, 0.5725310}, {300, 300, 19, 1.1021416}};
    for (const Case& c : cases) {
        const HollowRow* row = nullptr;
        for (const HollowRow& r : kHollowRows)
            if (r.h == c.h && r.b == c.b && r.t == c.t) row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(surface::SurfacePerMetre(*row), c.surface, 1e-6) << Dims({c.h, c.b, c.t});
    }
}

// ---- GB/T 702 and GB/T 1499.2 ---------------------------------------------------

namespace {

// value rounded half to even to `figures` significant figures, as GB/T 8170 rounds; a
// product such as 300² × 0.00785 = 706.5 is a tie even where binary arithmetic misses it.
double RoundHalfEven(double value, int figures) {
    const double scale = std::pow(10.0, DecimalsFor(value, figures));
    const double scaled = value * scale;
    const double below = std::floor(scaled);
    if (std::fabs(scaled - below - 0.5) < 1e-6) return (std::fmod(below, 2) == 0 ? below : below + 1) / scale;
    return std::round(scaled) / scale;
}

// A printed bar figure is the outline's weight to the table's precision, within one unit;
// a computed one is exactly that.
void ExpectBars(std::span<const BarRow> rows, std::span<const double> sizes, double areaFactor, int figuresFromTen,
                const char* kind) {
    ASSERT_EQ(rows.size(), sizes.size()) << kind;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BarRow& r = rows[i];
        const std::string row = kind + tolvara::NumberToText(r.size);
        EXPECT_EQ(r.size, sizes[i]) << row;
        const double exact = areaFactor * r.size * r.size * 0.00785;
        const int figures = exact >= 10 ? figuresFromTen : 3;
        const double expected = RoundHalfEven(exact, figures);
        if (r.source->basis == Basis::Computed) {
            EXPECT_NEAR(r.weight, expected, 1e-9) << row;
        } else {
            EXPECT_TRUE(AgreesWithin(exact, r.weight, DecimalsFor(r.weight, figures))) << row;
        }
    }
}

}  // namespace

TEST(GB702, BarRows) {
    ExpectBars(kRoundBarRows, kRoundSquareSizes, std::numbers::pi / 4, 3, "Φ");
    ExpectBars(kSquareBarRows, kRoundSquareSizes, 1, 3, "方钢");
    // The hexagon and octagon tables give two decimals from 10 kg/m (10.88).
    ExpectBars(kHexBarRows, kHexagonSizes, std::numbers::sqrt3 / 2, 4, "六角");
    ExpectBars(kOctBarRows, kOctagonSizes, 2 * (std::numbers::sqrt2 - 1), 4, "八角");
}

// The figures the copies print, for common sizes and at the rounding edges.
TEST(GB702, PrintedFigures) {
    const auto weightOf = [](std::span<const BarRow> rows, double size) {
        for (const BarRow& r : rows)
            if (r.size == size) return r.weight;
        return 0.0;
    };
    EXPECT_EQ(weightOf(kRoundBarRows, 20), 2.47);
    EXPECT_EQ(weightOf(kRoundBarRows, 10), 0.617);
    EXPECT_EQ(weightOf(kRoundBarRows, 5.5), 0.186);  // 0.18651, printed cut
    EXPECT_EQ(weightOf(kRoundBarRows, 40), 9.86);
    EXPECT_EQ(weightOf(kSquareBarRows, 30), 7.06);  // 7.065, half to even
    EXPECT_EQ(weightOf(kSquareBarRows, 10), 0.785);
    EXPECT_EQ(weightOf(kHexBarRows, 8), 0.435);
    EXPECT_EQ(weightOf(kHexBarRows, 40), 10.88);
    EXPECT_EQ(weightOf(kOctBarRows, 16), 1.66);
    EXPECT_EQ(weightOf(kRoundBarRows, 250), 385);
}

// A bar's figure is either quoted from the 2026 tables (and then an older print shows it
// too) or read from an older print, which its label names.
TEST(GB702, LabelsNameThePrintTheFigureWasReadFrom) {
    for (std::span<const BarRow> rows :
         {std::span<const BarRow>(kRoundBarRows), std::span<const BarRow>(kSquareBarRows),
          std::span<const BarRow>(kHexBarRows), std::span<const BarRow>(kOctBarRows)}) {
        for (const BarRow& r : rows) {
            if (r.source->basis != Basis::Published) continue;
            const std::string_view label = r.source->standard;
            if (label == "GB/T 702-2026") {
                EXPECT_EQ(CopyCount(*r.source), 2u) << r.size;
            } else {
                EXPECT_TRUE(label.starts_with("GB/T 702-2026（数值取自")) << r.size << ": " << label;
            }
        }
    }
    const auto labelOf = [](std::span<const BarRow> rows, double size) {
        for (const BarRow& r : rows)
            if (r.size == size) return r.source->standard;
        return std::string_view();
    };
    EXPECT_EQ(labelOf(kRoundBarRows, 10), "GB/T 702-2026");
    EXPECT_EQ(labelOf(kSquareBarRows, 10), "GB/T 702-2026");
    EXPECT_EQ(labelOf(kRoundBarRows, 20), "GB/T 702-2026（数值取自旧版 GB/T 702，单一来源）");
    EXPECT_EQ(labelOf(kHexBarRows, 8), "GB/T 702-2026");
    EXPECT_EQ(labelOf(kOctBarRows, 16), "GB/T 702-2026");
    EXPECT_EQ(labelOf(kHexBarRows, 20), "GB/T 702-2026（数值取自 GB/T 705-1989，单一来源）");
    EXPECT_EQ(labelOf(kRoundBarRows, 60), "按 GB/T 702-2026 公式");
}

// GB/T 1499.2: nominal area π/4·d² to four figures, mass area × 0.00785 to three.
TEST(GB1499, RebarRows) {
    for (const RebarRow& r : kRebarRows) {
        EXPECT_TRUE(AgreesWithin(std::numbers::pi / 4 * r.d * r.d, r.area, DecimalsFor(r.area, 4))) << r.d;
        EXPECT_TRUE(AgreesWithin(r.area * 0.00785, r.weight, DecimalsFor(r.weight, 3))) << r.d;
    }
}

// ---- figures settled against the copies -----------------------------------------

// The rows whose figures changed when they were settled, and one row of each source,
// as the copies print them: a slip in retyping the tables shows here.
TEST(Catalogues, SettledFigures) {
    const auto h = [](double hh, double b, double t1, double t2) -> const HBeamRow* {
        for (const HBeamRow& r : kHBeamRows)
            if (r.h == hh && r.b == b && r.t1 == t1 && r.t2 == t2) return &r;
        return nullptr;
    };
    struct HCase {
        double h, b, t1, t2, area, weight, surface;
        std::string_view standard;
    };
    const HCase hCases[] = {
        {118, 58, 3.2, 4.5, 9.25, 7.26, 0.448, "GB/T 11263-2024"},
        {120, 59, 4, 5.5, 11.39, 8.94, 0.454, "GB/T 11263-2024"},
        {139, 97, 3.2, 4.5, 13.43, 10.6, 0.646, "GB/T 11263-2024"},
        {100, 100, 6, 8, 21.58, 16.9, 0.574, "GB/T 11263-2024"},
        {650, 300, 13, 20, 202.1, 159, 2.44, "GB/T 11263-2024"},
        {475, 151.5, 8.5, 15.5, 86.15, 67.6, 1.52, "GB/T 11263-2017（单一来源）"},
    };
    for (const HCase& c : hCases) {
        const HBeamRow* r = h(c.h, c.b, c.t1, c.t2);
        ASSERT_NE(r, nullptr) << c.h;
        EXPECT_EQ(r->area, c.area) << c.h;
        EXPECT_EQ(r->weight, c.weight) << c.h;
        EXPECT_EQ(r->surface, c.surface) << c.h;
        EXPECT_EQ(r->source->standard, c.standard) << c.h;
    }
    EXPECT_EQ(kIBeamRows[0].surface, 0.432);  // I10
    EXPECT_EQ(kChannelRows[20].number, "25a");
    EXPECT_EQ(kChannelRows[20].surface, 0.772);         // printed 0.722, a misprint
    EXPECT_EQ(kEqualAngleRows.front().surface, 0.078);  // L20×3
    const EqualAngleRow& l280 = *std::find_if(kEqualAngleRows.begin(), kEqualAngleRows.end(),
                                              [](const EqualAngleRow& r) { return r.b == 280 && r.d == 20; });
    EXPECT_EQ(std::tie(l280.area, l280.weight, l280.surface), std::make_tuple(109.3, 85.8, 1.103));
    EXPECT_EQ(l280.source->standard, "GB/T 706-2026（单一来源）");
    // L150×90×15: printed 25.7, which its printed area 33.95 cm² does not weigh.
    const UnequalAngleRow& l150 = *std::find_if(kUnequalAngleRows.begin(), kUnequalAngleRows.end(),
                                                [](const auto& r) { return r.B == 150 && r.b == 90 && r.d == 15; });
    EXPECT_EQ(std::tie(l150.area, l150.weight), std::make_tuple(33.95, 26.7));
    EXPECT_EQ(l150.source->standard, "GB/T 706-2016（表印 25.7，按面积 26.7）");
    // □160×80×4 carries its print, and its label the formula's figure.
    const HollowRow& rhs = *std::find_if(kHollowRows.begin(), kHollowRows.end(),
                                         [](const HollowRow& r) { return r.h == 160 && r.b == 80 && r.t == 4; });
    EXPECT_EQ(rhs.weight, 14.216);
    EXPECT_EQ(rhs.source->standard, "GB/T 6728-2017（公式得 14.246）");
    EXPECT_NEAR(Round(HollowArea(160, 80, 4, 8) * 0.785, 3), 14.246, 1e-9);
    EXPECT_EQ(kParallelChannelRows.front().area, 10.35);  // PC8
    EXPECT_EQ(kSplitTeeRows.front().weight, 8.47);        // TW50×100
    EXPECT_EQ(kSplitTeeRows.front().source->standard, "GB/T 11263-2024 附录C");
    EXPECT_EQ(kHKRows.front().source->standard, "GB/T 11263-2024（单一来源）");
    EXPECT_EQ(kHKRows.front().area, 24.71);
}

// Sizes ascend and every designation names one row only.
TEST(Catalogues, DesignationsAreUnique) {
    std::set<std::string> seen;
    const auto add = [&seen](const Section& s) {
        EXPECT_TRUE(seen.insert(s.size).second) << s.size;
        EXPECT_GT(s.unitWeight, 0) << s.size;
    };
    for (const auto& r : kIBeamRows) add(FromIBeam(r));
    for (const auto& r : kChannelRows) add(FromChannel(r));
    for (const auto& r : kEqualAngleRows) add(FromEqualAngle(r));
    for (const auto& r : kUnequalAngleRows) add(FromUnequalAngle(r));
    for (const auto& r : kHBeamRows) add(FromHBeam(r));
    for (const auto& r : kHollowRows) add(FromHollow(r));
    for (const auto& r : kRebarRows) add(FromRebar(r, ""));
}

TEST(Catalogues, BarSizesAscend) {
    const auto ascending = [](const auto& sizes) {
        for (std::size_t i = 1; i < sizes.size(); ++i)
            if (!(sizes[i - 1] < sizes[i])) return false;
        return sizes.front() > 0;
    };
    EXPECT_TRUE(ascending(kRoundSquareSizes));
    EXPECT_TRUE(ascending(kHexagonSizes));
    EXPECT_TRUE(ascending(kOctagonSizes));
    EXPECT_TRUE(ascending(kFlatWidths));
    EXPECT_TRUE(ascending(kFlatThicknesses));
}

// ---- outline formulas ----------------------------------------------------------

// Hand-worked outlines, mm of perimeter.
TEST(Surface, Outlines) {
    const double q = 2 - std::numbers::pi / 2;
    struct Case {
        double got, outline;
        const char* what;
    };
    const Case cases[] = {
        {surface::HSection(100, 100, 6, 8), 200 + 400 - 12 - 4 * q * 8, "H100*100*6*8"},
        {surface::SplitTee(50, 100, 8), 300 - 2 * q * 8, "T50*100"},
        {surface::Angle(50, 50, 4, 5.5), 200 - q * (5.5 + 8.0 / 3), "L50*4"},
        {surface::ParallelChannel(80, 43, 5, 8), 160 + 172 - 10 - 2 * q * 8, "PC8"},
        {surface::Hollow(100, 100, 8), 400 - 2 * (4 - std::numbers::pi) * 8, "□100*4"},
        {surface::WeldedH(400, 200, 8), 800 + 800 - 16, "BH400*200*8*13"},
        {surface::Round(20), std::numbers::pi * 20, "Φ20"},
        {surface::SquareBar(20), 80, "方钢20"},
        {surface::HexBar(20), 6 * 20 / std::numbers::sqrt3, "六角20"},
        {surface::OctBar(20), 8 * 20 * std::tan(std::numbers::pi / 8), "八角20"},
        {surface::Flat(200, 10), 420, "-10*200"},
        {surface::LippedC(160, 60, 20, 2.5), 320 + 240 + 80 - 15, "C160*60*20*2.5"},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.outline / 1000, 1e-12) << c.what;
    // The taper: I10 by hand, the flange 1/6 thinner over its outstand, root fillets only.
    const double sloped = 63.5 * std::sqrt(1 + 1.0 / 36);
    EXPECT_NEAR(surface::TaperedIBeam(100, 68, 4.5, 6.5),
                (136 + 4 * (7.6 - 63.5 / 24) + 2 * sloped + 2 * (100 - 2 * (7.6 + 63.5 / 24)) - 4 * q * 6.5) / 1000,
                1e-12);
}

// ---- formulas of the families without a table ---------------------------------

// Formula families against hand-worked values.
TEST(Formulas, UnitWeights) {
    struct Case {
        std::optional<Section> section;
        double weight;
        const char* size;
    };
    const Case cases[] = {
        // Sizes no table lists: the outline.
        {WeighRoundBar(20.5), 3.14159265358979 / 4 * 20.5 * 20.5 * 0.00785, "Φ20.5"},
        {WeighSquareBar(20.5), 420.25 * 0.00785, "方钢20.5"},
        {WeighHexBar(20.5), 363.94717594041 * 0.00785, "六角20.5"},
        {WeighOctBar(20.5), 348.14649917459 * 0.00785, "八角20.5"},
        {WeighFlatBar(5, 50), 250 * 0.00785, "扁50*5"},
        {WeighPlate(10, 1500), 15000 * 0.00785, "-10*1500"},
        {WeighSeamlessPipe(114, 4), 0.0246615 * 110 * 4, "无缝Φ114*4"},
        {WeighWeldedPipe(114, 4), 10.8511, "Φ114*4"},
        {WeighWeldedH(400, 200, 8, 13), (5200 + 2992) * 0.00785, "BH400*200*8*13"},
        {WeighCSection(160, 60, 20, 2.5), 0.00785 * (320 * 2.5 - 25), "C160*60*20*2.5"},
        {WeighCheckeredPlate(4.5, 1500), 37.3 * 1.5, "花纹板4.5*1500"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.section.has_value()) << c.size;
        EXPECT_NEAR(c.section->unitWeight, c.weight, 1e-9 * c.weight) << c.size;
        EXPECT_EQ(c.section->size, c.size);
    }
}

TEST(Formulas, ImpossibleSizesHaveNoWeight) {
    EXPECT_FALSE(WeighRoundBar(0));
    EXPECT_FALSE(WeighRoundBar(-5));
    EXPECT_FALSE(WeighRoundBar(std::nan("")));
    EXPECT_FALSE(WeighRoundBar(1e300));
    EXPECT_FALSE(WeighSeamlessPipe(20, 10.5));
    EXPECT_FALSE(WeighWeldedPipe(20, 10.5));
    EXPECT_FALSE(WeighWeldedH(20, 200, 8, 10));    // no web left
    EXPECT_FALSE(WeighCSection(2, 1, 1, 2));       // bends take more than the strip
    EXPECT_FALSE(WeighCheckeredPlate(4.2, 1000));  // not a row of the table
    EXPECT_FALSE(WeighPlate(0, 1000));
}

TEST(Formulas, FlatBarOrPlate) {
    EXPECT_TRUE(IsStandardFlatBar(10, 200));
    EXPECT_TRUE(IsStandardFlatBar(5, 50));
    EXPECT_FALSE(IsStandardFlatBar(10, 1500));  // not a GB/T 702 width
    EXPECT_FALSE(IsStandardFlatBar(2, 50));     // thinner than the range
    EXPECT_FALSE(IsStandardFlatBar(70, 100));   // thicker than the range
    EXPECT_FALSE(IsStandardFlatBar(12, 12));    // a square bar, not a flat one
}
