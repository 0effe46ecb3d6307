// Any double writes as a displayable text; a finite one reads back through
// TextToNumber to the same value within 15 significant digits.
#include "core/number.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace tolvara;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string shown = NumberToText(value);
    FUZZ_CHECK(!shown.empty() && Displayable(shown));
    FUZZ_CHECK(shown.front() != '.');
    if (!std::isfinite(value)) return 0;
    const double back = TextToNumber(shown);
    FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
    FUZZ_CHECK(LeadingPoint(shown) == shown);
    return 0;
}
