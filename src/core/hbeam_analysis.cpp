#include "core/hbeam_analysis.h"

#include "core/number.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace tolvara {

namespace {

// value stored in single precision, rounded to nearest; nothing when it would
// become infinite. Done by hand because a double beyond the float range is
// undefined behaviour to convert.
std::optional<float> ToSingle(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    constexpr double kMax = std::numeric_limits<float>::max();
    // Halfway between FLT_MAX and 2^128: from here on, rounding gives infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    const double magnitude = std::fabs(value);
    if (magnitude >= kOverflow) return std::nullopt;
    if (magnitude > kMax) return static_cast<float>(std::copysign(kMax, value));
    return static_cast<float>(value);
}

// Steel at 7850 kg/m³ over 10^9 mm³/m³: mm² of section to kg per metre, the
// products taken left to right in double. Nothing when a product overflows.
std::optional<double> KgPerMetre(double area) {
    const auto mass = Checked(area * 1000);
    if (!mass) return std::nullopt;
    const auto dense = Checked(*mass * 7850);
    if (!dense) return std::nullopt;
    return *dense / 1e9;
}

// One report line: the prefix, the whole number (half to even), the unit; nothing
// for a value that has none or does not fit 32 bits.
std::optional<std::string> Line(std::string_view prefix, std::optional<double> value, std::string_view unit) {
    if (!value) return std::nullopt;
    const auto whole = RoundToInt32(*value);
    if (!whole) return std::nullopt;
    std::string line(prefix);
    line += std::to_string(*whole);
    line += unit;
    return line;
}

// Four lines joined by the character 13; nothing unless all four can be written.
std::optional<std::string> Report(const std::array<std::optional<std::string>, 4>& lines) {
    std::string report;
    for (const auto& line : lines) {
        if (!line) return std::nullopt;
        if (!report.empty()) report += '\r';
        report += *line;
    }
    return report;
}

}  // namespace

std::string HBeamMissingMessage(int field) {
    return "数据筐 " + std::to_string(field + 1) + " 未输入数据";
}

HBeamAnalysis AnalyseHBeam(std::array<std::string, 4> texts, std::string_view lengthText,
                           bool withWelds, std::string_view weldText, HBeamState& state,
                           std::string_view label3Before, std::string_view label5Before) {
    HBeamAnalysis result;
    result.label3 = label3Before;
    result.label5 = label5Before;

    for (int k = 0; k < 4; ++k) {
        if (texts[k].empty()) {
            result.outcome = HBeamAnalysis::Outcome::Missing;
            result.missingField = k;
            result.texts = std::move(texts);
            return result;
        }
    }

    // Not a sort: kept as it has always worked, so that a beam typed in the drawn
    // order comes out with the thinner plate as the web.
    for (int k = 0; k < 3; ++k) {
        if (TextToNumber(texts[k + 1]) > TextToNumber(texts[k])) std::swap(texts[k], texts[k + 1]);
        std::swap(texts[2], texts[3]);
    }
    result.texts = texts;

    const double height = TextToNumber(texts[0]);
    const double yBwide = TextToNumber(texts[1]);
    const double fBthick = TextToNumber(texts[2]);
    const double yBthick = TextToNumber(texts[3]);
    const double length = TextToNumber(lengthText);
    const double fBhigh = height - 2 * yBthick;
    // A negative size would show a negative weight.
    if (height < 0 || yBwide < 0 || fBthick < 0 || yBthick < 0 || length < 0 || fBhigh < 0) {
        result.outcome = HBeamAnalysis::Outcome::Refused;
        return result;
    }

    // Everything is worked out aside first: a beam whose weights leave single
    // precision or 32-bit whole numbers is refused as a whole, rather than shown
    // with lines left over from the last analysis.
    HBeamState next = state;
    const auto refuse = [&result] {
        result.outcome = HBeamAnalysis::Outcome::Refused;
        return result;
    };
    const auto hlSingle = ToSingle(length);
    if (!hlSingle) return refuse();
    next.Hlength = *hlSingle;
    next.YBthick = yBthick;
    next.FBthick = fBthick;

    const auto flanges = Checked(2 * next.YBthick * yBwide);
    const auto flangesKg = flanges ? KgPerMetre(*flanges) : std::nullopt;
    const auto flangesSingle = flangesKg ? ToSingle(*flangesKg) : std::nullopt;
    const auto web = Checked(next.FBthick * fBhigh);
    const auto webKg = web ? KgPerMetre(*web) : std::nullopt;
    const auto webSingle = webKg ? ToSingle(*webKg) : std::nullopt;
    if (!flangesSingle || !webSingle) return refuse();
    next.YBWeight = *flangesSingle;
    next.FBWeight = *webSingle;

    // The beam's unit weight stays single without welds and becomes double with
    // them; whole numbers differ at the edges.
    const std::optional<float> beamSingle =
        ToSingle(static_cast<double>(next.YBWeight) + static_cast<double>(next.FBWeight));
    if (!beamSingle) return refuse();
    std::optional<double> beam = *beamSingle;
    if (withWelds) {
        const double w = TextToNumber(weldText);
        // W × W × 0.5 × 4: four fillet welds, each a right triangle with legs W.
        const auto legs = Checked(w * w);
        const auto welds = legs ? Checked(*legs * 0.5 * 4) : std::nullopt;
        const auto weldsKg = welds ? KgPerMetre(*welds) : std::nullopt;
        if (!weldsKg) return refuse();
        next.HFWeight = *weldsKg;
        beam = Checked(*beam + next.HFWeight);
    }

    const double hl = next.Hlength;
    std::optional<double> beamLong;
    if (beam) {
        if (withWelds) {
            beamLong = Checked(*beam * hl);
        } else if (const auto single = ToSingle(*beam * hl)) {
            beamLong = *single;  // both factors single: the product is rounded to single
        }
    }
    // Two floats multiply exactly in double.
    const double flangesLong = static_cast<double>(next.YBWeight) * hl;
    const double webLong = static_cast<double>(next.FBWeight) * hl;
    const std::optional<double> weldsLong = Checked(hl * next.HFWeight);

    const auto label3 = Report({Line("  H 钢单位重量为 ", beam, " 千克/米"),
                                Line("     翼板单位重量为", next.YBWeight, " 千克/米"),
                                Line("     腹板单位重量为", next.FBWeight, " 千克/米"),
                                Line("     焊缝单位重量为", next.HFWeight, " 千克/米")});
    const std::string l(lengthText);
    const auto label5 = Report({Line("  H 钢" + l + "米 重量为 ", beamLong, " 千克"),
                                Line("     翼板" + l + "米 重量为", flangesLong, " 千克"),
                                Line("     腹板" + l + "米 重量为", webLong, " 千克"),
                                Line("     焊缝" + l + "米 重量为", weldsLong, " 千克")});
    if (!label3 || !label5) return refuse();

    state = next;
    result.unitWeight = *beam;
    result.label3 = *label3;
    result.label5 = *label5;
    result.outcome = HBeamAnalysis::Outcome::Done;
    return result;
}

}  // namespace tolvara
