// Round bars: unit weight by diameter.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolvara {

struct RoundBarRow {
    std::string_view key;       // the diameter as typed: "5.5", "250"
    std::string_view listText;  // the entry in the diameter list
    double weight;              // kg/m
};

inline constexpr std::array<RoundBarRow, 69> kRoundBarRows{{
    {"5.5", "圆钢外径 5.5 mm ", 0.186},
    {"6", "圆钢外径 6 mm ", 0.222},
    {"6.5", "圆钢外径 6.5 mm ", 0.26},
    {"7", "圆钢外径 7 mm ", 0.302},
    {"8", "圆钢外径 8 mm ", 0.395},
    {"9", "圆钢外径 9 mm ", 0.499},
    {"10", "圆钢外径 10 mm ", 0.617},
    {"11", "圆钢外径 11 mm ", 0.746},
    {"12", "圆钢外径 12 mm ", 0.888},
    {"13", "圆钢外径 13 mm ", 1.04},
    {"14", "圆钢外径 14 mm ", 1.21},
    {"15", "圆钢外径 15 mm ", 1.39},
    {"16", "圆钢外径 16 mm ", 1.58},
    {"17", "圆钢外径 17 mm ", 1.78},
    {"18", "圆钢外径 18 mm ", 2},
    {"19", "圆钢外径 19 mm ", 2.23},
    {"20", "圆钢外径 20 mm ", 2.47},
    {"21", "圆钢外径 21 mm ", 2.72},
    {"22", "圆钢外径 22 mm ", 2.98},
    {"23", "圆钢外径 23 mm ", 3.26},
    {"24", "圆钢外径 24 mm ", 3.55},
    {"25", "圆钢外径 25 mm ", 3.85},
    {"26", "圆钢外径 26 mm ", 4.17},
    {"27", "圆钢外径 27 mm ", 4.49},
    {"28", "圆钢外径 28 mm ", 4.83},
    {"29", "圆钢外径 29 mm ", 5.18},
    {"30", "圆钢外径 30 mm ", 5.55},
    {"31", "圆钢外径 31 mm ", 5.92},
    {"32", "圆钢外径 32 mm ", 6.31},
    {"33", "圆钢外径 33 mm ", 6.71},
    {"34", "圆钢外径 34 mm ", 7.13},
    {"35", "圆钢外径 35 mm ", 7.55},
    {"36", "圆钢外径 36 mm ", 7.99},
    {"38", "圆钢外径 38 mm ", 8.9},
    {"40", "圆钢外径 40 mm ", 9.87},
    {"42", "圆钢外径 42 mm ", 10.87},
    {"45", "圆钢外径 45 mm ", 12.48},
    {"48", "圆钢外径 48 mm ", 14.21},
    {"50", "圆钢外径 50 mm ", 15.42},
    {"53", "圆钢外径 53 mm ", 17.3},
    {"55", "圆钢外径 55 mm ", 18.6},
    {"56", "圆钢外径 56 mm ", 19.3},
    {"58", "圆钢外径 58 mm ", 20.7},
    {"60", "圆钢外径 60 mm ", 22.2},
    {"63", "圆钢外径 63 mm ", 24.5},
    {"65", "圆钢外径 65 mm ", 26},
    {"68", "圆钢外径 68 mm ", 28.5},
    {"70", "圆钢外径 70 mm ", 30.2},
    {"75", "圆钢外径 75 mm ", 34.7},
    {"80", "圆钢外径 80 mm ", 39.5},
    {"85", "圆钢外径 85 mm ", 44.5},
    {"90", "圆钢外径 90 mm ", 49.9},
    {"95", "圆钢外径 95 mm ", 55.6},
    {"100", "圆钢外径 100 mm ", 61.7},
    {"105", "圆钢外径 105 mm ", 68},
    {"110", "圆钢外径 110 mm ", 74.6},
    {"115", "圆钢外径 115 mm ", 81.5},
    {"120", "圆钢外径 120 mm ", 88.8},
    {"125", "圆钢外径 125 mm ", 96.3},
    {"130", "圆钢外径 130 mm ", 104},
    {"140", "圆钢外径 140 mm ", 121},
    {"150", "圆钢外径 150 mm ", 139},
    {"160", "圆钢外径 160 mm ", 158},
    {"170", "圆钢外径 170 mm ", 178},
    {"180", "圆钢外径 180 mm ", 200},
    {"190", "圆钢外径 190 mm ", 223},
    {"200", "圆钢外径 200 mm ", 247},
    {"220", "圆钢外径 220 mm ", 298},
    {"250", "圆钢外径 250 mm ", 385},
}};

// The diameter list's entries, in catalogue order.
inline constexpr std::array<std::string_view, kRoundBarRows.size()> kRoundBarList = [] {
    std::array<std::string_view, kRoundBarRows.size()> list{};
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = kRoundBarRows[i].listText;
    return list;
}();

// Unit weight of the diameter whose list text or typed key equals text exactly;
// 0 when none does.
double RoundBarWeight(std::string_view text);

}  // namespace tolvara
