// Any text reads as a finite number whose display form reads back to it.
#include "core/number.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace tolvara;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = TextToNumber(text);
    FUZZ_CHECK(std::isfinite(value));
    const std::string shown = NumberToText(value);
    FUZZ_CHECK(Displayable(shown));
    const double back = TextToNumber(shown);
    FUZZ_CHECK(std::isfinite(back));
    FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
    return 0;
}
