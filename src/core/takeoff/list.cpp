#include "core/takeoff/list.h"

#include "core/sections/section.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace tolvara::takeoff {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number inside a text: whole digits, and the digits after one point if any follow.
struct NumberRun {
    std::string_view whole;     // leading zeros stripped
    std::string_view fraction;  // trailing zeros stripped
};

NumberRun TakeNumber(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    std::string_view whole = text.substr(start, pos - start);
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    std::string_view fraction;
    if (pos + 1 < text.size() && text[pos] == '.' && IsDigit(text[pos + 1])) {
        const std::size_t from = ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        fraction = text.substr(from, pos - from);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    }
    return {whole, fraction};
}

// <0, 0, >0 as a is below, equal to or above b in value.
int CompareNumbers(const NumberRun& a, const NumberRun& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0) return c;
    return a.fraction.compare(b.fraction);  // digits of equal weight, so text order is value order
}

template <typename Sum>
Sum& Accumulate(Sum& sum, double pieces, double weight, double amount) {
    sum.pieces += pieces;
    sum.weight += weight;
    sum.amount += amount;
    return sum;
}

class DensityTable {
public:
    explicit DensityTable(const List& list) {
        for (const Material& m : list.materials) densities_.emplace(m.name, m.density);
    }
    double operator()(const std::string& name) const {
        const auto it = densities_.find(name);
        return it == densities_.end() ? kSteelDensity : it->second;
    }

private:
    std::unordered_map<std::string_view, double> densities_;
};

}  // namespace

std::vector<Material> DefaultMaterials() {
    std::vector<Material> materials;
    materials.reserve(std::size(kDefaultMaterials));
    for (const auto& m : kDefaultMaterials) materials.push_back({std::string(m.name), m.density, 0});
    return materials;
}

List NewList() { return {"", DefaultMaterials(), {}, std::nullopt}; }

const Material* FindMaterial(const List& list, std::string_view name) {
    const auto it = std::find_if(list.materials.begin(), list.materials.end(),
                                 [name](const Material& m) { return m.name == name; });
    return it == list.materials.end() ? nullptr : &*it;
}

double DensityOf(const List& list, std::string_view material) {
    const Material* m = FindMaterial(list, material);
    return m ? m->density : kSteelDensity;
}

double RealUnitWeight(const Item& item, double density) { return item.unit_weight * (density / kSteelDensity); }

double ItemWeight(const Item& item, double density) {
    return RealUnitWeight(item, density) * item.length_mm / 1000 * MemberPieces(item);
}

double ItemAmount(const Item& item, double density) { return ItemWeight(item, density) / 1000 * item.price; }

double ItemWeight(const List& list, const Item& item) { return ItemWeight(item, DensityOf(list, item.material)); }

double ItemAmount(const List& list, const Item& item) { return ItemAmount(item, DensityOf(list, item.material)); }

double ItemSurface(const Item& item) { return item.surface_per_m * item.length_mm / 1000 * MemberPieces(item); }

std::string SizeText(const Item& item) {
    return item.members > 1 ? std::to_string(item.members) + item.size : item.size;
}

Totals ComputeTotals(const List& list) {
    const DensityTable density(list);
    const int fallback = CoatingNamed(list, list.default_coating);
    std::vector<double> coated(list.coatings.size());
    Totals totals;
    totals.items = list.items.size();
    for (const Item& item : list.items) {
        const double weight = ItemWeight(item, density(item.material));
        Accumulate(totals, item.pieces, weight, weight / 1000 * item.price);
        const double surface = ItemSurface(item);
        totals.surface += surface;
        totals.withoutSurface += item.surface_per_m > 0 ? 0 : 1;
        if (const int system = SystemOf(list, item, fallback); system >= 0) {
            coated[static_cast<std::size_t>(system)] += surface;
            totals.coated = true;
        }
    }
    totals.coating = CoatingMoney(list.coatings, coated);
    return totals;
}

RowGroup GroupOf(const Item& row) {
    if (row.section)
        if (auto today = sections::SectionFor(*row.section))
            return {row.section, std::move(today->kind), std::move(today->size), today->unitWeight};
    return {std::nullopt, row.kind, row.size, row.unit_weight};
}

bool GroupLess(const RowGroup& a, const RowGroup& b) {
    if (a.kind != b.kind) return NaturalLess(a.kind, b.kind);
    if (a.size != b.size) return NaturalLess(a.size, b.size);
    if (a.section.has_value() != b.section.has_value()) return a.section.has_value();
    return a.section && *a.section < *b.section;
}

namespace {

// Where a section comes in a take-off's list: H first, plates last, the unknown after.
int FamilyRank(const SummaryRow& row) {
    using sections::Family;
    if (!row.section) return 100;
    switch (row.section->family) {
    case Family::HBeam: return 0;
    case Family::WeldedH: return 1;
    case Family::SplitTee: return 2;
    case Family::IBeam: return 10;
    case Family::Channel: return 20;
    case Family::CSection: return 21;
    case Family::EqualAngle: return 30;
    case Family::UnequalAngle: return 31;
    case Family::SquareTube: return 40;
    case Family::RectTube: return 41;
    case Family::SeamlessPipe: return 50;
    case Family::WeldedPipe: return 51;
    case Family::RoundBar: return 60;
    case Family::SquareBar: return 61;
    case Family::HexBar: return 62;
    case Family::OctBar: return 63;
    case Family::FlatBar: return 64;
    case Family::Rebar: return 65;
    case Family::Plate: return 70;
    case Family::CheckeredPlate: return 71;
    }
    return 100;
}

}  // namespace

std::vector<GradeRow> SummarizeGrades(const List& list, std::span<const SummaryRow> summary) {
    std::vector<GradeRow> grades;
    for (const Material& m : list.materials) grades.push_back({m.name});
    for (const SummaryRow& row : summary) {
        auto it =
            std::find_if(grades.begin(), grades.end(), [&](const GradeRow& g) { return g.material == row.material; });
        if (it == grades.end()) it = grades.insert(grades.end(), GradeRow{row.material});
        it->length_m += row.length_m;
        it->pieces += row.pieces;
        it->weight += row.weight;
        it->amount += row.amount;
    }
    std::erase_if(grades, [](const GradeRow& g) { return g.pieces == 0 && g.weight == 0; });
    return grades;
}

std::vector<SummaryRow> Summarize(const List& list) {
    // Today's name of each section the rows hold, looked up once; nothing for an
    // identity that names none, whose rows go by their text.
    struct Name {
        std::string kind, size;
    };
    std::map<sections::SectionId, std::optional<Name>> names;
    // Rows of one section, or of one text where the section is not known, and one material.
    struct Key {
        const sections::SectionId* section;
        std::string_view kind, size, material;
        bool operator<(const Key& o) const {
            if (section != o.section) return std::less<>()(section, o.section);
            return std::tie(kind, size, material) < std::tie(o.kind, o.size, o.material);
        }
    };
    const DensityTable density(list);
    std::map<Key, SummaryRow> groups;
    for (const Item& item : list.items) {
        const sections::SectionId* section = nullptr;
        if (item.section) {
            auto [it, fresh] = names.try_emplace(*item.section);
            if (fresh)
                if (auto today = sections::SectionFor(*item.section))
                    it->second = Name{std::move(today->kind), std::move(today->size)};
            if (it->second) section = &it->first;
        }
        SummaryRow& row =
            groups[section ? Key{section, {}, {}, item.material} : Key{nullptr, item.kind, item.size, item.material}];
        const double weight = ItemWeight(item, density(item.material));
        row.length_m += item.length_mm * MemberPieces(item) / 1000;
        row.surface += ItemSurface(item);
        Accumulate(row, MemberPieces(item), weight, weight / 1000 * item.price);
    }
    std::vector<SummaryRow> rows;
    rows.reserve(groups.size());
    for (auto& [key, row] : groups) {
        if (key.section) {
            const Name& name = *names.at(*key.section);
            row.kind = name.kind;
            row.size = name.size;
            row.section = *key.section;
        } else {
            row.kind = key.kind;
            row.size = key.size;
        }
        row.material = key.material;
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
        if (FamilyRank(a) != FamilyRank(b)) return FamilyRank(a) < FamilyRank(b);
        if (a.kind != b.kind) return NaturalLess(a.kind, b.kind);
        if (a.size != b.size) return NaturalLess(a.size, b.size);
        if (a.material != b.material) return NaturalLess(a.material, b.material);
        if (a.section.has_value() != b.section.has_value()) return a.section.has_value();
        return a.section && *a.section < *b.section;
    });
    return rows;
}

std::size_t UnidentifiedRows(const List& list) {
    return static_cast<std::size_t>(
        std::count_if(list.items.begin(), list.items.end(), [](const Item& item) { return !item.section; }));
}

bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const NumberRun x = TakeNumber(a, i);
            const NumberRun y = TakeNumber(b, j);
            if (const int c = CompareNumbers(x, y); c != 0) return c < 0;
            continue;
        }
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if (x != y) return x < y;
        ++i;
        ++j;
    }
    if ((i < a.size()) != (j < b.size())) return j < b.size();  // a prefix comes first
    return a < b;
}

// ---- ranges --------------------------------------------------------------------

namespace {

// What a figure may be: least to most, and 0 where zero is allowed (a price of
// nothing, or unknown where least is above it).
struct Range {
    double least, most;
    std::string_view unit;
    bool zero;
};

Range RangeOf(Field field) {
    switch (field) {
    case Field::kUnitWeight: return {0, kMaxUnitWeight, " kg/m", true};
    case Field::kLength: return {kMinLength, kMaxLength, " mm", false};
    case Field::kPieces: return {kMinPieces, kMaxPieces, "", false};
    case Field::kMembers: return {1, kMaxMembers, "", false};
    case Field::kPrice: return {0, kMaxPrice, " 元/t", true};
    case Field::kDensity: return {kMinDensity, kMaxDensity, " g/cm³", false};
    case Field::kSurfacePerMetre: return {0, kMaxSurfacePerMetre, " m²/m", true};
    case Field::kSectionArea: return {kMinSectionArea, kMaxSectionArea, " mm²", true};
    case Field::kTopFace: return {0, kLargestDimension, " mm", true};
    case Field::kFilm: return {kMinFilmThickness, kMaxFilmThickness, " µm", false};
    case Field::kSolids: return {kMinSolids, kMaxSolids, "%", false};
    case Field::kLoss: return {0, kMaxLoss, "%", true};
    case Field::kCoatPrice: return {0, kMaxCoatPrice, "", true};
    case Field::kFireThickness: return {kMinFireThickness, kMaxFireThickness, " mm", false};
    case Field::kFireDensity: return {kMinFireDensity, kMaxFireDensity, " kg/m³", false};
    }
    return {0, 0, "", false};
}

}  // namespace

std::optional<std::string> RangeProblem(Field field, double value) {
    if (!std::isfinite(value)) return "不是有效的数字";
    if (field == Field::kMembers) {
        if (value < 1 || value != std::trunc(value)) return "必须是 1 到 " + std::to_string(kMaxMembers) + " 的整数";
        if (value > kMaxMembers) return "不能大于 " + std::to_string(kMaxMembers);
        return std::nullopt;
    }
    const Range range = RangeOf(field);
    if (range.zero && value == 0) return std::nullopt;
    if (range.zero && value < 0) return "不能小于 0";
    if (!range.zero && value <= 0) return "必须大于 0";
    if (value < range.least)
        return (range.zero ? "必须为 0 或不小于 " : "不能小于 ") + FormatCount(range.least) + std::string(range.unit);
    if (value > range.most) return "不能大于 " + FormatCount(range.most) + std::string(range.unit);
    return std::nullopt;
}

namespace {
std::optional<std::string> Labelled(std::string_view label, Field field, double value) {
    auto problem = RangeProblem(field, value);
    if (problem) problem->insert(0, label);
    return problem;
}
}  // namespace

std::optional<std::string> CheckUnitWeight(double kgPerMetre) {
    return Labelled("单重", Field::kUnitWeight, kgPerMetre);
}
std::optional<std::string> CheckLength(double mm) { return Labelled("长度", Field::kLength, mm); }
std::optional<std::string> CheckPieces(double pieces) { return Labelled("数量", Field::kPieces, pieces); }
std::optional<std::string> CheckMembers(double members) { return Labelled("并列根数", Field::kMembers, members); }
std::optional<std::string> CheckPrice(double yuanPerTonne) { return Labelled("单价", Field::kPrice, yuanPerTonne); }
std::optional<std::string> CheckDensity(double gramsPerCm3) { return Labelled("密度", Field::kDensity, gramsPerCm3); }

std::optional<std::string> CheckMaterialName(std::string_view name) {
    if (name.find_first_not_of(" \t\r\n") == std::string_view::npos) return "材质名称不能为空";
    return std::nullopt;
}

std::optional<std::string> CheckSurfacePerMetre(double squareMetresPerMetre) {
    return Labelled("每米面积", Field::kSurfacePerMetre, squareMetresPerMetre);
}

std::optional<std::string> CheckFigures(const Item& item) {
    if (auto problem = CheckUnitWeight(item.unit_weight)) return problem;
    if (auto problem = CheckLength(item.length_mm)) return problem;
    if (auto problem = CheckPieces(item.pieces)) return problem;
    if (auto problem = CheckMembers(item.members)) return problem;
    if (auto problem = CheckPieces(MemberPieces(item))) return problem;  // the single sections, too
    if (auto problem = CheckPrice(item.price)) return problem;
    if (auto problem = CheckSurfacePerMetre(item.surface_per_m)) return problem;
    if (auto problem = Labelled("截面积", Field::kSectionArea, item.area_mm2)) return problem;
    return Labelled("顶面宽度", Field::kTopFace, item.top_face_mm);
}

}  // namespace tolvara::takeoff
