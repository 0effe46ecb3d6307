// What the calculator's lists show before anything is picked: at start-up and
// after every switch of the section kind.
#pragma once

#include <string_view>

namespace tolvara::prompts {

// Most lists, at start-up and after a switch.
inline constexpr std::string_view kSize = "请选择规格";
inline constexpr std::string_view kHSectionModel = "请选择";
inline constexpr std::string_view kRoundBar = "请选择圆钢规格(外径)";
inline constexpr std::string_view kChannelType = "请选择类型";

// At start-up only; a switch shows the prompts above.
inline constexpr std::string_view kRoundBarAtStart = "请选择(输入)外径";
inline constexpr std::string_view kHSectionPartAtStart = "请选择截面";
inline constexpr std::string_view kUnequalAngleModelAtStart = "请选择型号";

// In a size list that a model pick has just filled.
inline constexpr std::string_view kPickSize = "待选择";
inline constexpr std::string_view kPickChannelNumber = "待选";

}  // namespace tolvara::prompts
