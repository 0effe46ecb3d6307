// The H-beam analysis for any texts: no crash, no "inf"/"nan", no negative weight
// in a report, and the state only changes when reports are written.
#include "core/hbeam_analysis.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace tolvara;

namespace {
// Each report line ends in its whole number and its unit; the number is negative
// when a minus sign stands right before its digits.
bool HasNegative(const std::string& label) {
    std::size_t start = 0;
    while (start <= label.size()) {
        std::size_t end = label.find('\r', start);
        if (end == std::string::npos) end = label.size();
        const std::string line = label.substr(start, end - start);
        std::size_t unit = line.rfind(" 千克");
        if (unit != std::string::npos) {
            std::size_t digits = unit;
            while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9') --digits;
            if (digits < unit && digits > 0 && line[digits - 1] == '-') return true;
        }
        start = end + 1;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fields separated by '|': A, B, C, D, length, weld; a first byte chooses welds.
    if (size == 0) return 0;
    const bool welds = data[0] & 1;
    std::vector<std::string> fields(6);
    std::size_t k = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '|' && k < 5)
            ++k;
        else
            fields[k].push_back(static_cast<char>(data[i]));
    }
    HBeamState state;
    state.HFWeight = welds ? 0 : 1.5;  // left from an earlier analysis with welds
    const HBeamState before = state;
    const auto result =
        AnalyseHBeam({fields[0], fields[1], fields[2], fields[3]}, fields[4], welds, fields[5], state, "old3", "old5");
    // The length text is shown as typed; only what the analysis writes must be clean.
    auto written = [&fields](std::string label) {
        if (!fields[4].empty())
            for (std::size_t at; (at = label.find(fields[4])) != std::string::npos;) label.erase(at, fields[4].size());
        return label;
    };
    FUZZ_CHECK(Displayable(written(result.label3)) && Displayable(written(result.label5)));
    if (result.outcome != HBeamAnalysis::Outcome::Done) {
        FUZZ_CHECK(state == before);
        FUZZ_CHECK(result.label3 == "old3" && result.label5 == "old5");
        return 0;
    }
    FUZZ_CHECK(!HasNegative(written(result.label3)) && !HasNegative(written(result.label5)));
    for (double x : {double(state.YBWeight), double(state.FBWeight), double(state.Hlength), state.HFWeight})
        FUZZ_CHECK(std::isfinite(x) && x >= 0);
    return 0;
}
