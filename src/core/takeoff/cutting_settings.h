// What the user sets for cutting the list's sections from stock bars: the stock
// lengths, the saw's kerf, the trim at the bar ends, the shortest offcut worth
// keeping, offcuts on hand and the time the solver may take; and how its plates are
// nested on sheets (plate_settings.h). Kept in the list file
// as JSON, so that a saved list plans the same way again.
#pragma once

#include "core/takeoff/plate_settings.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::takeoff {

struct StockLength {
    double length_mm = 0;
    std::optional<std::int64_t> on_hand;  // at most this many bars; none: as many as needed
    std::optional<double> price;          // 元 per bar
    bool operator==(const StockLength&) const = default;
};

// Left over from earlier work: free, and used before anything is bought.
struct Offcut {
    double length_mm = 0;
    std::int64_t count = 0;
    bool operator==(const Offcut&) const = default;
};

// What one section does differently: its kind, size and material as 汇总 names them
// (today's catalogue); a list saved before rows knew their sections names it as its
// rows did, and the planner finds it by the section that name is.
struct GroupCutting {
    std::string kind, size, material;
    std::vector<StockLength> stock;  // replaces the default stock when not empty
    std::vector<Offcut> offcuts;
    bool operator==(const GroupCutting&) const = default;
};

// 6000, 9000 and 12000 mm, none counted, no prices.
std::vector<StockLength> DefaultStock();

struct CuttingSettings {
    std::vector<StockLength> stock = DefaultStock();
    std::vector<GroupCutting> groups;
    double kerf_mm = 3;
    double trim_mm = 0;  // at each end of a stock bar
    double min_offcut_mm = 500;
    double time_limit_s = 10;  // for the whole list
    PlateSettings plates{};    // how the plates are nested on sheets
    bool operator==(const CuttingSettings&) const = default;
};

// Bounds of what may be set. A bar longer than 100 m is not stock that anyone
// carries; the rest keep every product of counts and lengths within 64 bits. A kerf, a
// trim, an offcut or a margin above 0 is at least kMinLength (limits.h) and a price
// above 0 at least a fen: each is shown as it is, and 1e-300 would be 300 zeros.
inline constexpr double kMaxStockMm = 100'000;
inline constexpr double kMaxKerfMm = 100;
inline constexpr double kMaxTrimMm = 10'000;
inline constexpr double kMaxMinOffcutMm = 100'000;
inline constexpr std::int64_t kMaxBarCount = 1'000'000'000;
inline constexpr double kMinBarPrice = 0.01, kMaxBarPrice = 1e9;    // 元
inline constexpr double kMinTimeLimit = 0.1, kMaxTimeLimit = 3600;  // s
inline constexpr std::size_t kMaxStockLengths = 50;
inline constexpr std::size_t kMaxOffcutEntries = 1000;

// The first thing wrong with the settings, as a message for the user, or nothing.
std::optional<std::string> CheckCuttingSettings(const CuttingSettings& settings);
// A length that may be 0, labelled: 0, or kMinLength to most ("锯缝必须在 0 到 100 mm
// 之间"); a price per bar or sheet ("元/根"): 0, or kMinBarPrice to kMaxBarPrice.
std::optional<std::string> CheckCutLength(double mm, double most, const std::string& label);
std::optional<std::string> CheckBarPrice(double yuan, const std::string& label, const std::string& unit);
// "第 2 个" for index 1: an entry of the stock, sheets or offcuts by its place, where a
// figure of its own is what is wrong.
std::string NthEntry(std::size_t index);

// The stock and offcuts that apply to a section.
const GroupCutting* FindGroupCutting(const CuttingSettings& settings, const std::string& kind, const std::string& size,
                                     const std::string& material);

// {"stock": [{"length_mm": 12000, "on_hand": null, "price": null}], "kerf_mm": 3,
//  "trim_mm": 0, "min_offcut_mm": 500, "time_limit_s": 10, "groups": [...]}
nlohmann::json CuttingSettingsToJson(const CuttingSettings& settings);

struct CuttingSettingsRead {
    std::optional<CuttingSettings> settings;
    std::string error;  // which field and why, when settings is empty
};
// Every key may be missing (its default applies); keys it does not know are
// ignored; a key of the wrong type or out of range is refused with its name.
CuttingSettingsRead CuttingSettingsFromJson(const nlohmann::json& json);

}  // namespace tolvara::takeoff
