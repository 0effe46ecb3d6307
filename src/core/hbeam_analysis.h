// Weight analysis of a welded H-beam built from two flanges and a web.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tolvara {

// What the H-beam window keeps between analyses. The float members are held in
// single precision on purpose: the reported whole numbers depend on it.
struct HBeamState {
    float YBWeight = 0;   // both flanges, kg/m
    float FBWeight = 0;   // web, kg/m
    float Hlength = 0;    // beam length, m
    double YBthick = 0;   // flange thickness D, mm
    double FBthick = 0;   // web thickness C, mm
    double HFWeight = 0;  // four fillet welds, kg/m; only an analysis with welds sets it

    bool operator==(const HBeamState&) const = default;
};

struct HBeamAnalysis {
    enum class Outcome {
        Missing,  // a dimension text is empty: tell the user, focus that field
        Refused,  // a size below 0, a web height below 0, weights too large to report: the error box
        Done,     // reports written
    };
    Outcome outcome = Outcome::Done;
    // With Missing, the first empty field (0..3); the message names it as missingField + 1.
    int missingField = -1;
    // The dimension texts the fields show afterwards: arranged unless Missing.
    std::array<std::string, 4> texts;
    // The captions of the two report labels afterwards (unchanged unless Done).
    std::string label3, label5;
    // With Done, the whole beam's kg/m as reported before its rounding to a whole number.
    double unitWeight = 0;
};

// The message for an empty dimension field (0..3): "数据筐 3 未输入数据" for field 2.
std::string HBeamMissingMessage(int field);

// Runs one analysis of the dimension texts A, B, C, D (height, flange width, web
// thickness, flange thickness in mm), the length text in metres and, when
// withWelds, the weld leg text W in mm. Order of events: presence check (an exactly
// empty text only), the arrangement pass (which swaps texts, numbers only decide),
// then the computation into state and the two four-line reports (lines joined by
// '\r'). A beam that cannot be reported is refused as a whole: a size below 0,
// flanges leaving the web a height below 0, or a weight beyond single precision or
// beyond a 32-bit whole number. state and the labels (label3Before, label5Before)
// change only when the outcome is Done.
HBeamAnalysis AnalyseHBeam(std::array<std::string, 4> texts, std::string_view lengthText,
                           bool withWelds, std::string_view weldText, HBeamState& state,
                           std::string_view label3Before, std::string_view label5Before);

}  // namespace tolvara
