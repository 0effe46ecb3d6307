// Channels, hot-rolled and light: numbers, main dimensions and unit weights.
#pragma once

#include "core/catalogue.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tolvara {

struct ChannelRow {
    std::string_view number;     // entry in the number list and lookup key: "14a"
    std::string_view dimension;  // height*flange*web in mm, written as the standard has it
    double weight;               // kg/m
};

enum class ChannelType { kHotRolled, kLight };

// The type list's entries, in order: kHotRolled, kLight.
inline constexpr std::array<std::string_view, 2> kChannelTypes{"槽钢", "轻型槽钢"};

// Hot-rolled numbers: the plain height follows its "a" section ("16a" before "16").
inline constexpr std::array<ChannelRow, 30> kHotRolledChannelRows{{
    {"5", "50*37*4.5", 5.438},
    {"6.3", "63*40*4.8", 6.634},
    {"8", "80*43*5.0", 8.045},
    {"10", "100*48*5.3", 10.007},
    {"12.6", "126*53*5.5", 12.318},
    {"14a", "140*58*6.0", 14.535},
    {"14b", "140*60*8.0", 16.733},
    {"16a", "160*63*6.5", 17.24},
    {"16", "160*65*8.5", 19.752},
    {"18a", "180*68*7.0", 20.174},
    {"18", "180*70*9.0", 23},
    {"20a", "200*73*7.0", 22.637},
    {"20", "200*75*9.0", 25.777},
    {"22a", "220*77*7.0", 24.999},
    {"22", "220*79*9.0", 28.453},
    {"25a", "250*78*7.0", 27.41},
    {"25b", "250*80*9.0", 31.335},
    {"25c", "250*82*11.0", 35.26},
    {"28a", "280*82*7.5", 31.427},
    {"28b", "280*84*9.5", 35.823},
    {"28c", "280*86*11.5", 40.219},
    {"32a", "320*88*8", 38.083},
    {"32b", "320*90*10", 43.107},
    {"32c", "320*92*12", 48.131},
    {"36a", "360*96*9", 47.814},
    {"36b", "360*98*11.0", 53.466},
    {"36c", "360*100*13.0", 59.118},
    {"40a", "400*100*10.5", 58.928},
    {"40b", "400*102*12.5", 65.208},
    {"40c", "400*104*14.5", 71.488},
}};

// Light numbers: the plain height precedes its "a" section.
inline constexpr std::array<ChannelRow, 22> kLightChannelRows{{
    {"5", "50*32*4.4", 4.84},
    {"6.5", "65*36*4.4", 5.9},
    {"8", "80*40*4.5", 7.05},
    {"10", "100*46*4.5", 8.59},
    {"12", "120*52*4.8", 10.4},
    {"14", "140*58*4.9", 12.3},
    {"14a", "140*62*4.9", 13.3},
    {"16", "160*64*5.0", 14.2},
    {"16a", "160*68*5.0", 15.3},
    {"18", "180*70*5.1", 16.3},
    {"18a", "180*74*5.1", 17.4},
    {"20", "200*76*5.2", 18.4},
    {"20a", "200*80*5.2", 19.8},
    {"22", "220*82*5.4", 21},
    {"22a", "220*87*5.4", 22.6},
    {"24", "240*90*5.6", 24},
    {"24a", "240*95*5.6", 25.8},
    {"27", "270*95*6.0", 27.7},
    {"30", "300*100*6.5", 31.8},
    {"33", "330*105*7.0", 36.5},
    {"36", "360*110*7.5", 41.9},
    {"40", "400*115*8.0", 48.3},
}};

// The type named exactly by text; nothing for any other text.
std::optional<ChannelType> ChannelTypeOf(std::string_view text);

std::span<const ChannelRow> ChannelRows(ChannelType type);

// The numbers of the type, in list order.
std::vector<std::string_view> ChannelNumbers(ChannelType type);

// The row of the type whose number equals number exactly; nullptr when none
// does. Twelve numbers exist in both types with different sections.
const ChannelRow* FindChannel(ChannelType type, std::string_view number);

}  // namespace tolvara
