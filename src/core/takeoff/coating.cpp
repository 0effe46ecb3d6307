#include "core/takeoff/coating.h"

#include "core/takeoff/format.h"

#include <algorithm>
#include <unordered_set>

namespace tolvara::takeoff {

double SpreadingRate(const Coat& coat) {
    if (coat.kind != CoatKind::kPaint || !(coat.film_um > 0)) return 0;
    return coat.solids_pct * 10 / coat.film_um;
}

double CoatQuantity(const Coat& coat, double area) {
    const double loss = 1 + coat.loss_pct / 100;
    if (coat.kind == CoatKind::kFire) return area * (coat.thickness_mm / 1000) * coat.density * loss;
    const double rate = SpreadingRate(coat);
    return rate > 0 ? area / rate * loss : 0;
}

double CoatMoney(const Coat& coat, double area) { return CoatQuantity(coat, area) * coat.price; }

int CoatingNamed(const List& list, std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < list.coatings.size(); ++i)
        if (list.coatings[i].name == name) return static_cast<int>(i);
    return -1;
}

int SystemOf(const List& list, const Item& item, int defaultSystem) {
    if (item.coating == kFollowsDefault) return defaultSystem;
    return item.coating >= 0 && static_cast<std::size_t>(item.coating) < list.coatings.size() ? item.coating : -1;
}

int SystemOf(const List& list, const Item& item) {
    return SystemOf(list, item, item.coating == kFollowsDefault ? CoatingNamed(list, list.default_coating) : -1);
}

std::vector<int> CoatingMoves(std::span<const CoatingSystem> before, std::span<const CoatingSystem> after,
                              const Renames& renames) {
    std::vector<int> moves(before.size(), -1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto renamed = renames.find(before[i].name);
        const std::string& name = renamed == renames.end() ? before[i].name : renamed->second;
        for (std::size_t j = 0; j < after.size(); ++j)
            if (after[j].name == name) moves[i] = static_cast<int>(j);
    }
    return moves;
}

double CoatingMoney(std::span<const CoatingSystem> systems, std::span<const double> areas) {
    double money = 0;
    for (std::size_t s = 0; s < systems.size() && s < areas.size(); ++s) {
        for (const Coat& coat : systems[s].coats) money += CoatMoney(coat, areas[s]);
    }
    return money;
}

std::vector<CoatingLine> SummarizeCoatings(const List& list) {
    const int fallback = CoatingNamed(list, list.default_coating);
    std::vector<double> areas(list.coatings.size());
    std::vector<bool> taken(list.coatings.size());
    for (const Item& item : list.items) {
        if (const int system = SystemOf(list, item, fallback); system >= 0) {
            areas[static_cast<std::size_t>(system)] += ItemSurface(item);
            taken[static_cast<std::size_t>(system)] = true;
        }
    }
    std::vector<CoatingLine> lines;
    for (std::size_t s = 0; s < list.coatings.size(); ++s) {
        if (!taken[s]) continue;
        for (const Coat& coat : list.coatings[s].coats) {
            const double quantity = CoatQuantity(coat, areas[s]);
            const bool fire = coat.kind == CoatKind::kFire;
            lines.push_back({list.coatings[s].name, coat.name, coat.kind, areas[s], SpreadingRate(coat),
                             fire ? 0 : quantity, fire ? quantity : 0, quantity * coat.price});
        }
    }
    return lines;
}

// ---- checks ------------------------------------------------------------------------

namespace {

std::optional<std::string> Labelled(std::string_view label, Field field, double value) {
    auto problem = RangeProblem(field, value);
    if (problem) problem->insert(0, label);
    return problem;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::optional<std::string> CheckCoatingName(std::string_view name) {
    if (Blank(name)) return "涂装体系名称不能为空";
    if (name == kByDefault || name == kNotCoated) return "涂装体系不能命名为“" + std::string(name) + "”";
    return std::nullopt;
}

std::optional<std::string> CheckCoat(const Coat& coat) {
    if (Blank(coat.name)) return "涂层名称不能为空";
    if (coat.kind == CoatKind::kPaint) {
        if (auto problem = Labelled("干膜厚度", Field::kFilm, coat.film_um)) return problem;
        if (auto problem = Labelled("体积固体分", Field::kSolids, coat.solids_pct)) return problem;
    } else {
        if (auto problem = Labelled("防火涂层厚度", Field::kFireThickness, coat.thickness_mm)) return problem;
        if (auto problem = Labelled("密度", Field::kFireDensity, coat.density)) return problem;
    }
    if (auto problem = Labelled("损耗", Field::kLoss, coat.loss_pct)) return problem;
    return Labelled("单价", Field::kCoatPrice, coat.price);
}

std::optional<std::string> CheckCoatings(std::span<const CoatingSystem> systems, std::string_view defaultName) {
    if (systems.size() > kMaxCoatings) return "涂装体系最多 " + FormatCount(double(kMaxCoatings)) + " 个";
    std::unordered_set<std::string_view> names;
    for (const CoatingSystem& system : systems) {
        if (auto problem = CheckCoatingName(system.name)) return problem;
        const std::string quoted = "涂装体系“" + system.name + "”";
        if (!names.insert(system.name).second) return quoted + "重名";
        if (system.coats.empty()) return quoted + "没有涂层";
        if (system.coats.size() > kMaxCoats) return quoted + "的涂层最多 " + FormatCount(double(kMaxCoats)) + " 层";
        for (std::size_t c = 0; c < system.coats.size(); ++c) {
            if (auto problem = CheckCoat(system.coats[c]))
                return quoted + "第 " + std::to_string(c + 1) + " 层：" + *problem;
        }
    }
    if (!defaultName.empty() && !names.contains(defaultName))
        return "默认涂装体系“" + std::string(defaultName) + "”不在涂装体系中";
    return std::nullopt;
}

}  // namespace tolvara::takeoff
