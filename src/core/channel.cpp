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
    return catalogue::Select(ChannelRows(type), [](const auto&) { return true; }, &ChannelRow::number);
}

const ChannelRow* FindChannel(ChannelType type, std::string_view number) {
    return catalogue::Find(ChannelRows(type), [&](const auto& row) { return number == row.number; });
}

}  // namespace tolvara
