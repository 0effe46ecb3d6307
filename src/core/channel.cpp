#include "core/channel.h"

namespace tolvara {

std::optional<ChannelType> ChannelTypeOf(std::string_view text) {
    if (text == kChannelTypes[0]) return ChannelType::kHotRolled;
    if (text == kChannelTypes[1]) return ChannelType::kLight;
    return std::nullopt;
}

std::span<const ChannelRow> ChannelRows(ChannelType type) {
    if (type == ChannelType::kHotRolled) return kHotRolledChannelRows;
    return kLightChannelRows;
}

std::vector<std::string_view> ChannelNumbers(ChannelType type) {
    std::vector<std::string_view> numbers;
    for (const ChannelRow& row : ChannelRows(type)) numbers.push_back(row.number);
    return numbers;
}

const ChannelRow* FindChannel(ChannelType type, std::string_view number) {
    for (const ChannelRow& row : ChannelRows(type)) {
        if (number == row.number) return &row;
    }
    return nullptr;
}

}  // namespace tolvara
