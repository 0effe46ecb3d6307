// The bill of materials: its rows, the material table, the figures, the totals and
// the summary. The window adapts this to its model; nothing here knows Qt.
#pragma once

#include "core/limits.h"
#include "core/sections/identity.h"
#include "core/takeoff/cutting_settings.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::takeoff {

// The standard of a row typed by hand, for a part no catalogue has: its type, size
// and unit weight are edited in place too.
inline constexpr std::string_view kHandMade = "手工录入";

// A row's coating system besides one of List::coatings (by its index).
inline constexpr int kFollowsDefault = -1;  // the list's default_coating, or none without one
inline constexpr int kNotPainted = -2;

struct Material {
    std::string name;
    double density = kSteelDensity;  // g/cm3, > 0
    double price = 0;                // 元/t, >= 0: what a new row of this material starts with
    bool operator==(const Material&) const = default;
};

struct Item {
    std::string kind;        // 类型: "等边角钢"
    std::string size;        // 规格: "50*4"
    std::string standard;    // 标准: "GB 9787-88"
    double unit_weight = 0;  // kg/m, for steel of kSteelDensity
    double length_mm = 0;
    double pieces = 0;     // may be fractional
    std::string material;  // a name in List::materials
    double price = 0;      // 元/t
    std::string note;
    // The section per metre, for paint and fire protection; 0 where unknown (a row
    // typed by hand, a size an old table gives without its outline).
    double surface_per_m = 0;  // m²/m, outer surface; the ends of pieces are not counted
    double area_mm2 = 0;       // mm², cross-section
    double top_face_mm = 0;    // mm, the face a slab covers over a beam; 0 where it is not a beam
    // Its coating system: the index of one of List::coatings, kFollowsDefault or
    // kNotPainted. The file names the system.
    int coating = kFollowsDefault;
    // What the row's section is, whichever way it came in (section_rows.h): the list
    // groups and compares rows by it. Nothing where the row's text names no section the
    // program knows (a light channel, a part typed by hand); such a row is grouped by
    // its 类型 and 规格. It never changes what the row shows.
    std::optional<sections::SectionId> section{};
    // 编号: the member's mark on the drawing ("GL1", "ZC-2"), by which the cutting
    // diagrams name its pieces; empty where the drawing gives none.
    std::string mark{};
    // Members side by side in one piece, as a schedule writes a pair of angles
    // (2L50*5: members 2). 数量 counts the pieces as the drawing does; the weight,
    // the surface, 汇总 and cutting count the single sections (MemberPieces).
    int members = 1;
    bool operator==(const Item&) const = default;
};

// The single sections a row stands for: pieces × members.
inline double MemberPieces(const Item& item) { return item.pieces * item.members; }
// 规格 as the papers show it: "2L50*5" for a pair, else the size.
std::string SizeText(const Item& item);

// A coat of a coating system: paint by its dry film, or fire protection by its thickness.
enum class CoatKind { kPaint, kFire };

struct Coat {
    std::string name;  // 环氧富锌底漆
    CoatKind kind = CoatKind::kPaint;
    double film_um = 0;       // paint: dry film thickness, µm
    double solids_pct = 0;    // paint: volume solids, %
    double thickness_mm = 0;  // fire: thickness, mm
    double density = 0;       // fire: kg/m³
    double loss_pct = 0;      // %, the allowance for application and surface losses
    double price = 0;         // 元/L of paint, 元/kg of fire protection
    bool operator==(const Coat&) const = default;
};

// 涂装体系: a name and its coats, in the order they are applied.
struct CoatingSystem {
    std::string name;
    std::vector<Coat> coats;
    bool operator==(const CoatingSystem&) const = default;
};

// Old material name → new, applied to every row at once.
using Renames = std::map<std::string, std::string>;

struct List {
    std::string project;
    std::vector<Material> materials;
    std::vector<Item> items;
    // How the list's sections are cut from stock bars, once the user has set it.
    std::optional<CuttingSettings> cutting;
    std::vector<CoatingSystem> coatings{};
    std::string default_coating{};  // a name in coatings for the rows without their own; empty: none
    bool operator==(const List&) const = default;
};

// kDefaultMaterials, each at price 0.
std::vector<Material> DefaultMaterials();
// No project name, the default materials, no rows.
List NewList();

// The material of that name, or nullptr.
const Material* FindMaterial(const List& list, std::string_view name);
// Its density; steel's for a name the table lacks (a file that names one is refused,
// so only a window that let the table and the rows drift apart meets this).
double DensityOf(const List& list, std::string_view material);

// ---- the figures of one row, unrounded -------------------------------------------
// kg/m of the row's material: unit_weight × (density / 7.85); steel keeps its
// catalogue value exactly.
double RealUnitWeight(const Item& item, double density);
// kg: unit_weight × (density / 7.85) × length_mm / 1000 × pieces, in that order.
double ItemWeight(const Item& item, double density);
// 元: weight / 1000 × price.
double ItemAmount(const Item& item, double density);
// The same, with the density looked up in the list's material table.
double ItemWeight(const List& list, const Item& item);
double ItemAmount(const List& list, const Item& item);

// m²: surface_per_m × length_mm / 1000 × pieces; 0 when the surface is unknown.
double ItemSurface(const Item& item);

struct Totals {
    std::size_t items = 0;
    double pieces = 0;
    double weight = 0;   // kg
    double amount = 0;   // 元
    double surface = 0;  // m², of the rows whose surface is known
    std::size_t withoutSurface = 0;
    bool coated = false;  // some row takes a coating system
    double coating = 0;   // 元, as the coating summary works it out
};
// Sums of the unrounded row figures.
Totals ComputeTotals(const List& list);

// What a row is grouped with, in 汇总 and in cutting: its section, named as today's
// catalogue names it and at the unit weight it prints, or, for a row whose section is
// not known, its own 类型, 规格 and unit weight.
struct RowGroup {
    std::optional<sections::SectionId> section;
    std::string kind, size;  // to show: "热轧等边角钢", "L50*4"
    double unit_weight = 0;  // kg/m for steel of 7.85
};
RowGroup GroupOf(const Item& row);
// Rows of one group are equivalent: by the texts shown (NaturalLess), then the known
// sections before the unknown, then the identity. A strict weak ordering, so that
// (group, material) can key a map, the material compared after it; the unit weight
// takes no part.
bool GroupLess(const RowGroup& a, const RowGroup& b);

struct SummaryRow {
    std::string kind, size, material;
    double length_m = 0;  // Σ length_mm × pieces / 1000
    double pieces = 0;
    double weight = 0;                             // kg
    double amount = 0;                             // 元
    double surface = 0;                            // m²
    std::optional<sections::SectionId> section{};  // nothing: rows grouped by their text
};
// One row per group (GroupOf) and material: L50*4 from the calculator and typed is one
// line, named by today's catalogue. In the order a take-off lists sections by family
// (H and welded H, I-beams, channels, angles, hollow sections, pipes, bars, plates,
// then the sections the program does not know), then by kind, size and material, each
// in NaturalLess order (then as GroupLess orders groups of equal texts).
std::vector<SummaryRow> Summarize(const List& list);

// The totals of one material grade (材质), as purchasing orders them.
struct GradeRow {
    std::string material;
    double length_m = 0, pieces = 0, weight = 0, amount = 0;  // m, pieces, kg, 元
};
// One row per material of the summary, in the order of the list's materials (then
// any the list does not name, as they come).
std::vector<GradeRow> SummarizeGrades(const List& list, std::span<const SummaryRow> summary);
// The rows whose section is not known, which 汇总 groups by their text.
std::size_t UnidentifiedRows(const List& list);

// Texts with their numbers compared by value: "50*4" < "100*8", "8*10" < "8*12",
// "4.25" < "4.5"; everything else byte by byte. Texts equal in value but not in
// bytes ("04", "4") fall back to byte order, so only equal texts are equivalent.
bool NaturalLess(std::string_view a, std::string_view b);

// ---- what a cell or a file may hold ---------------------------------------------
// Each gives a short message for the user ("长度必须大于 0"), or nothing when the
// value is allowed. The file reader and the window's cell editor share them.
std::optional<std::string> CheckUnitWeight(double kgPerMetre);  // 0 … kMaxUnitWeight
std::optional<std::string> CheckLength(double mm);              // kMinLength … kMaxLength
std::optional<std::string> CheckPieces(double pieces);          // kMinPieces … kMaxPieces
std::optional<std::string> CheckMembers(double members);        // whole, 1 … kMaxMembers
std::optional<std::string> CheckPrice(double yuanPerTonne);     // 0 … kMaxPrice
std::optional<std::string> CheckDensity(double gramsPerCm3);    // kMinDensity … kMaxDensity
std::optional<std::string> CheckSurfacePerMetre(double m2);     // 0 (unknown) … kMaxSurfacePerMetre
// A material name must not be empty (nor only blanks).
std::optional<std::string> CheckMaterialName(std::string_view name);
// The first of a row's figures that it may not hold, so that no row enters the list
// that its own file could not take back.
std::optional<std::string> CheckFigures(const Item& item);

// The problem alone, without the field's label ("必须大于 0", "不能小于 1 µm"), for
// messages that name the field themselves, such as the file reader's. Each field's
// range is limits.h's; the section's figures allow 0 for unknown; the coats' are
// checked in coating.h.
enum class Field {
    kUnitWeight,
    kLength,
    kPieces,
    kMembers,
    kPrice,
    kDensity,
    kSurfacePerMetre,
    kSectionArea,
    kTopFace,
    kFilm,
    kSolids,
    kLoss,
    kCoatPrice,
    kFireThickness,
    kFireDensity,
};
std::optional<std::string> RangeProblem(Field field, double value);

}  // namespace tolvara::takeoff
