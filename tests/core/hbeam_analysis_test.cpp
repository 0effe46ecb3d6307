#include "core/hbeam_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace tolvara;
using Texts = std::array<std::string, 4>;
using Outcome = HBeamAnalysis::Outcome;

namespace {

// A state left by an earlier analysis, so that "unchanged" is visible.
constexpr HBeamState kEarlier{1.5f, 2.5f, 3.0f, 4.0, 5.0, 0.0};

const Texts kDrawnOrder{"400", "200", "8", "13"};
// What the drawn beam weighs a metre without welds.
constexpr const char* kUnitReport =
    "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
    "     腹板单位重量为23 千克/米\r     焊缝单位重量为0 千克/米";

}  // namespace

TEST(AnalyseHBeam, WritesBothReportsForTheWorkedExample) {
    HBeamState state = kEarlier;
    auto r = AnalyseHBeam(kDrawnOrder, "6", false, "8", state, "old", "old");
    EXPECT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(r.texts, kDrawnOrder);
    EXPECT_EQ(r.label3,
              "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
              "     腹板单位重量为23 千克/米\r     焊缝单位重量为0 千克/米");
    EXPECT_EQ(r.label5,
              "  H 钢6米 重量为 386 千克\r     翼板6米 重量为245 千克\r"
              "     腹板6米 重量为141 千克\r     焊缝6米 重量为0 千克");
    EXPECT_EQ(state, (HBeamState{40.82f, 23.4872f, 6.0f, 13.0, 8.0, 0.0}));

    state = kEarlier;
    r = AnalyseHBeam(kDrawnOrder, "6", true, "8", state, "", "");
    EXPECT_EQ(r.label3,
              "  H 钢单位重量为 65 千克/米\r     翼板单位重量为41 千克/米\r"
              "     腹板单位重量为23 千克/米\r     焊缝单位重量为1 千克/米");
    EXPECT_EQ(r.label5,
              "  H 钢6米 重量为 392 千克\r     翼板6米 重量为245 千克\r"
              "     腹板6米 重量为141 千克\r     焊缝6米 重量为6 千克");
    EXPECT_DOUBLE_EQ(state.HFWeight, 1.0048);
}

TEST(AnalyseHBeam, ArrangementPassIsNotASort) {
    const struct { Texts typed, arranged; Outcome outcome; } cases[] = {
        {{"200", "400", "13", "8"}, kDrawnOrder, Outcome::Done},
        {{"400", "200", "13", "8"}, kDrawnOrder, Outcome::Done},
        {{"400", "13", "8", "200"}, kDrawnOrder, Outcome::Done},
        {{"400", "200", "8", "13"}, kDrawnOrder, Outcome::Done},
        {{"200", "200", "10", "10"}, {"200", "200", "10", "10"}, Outcome::Done},
        // Texts move as they stand; only the comparison reads numbers.
        {{"200mm", "400 mm", "13", "8x"}, {"400 mm", "200mm", "8x", "13"}, Outcome::Done},
        // Blanks are not empty: they read 0 and take part in the pass.
        {{"400", "  ", "8", "13"}, {"400", "13", "  ", "8"}, Outcome::Done},
        // Flanges 400 thick on a beam 13 high: arranged, then refused.
        {{"8", "13", "400", "200"}, {"13", "200", "8", "400"}, Outcome::Refused},
    };
    for (const auto& c : cases) {
        HBeamState state;
        const auto r = AnalyseHBeam(c.typed, "6", false, "8", state, "", "");
        EXPECT_EQ(r.outcome, c.outcome) << c.typed[0] << "," << c.typed[1] << "," << c.typed[2] << "," << c.typed[3];
        EXPECT_EQ(r.texts, c.arranged) << c.typed[0] << "," << c.typed[1] << "," << c.typed[2] << "," << c.typed[3];
        if (c.arranged == kDrawnOrder) {
            EXPECT_EQ(r.label3, kUnitReport);
        }
    }
}

TEST(AnalyseHBeam, StopsAtTheFirstEmptyField) {
    const struct { Texts typed; int field; } cases[] = {
        {{"", "400", "13", "8"}, 0},  {{"200", "", "13", "8"}, 1},
        {{"200", "400", "", "8"}, 2}, {{"200", "400", "13", ""}, 3},
        {{"200", "", "", ""}, 1},
    };
    for (const auto& c : cases) {
        HBeamState state = kEarlier;
        const auto r = AnalyseHBeam(c.typed, "6", true, "8", state, "a", "b");
        EXPECT_EQ(r.outcome, Outcome::Missing);
        EXPECT_EQ(r.missingField, c.field);
        EXPECT_EQ(r.texts, c.typed);  // not arranged
        EXPECT_EQ(state, kEarlier);
        EXPECT_EQ(r.label3, "a");
        EXPECT_EQ(r.label5, "b");
    }
    EXPECT_EQ(HBeamMissingMessage(2), "数据筐 3 未输入数据");
    EXPECT_EQ(HBeamMissingMessage(0), "数据筐 1 未输入数据");
}

TEST(AnalyseHBeam, RefusesWhatWouldWeighBelowZero) {
    const struct { Texts typed, arranged; const char* length; } cases[] = {
        {{"100", "90", "8", "60"}, {"100", "90", "8", "60"}, "6"},  // web height 100 − 120
        {kDrawnOrder, kDrawnOrder, "-6"},
        {kDrawnOrder, kDrawnOrder, "-0.001"},
        {{"400", "200", "8", "-13"}, {"400", "200", "-13", "8"}, "6"},
        {{"400", "-200", "8", "13"}, {"400", "13", "-200", "8"}, "6"},
        {{"-400", "-200", "-8", "-13"}, {"-200", "-13", "-400", "-8"}, "6"},
    };
    for (const auto& c : cases) {
        HBeamState state = kEarlier;
        const auto r = AnalyseHBeam(c.typed, c.length, true, "8", state, "a", "b");
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.typed[0] << " " << c.length;
        EXPECT_EQ(r.texts, c.arranged) << c.typed[0] << " " << c.length;
        EXPECT_EQ(state, kEarlier);
        EXPECT_EQ(r.label3, "a");
        EXPECT_EQ(r.label5, "b");
    }
}

TEST(AnalyseHBeam, ReadsLengthAndWeldTexts) {
    const struct {
        const char* length; bool welds; const char* weld; double weldsBefore;
        const char *unit, *along; double weldsAfter; float hlength;
    } cases[] = {
        {"", false, "8", 0, "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
         "     腹板单位重量为23 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢米 重量为 0 千克\r     翼板米 重量为0 千克\r"
         "     腹板米 重量为0 千克\r     焊缝米 重量为0 千克", 0, 0},
        {"6m", false, "8", 0, "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
         "     腹板单位重量为23 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢6m米 重量为 386 千克\r     翼板6m米 重量为245 千克\r"
         "     腹板6m米 重量为141 千克\r     焊缝6m米 重量为0 千克", 0, 6},
        {"6", true, "", 1.0048, "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
         "     腹板单位重量为23 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢6米 重量为 386 千克\r     翼板6米 重量为245 千克\r"
         "     腹板6米 重量为141 千克\r     焊缝6米 重量为0 千克", 0, 6},
        {"6", true, "8mm", 0, "  H 钢单位重量为 65 千克/米\r     翼板单位重量为41 千克/米\r"
         "     腹板单位重量为23 千克/米\r     焊缝单位重量为1 千克/米",
         "  H 钢6米 重量为 392 千克\r     翼板6米 重量为245 千克\r"
         "     腹板6米 重量为141 千克\r     焊缝6米 重量为6 千克", 1.0048, 6},
        // Without welds the stored weld weight is reported as it stands; the
        // window resets it whenever the weld choice changes.
        {"6", false, "8", 1.0048, "  H 钢单位重量为 64 千克/米\r     翼板单位重量为41 千克/米\r"
         "     腹板单位重量为23 千克/米\r     焊缝单位重量为1 千克/米",
         "  H 钢6米 重量为 386 千克\r     翼板6米 重量为245 千克\r"
         "     腹板6米 重量为141 千克\r     焊缝6米 重量为6 千克", 1.0048, 6},
    };
    for (const auto& c : cases) {
        HBeamState state;
        state.HFWeight = c.weldsBefore;
        const auto r = AnalyseHBeam(kDrawnOrder, c.length, c.welds, c.weld, state, "", "");
        EXPECT_EQ(r.label3, c.unit) << '"' << c.length << '"';
        EXPECT_EQ(r.label5, c.along) << '"' << c.length << '"';
        EXPECT_DOUBLE_EQ(state.HFWeight, c.weldsAfter);
        EXPECT_EQ(state.Hlength, c.hlength);
    }
}

TEST(AnalyseHBeam, KeepsSinglePrecisionWhereTheWindowDoes) {
    // Each case lands on a whole number that a double-only analysis gets wrong.
    const struct {
        Texts typed; const char* length; bool welds;
        const char *unit, *along;
    } cases[] = {
        // Single sum 71.5 → 72; in double 71.4999… → 71.
        {{"434", "217", "8.7", "12.8"}, "6", false,
         "  H 钢单位重量为 72 千克/米\r     翼板单位重量为44 千克/米\r"
         "     腹板单位重量为28 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢6米 重量为 429 千克\r     翼板6米 重量为262 千克\r"
         "     腹板6米 重量为167 千克\r     焊缝6米 重量为0 千克"},
        // Single beam weight × 7 rounds to single 1769.5 → 1770; in double 1769.4999… → 1769.
        {{"542", "271", "27", "36"}, "7", false,
         "  H 钢单位重量为 253 千克/米\r     翼板单位重量为153 千克/米\r"
         "     腹板单位重量为100 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢7米 重量为 1770 千克\r     翼板7米 重量为1072 千克\r"
         "     腹板7米 重量为697 千克\r     焊缝7米 重量为0 千克"},
        // Web weight stored single: 72.2777786 × 9 = 650.50001 → 651; in double 650.49998 → 650.
        {{"670", "335", "14.4", "15.3"}, "9", false,
         "  H 钢单位重量为 153 千克/米\r     翼板单位重量为80 千克/米\r"
         "     腹板单位重量为72 千克/米\r     焊缝单位重量为0 千克/米",
         "  H 钢9米 重量为 1375 千克\r     翼板9米 重量为724 千克\r"
         "     腹板9米 重量为651 千克\r     焊缝9米 重量为0 千克"},
        // With welds the single sum is widened before adding 1.0048: 78.5000011 → 79; all
        // double 78.4999… → 78, all single 78.5 → 78.
        {{"292", "146", "6", "29"}, "6", true,
         "  H 钢单位重量为 79 千克/米\r     翼板单位重量为66 千克/米\r"
         "     腹板单位重量为11 千克/米\r     焊缝单位重量为1 千克/米",
         "  H 钢6米 重量为 471 千克\r     翼板6米 重量为399 千克\r"
         "     腹板6米 重量为66 千克\r     焊缝6米 重量为6 千克"},
        // With welds the product stays double: 706.5000… → 707; rounded to single it is 706.
        {{"200", "100", "18", "23"}, "12", true,
         "  H 钢单位重量为 59 千克/米\r     翼板单位重量为36 千克/米\r"
         "     腹板单位重量为22 千克/米\r     焊缝单位重量为1 千克/米",
         "  H 钢12米 重量为 707 千克\r     翼板12米 重量为433 千克\r"
         "     腹板12米 重量为261 千克\r     焊缝12米 重量为12 千克"},
    };
    for (const auto& c : cases) {
        HBeamState state;
        const auto r = AnalyseHBeam(c.typed, c.length, c.welds, "8", state, "", "");
        ASSERT_EQ(r.texts, c.typed);
        EXPECT_EQ(r.label3, c.unit) << c.typed[0];
        EXPECT_EQ(r.label5, c.along) << c.typed[0];
    }
}

TEST(AnalyseHBeam, RefusesABeamTooLargeToReport) {
    // Each would leave a line unwritten (beyond single precision or 32 bits), so
    // the reports would mix in lines from the last analysis: refused instead.
    const struct { Texts typed; const char* length; bool welds; const char* weld; } cases[] = {
        {kDrawnOrder, "40000000", false, "8"},                  // beam weight × length over 2^31
        {{"1000000", "1000000", "8", "200000"}, "1", false, "8"},  // flanges of 3.14·10^9 kg/m
        {kDrawnOrder, "1e39", false, "8"},                        // length beyond single precision
        {{"1e42", "1e41", "1", "2"}, "1", false, "8"},            // parts beyond single precision
        {{"2.6e40", "1.3e40", "1", "1"}, "1", false, "0"},         // the sum beyond single precision
        {{"2.6e40", "1.3e40", "1", "1"}, "1", true, "0"},
        {kDrawnOrder, "6", true, "1e200"},                         // welds beyond the double range
    };
    for (const auto& c : cases) {
        HBeamState state;
        state.Hlength = 2;
        state.YBWeight = 3;
        const HBeamState before = state;
        const auto r = AnalyseHBeam(c.typed, c.length, c.welds, c.weld, state, "3", "5");
        EXPECT_EQ(r.outcome, HBeamAnalysis::Outcome::Refused) << c.typed[0] << " " << c.length;
        EXPECT_EQ(state, before);
        EXPECT_EQ(r.label3, "3");
        EXPECT_EQ(r.label5, "5");
    }
}
