// Coating systems (涂装体系): what the rows' surfaces take of each coat, paint in litres
// and fire protection in kilograms, and what it costs. The list keeps its systems like
// its materials; a row takes the list's default system, none, or one of its own.
#pragma once

#include "core/takeoff/list.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::takeoff {

// What the coating column shows and takes besides the systems' names: the row follows
// the list's default, or is not painted. No system may be named so.
inline constexpr std::string_view kByDefault = "按清单默认";
inline constexpr std::string_view kNotCoated = "不涂装";

// Theoretical spreading rate of paint, m²/L: volume solids (%) × 10 / dry film (µm).
// 0 for fire protection, which is not spread by the litre.
double SpreadingRate(const Coat& coat);
// What the coat takes for area m², its loss allowance included: litres of paint,
// area ÷ rate × (1 + loss); kilograms of fire protection, area × thickness (m) ×
// density × (1 + loss).
double CoatQuantity(const Coat& coat, double area);
// 元: the quantity × the price per litre or per kilogram.
double CoatMoney(const Coat& coat, double area);

// The index in list.coatings of the system of that name; -1 when there is none.
int CoatingNamed(const List& list, std::string_view name);
// The index of the row's system, its own or the default (CoatingNamed(list,
// list.default_coating), looked up once by the caller); -1: not painted.
int SystemOf(const List& list, const Item& item, int defaultSystem);
int SystemOf(const List& list, const Item& item);

// Where each system of before went among after (-1: gone), the renamed ones followed.
std::vector<int> CoatingMoves(std::span<const CoatingSystem> before, std::span<const CoatingSystem> after,
                              const Renames& renames);

// 元 for every coat of every system over the area each paints (m², in the systems' order).
double CoatingMoney(std::span<const CoatingSystem> systems, std::span<const double> areas);

// One coat of a system in the coating summary.
struct CoatingLine {
    std::string system, coat;
    CoatKind kind = CoatKind::kPaint;
    double area = 0;    // m², the known surfaces of the system's rows
    double rate = 0;    // m²/L; 0 for fire protection
    double litres = 0;  // paint
    double kg = 0;      // fire protection
    double money = 0;   // 元
};
// A line per coat of each system some row takes, systems in the list's order.
std::vector<CoatingLine> SummarizeCoatings(const List& list);

// ---- what a system may hold; the file reader and the dialog share these ----------
// Not empty nor only blanks, and neither of the column's words.
std::optional<std::string> CheckCoatingName(std::string_view name);
// The coat's name and the figures of its kind, labelled ("干膜厚度必须大于 0").
std::optional<std::string> CheckCoat(const Coat& coat);
// The systems as a whole: each named (CheckCoatingName), names unique, 1 to kMaxCoats
// coats each (CheckCoat), at most kMaxCoatings systems; the default empty or one of them.
std::optional<std::string> CheckCoatings(std::span<const CoatingSystem> systems, std::string_view defaultName);

}  // namespace tolvara::takeoff
