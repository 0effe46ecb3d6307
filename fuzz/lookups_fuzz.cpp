// Catalogue lookups for any text: a hit is a positive weight, a miss is 0.
#include "core/channel.h"
#include "core/checkered_plate.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/round_bar.h"
#include "core/unequal_angle.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>

using namespace tolvara;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (double w :
         {RoundBarWeight(text), EqualAngleWeight(text), UnequalAngleWeight(text), CheckeredAreaWeight("菱形", text)})
        FUZZ_CHECK(w >= 0);
    for (auto angle : EqualAngleSizes(text)) FUZZ_CHECK(EqualAngleWeight(angle) > 0);
    for (auto angle : UnequalAngleSizes(text)) FUZZ_CHECK(UnequalAngleWeight(angle) > 0);
    for (auto section : HSectionsOfModel(text)) FUZZ_CHECK(FindHSection(section) != nullptr);
    if (const HSectionRow* row = FindHSection(text)) FUZZ_CHECK(row->weight > 0);
    for (ChannelType type : {ChannelType::kHotRolled, ChannelType::kLight})
        if (const ChannelRow* row = FindChannel(type, text)) FUZZ_CHECK(row->weight > 0);
    return 0;
}
