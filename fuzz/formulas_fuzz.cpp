// Every formula, for any sizes: a weight is finite and never below 0.
#include "core/c_section.h"
#include "core/checkered_plate.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/weight.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace tolvara;

namespace {
void CheckWeight(double w) {
    FUZZ_CHECK(std::isfinite(w));
    FUZZ_CHECK(w >= 0);
    FUZZ_CHECK(Displayable(NumberToText(w)));
    FUZZ_CHECK(NumberToText(w).front() != '-');
}
void CheckWeight(const std::optional<double>& w) {
    if (w) CheckWeight(*w);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[4] = {};
    for (std::size_t i = 0; i < 4 && (i + 1) * sizeof(double) <= size; ++i)
        std::memcpy(&v[i], data + i * sizeof(double), sizeof(double));
    // Sizes come from TextToNumber in the program, so they are finite.
    for (double& x : v)
        if (!std::isfinite(x)) x = 0;
    CheckWeight(PlateUnitWeight(v[0], v[1]));
    CheckWeight(PipeUnitWeight(v[0], v[1]));
    CheckWeight(CSectionUnitWeight(v[0], v[1], v[2], v[3]));
    CheckWeight(CheckeredMetreWeight(std::fabs(v[2]), v[3]));
    // Totals: a unit weight from the families (>= 0), a length and quantity that
    // passed the refusal of negatives.
    if (const auto total = TotalWeight(std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])))
        CheckWeight(RoundTotal(*total));
    return 0;
}
