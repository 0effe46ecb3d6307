// What the user sets for nesting the list's plates on sheets: the sheet sizes
// (with the sheets on hand and a price per sheet), offcut plates on hand, the kerf
// between parts, the margin at the sheet's edges, the way the sheets are cut and
// whether parts may turn. Part of the list's cutting settings, kept in its file.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvara::takeoff {

// A sheet size as the mill rolls it: its width across the rolling and its length along it.
struct SheetSize {
    double width_mm = 0, length_mm = 0;
    std::optional<std::int64_t> on_hand;  // at most this many sheets; none: as many as needed
    std::optional<double> price;          // 元 per sheet; none: from the rows' 元/t by weight
    bool operator==(const SheetSize&) const = default;
};

// A plate left over from earlier work: free, and used before anything is bought.
struct PlateOffcut {
    double width_mm = 0, length_mm = 0;
    std::int64_t count = 0;
    bool operator==(const PlateOffcut&) const = default;
};

// 数控切割: flame, plasma or laser, any placement that keeps the kerf between parts.
// 剪板: the shear, straight cuts from edge to edge, in at most three stages.
enum class PlateMode { kCnc, kShear };

// What the plates of one kind, thickness and material do differently.
struct PlateGroupCutting {
    std::string kind;  // 钢板 or 花纹钢板
    double thickness_mm = 0;
    std::string material;
    std::vector<SheetSize> sheets;  // replaces the default sizes when not empty
    std::vector<PlateOffcut> offcuts;
    bool operator==(const PlateGroupCutting&) const = default;
};

struct PlateSettings {
    std::vector<SheetSize> sheets;  // for every thickness; empty: the mill sizes for it and its kind (DefaultSheets)
    std::vector<PlateGroupCutting> groups;
    double kerf_mm = 3;
    double margin_mm = 10;  // left at every edge of a sheet
    PlateMode mode = PlateMode::kCnc;
    bool rotate = true;  // parts may turn by 90°, unless a row's note says 不可旋转
    bool operator==(const PlateSettings&) const = default;
};

// The sizes mills roll plates of this thickness in, most often (width × length, mm):
// thin plates 1250 × 2500 and 1500 × 6000; 6–25 mm 1500 × 6000, 1800 × 8000,
// 2000 × 8000 and 2200 × 10000; thicker 2000 × 8000, 2200 × 10000 and 2500 × 10000.
// Checkered plate (花纹钢板), of any thickness, in the sizes of GB/T 3277's range commonly
// sold as sheets: 1000 × 2000, 1250 × 2500, 1500 × 3000, 1500 × 6000 and 1800 × 6000.
std::vector<SheetSize> DefaultSheets(double thickness_mm, bool checkered);

// What a row's note says to keep a part from turning.
inline constexpr std::string_view kNoTurn = "不可旋转";

inline constexpr double kMaxSheetMm = 30'000;
inline constexpr double kMaxPlateKerfMm = 50;
inline constexpr double kMaxMarginMm = 1000;
inline constexpr std::size_t kMaxSheetSizes = 50;

// The first thing wrong, as a message for the user, or nothing.
std::optional<std::string> CheckPlateSettings(const PlateSettings& settings);

// {"sheets": [{"width_mm": 2000, "length_mm": 8000, "on_hand": null, "price": null}],
//  "kerf_mm": 3, "margin_mm": 10, "mode": "cnc", "rotate": true, "groups": [...]}
nlohmann::json PlateSettingsToJson(const PlateSettings& settings);
// Every key may be missing (its default applies); a key of the wrong type or out of
// range is refused with its path ("plates.sheets[0].width_mm …").
struct PlateSettingsRead {
    std::optional<PlateSettings> settings;
    std::string error;
};
PlateSettingsRead PlateSettingsFromJson(const nlohmann::json& json);

}  // namespace tolvara::takeoff
