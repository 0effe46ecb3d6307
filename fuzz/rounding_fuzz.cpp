// Rounding to a 32-bit whole number: half to even, and nothing outside the range.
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
    const auto whole = RoundToInt32(value);
    const bool inRange = std::isfinite(value) && value >= -2147483648.5 && value < 2147483647.5;
    FUZZ_CHECK(whole.has_value() == inRange);
    if (!whole) return 0;
    const double distance = std::fabs(static_cast<double>(*whole) - value);
    FUZZ_CHECK(distance <= 0.5);
    if (distance == 0.5) FUZZ_CHECK(*whole % 2 == 0);
    return 0;
}
