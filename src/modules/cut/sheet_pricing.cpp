#include "modules/cut/sheet_pricing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvara::modules::cut {

Items ItemsOf(const std::vector<Placement>& placements) {
    std::map<int, std::int64_t> counts;
    for (const Placement& p : placements) ++counts[static_cast<int>(p.part)];
    return Items(counts.begin(), counts.end());
}

namespace {

constexpr double kImproves = 1e-9;

class Sheets : public Pricing {
public:
    Sheets(const PlateGroup& g, std::vector<const SheetStock*> kinds, Layouts& layouts)
        : g_(g), kinds_(std::move(kinds)), layouts_(layouts) {}

    std::vector<Priced> Price(const PricingRequest& r, const Clock& clock) override {
        std::vector<Priced> out(r.kinds.size());
        for (std::size_t j = 0; j < r.kinds.size() && !clock.Expired(); ++j) {
            const int k = r.kinds[j];
            const SheetStock& sheet = *kinds_[k];
            const std::vector<double>& value = r.value[k];
            std::vector<std::size_t> worth;
            for (std::size_t i = 0; i < value.size(); ++i)
                if (value[i] > 0 && r.most[i] > 0 && FitsSheet(g_, sheet, i)) worth.push_back(i);
            // The footprints on this sheet, once: the orders compare them often.
            std::vector<double> area(value.size(), 0);
            for (const std::size_t i : worth) area[i] = Footprint(g_, sheet, i);
            Priced& p = out[j];
            p.upper = Upper(sheet, worth, value, area, r.most);
            // The orders tried: value per area, value, area, longer side.
            const auto density = [&](std::size_t i) { return value[i] / area[i]; };
            const auto longer = [&](std::size_t i) { return std::max(g_.parts[i].length, g_.parts[i].width); };
            for (int order = 0; order < 4; ++order) {
                std::vector<std::size_t> ids = worth;
                std::stable_sort(ids.begin(), ids.end(), [&](std::size_t a, std::size_t b) {
                    switch (order) {
                    case 0: return density(a) > density(b);
                    case 1: return value[a] > value[b];
                    case 2: return area[a] > area[b];
                    default: return longer(a) > longer(b);
                    }
                });
                std::vector<Want> wants;
                for (const std::size_t i : ids) wants.push_back({i, r.most[i]});
                std::vector<Placement> placed = FillSheet(g_, sheet, wants);
                if (placed.empty()) continue;
                double v = 0;
                for (const Placement& pl : placed) v += value[pl.part];
                Items items = ItemsOf(placed);
                layouts_.emplace(std::make_pair(k, items), placed);
                if (v > p.value) {
                    if (!p.best.empty() && p.value > r.barPrice[k] + kImproves) p.more.push_back(p.best);
                    p.best = std::move(items);
                    p.value = v;
                } else if (v > r.barPrice[k] + kImproves && items != p.best) {
                    p.more.push_back(std::move(items));
                }
            }
            p.upper = std::max(p.upper, p.value);
        }
        return out;
    }

private:
    // The most a sheet's footprint room can be worth, parts split at will, each at most
    // as often as it is wanted and its footprint fits the room.
    double Upper(const SheetStock& sheet, std::vector<std::size_t> ids, const std::vector<double>& value,
                 const std::vector<double>& area, const std::vector<std::int64_t>& most) const {
        std::sort(ids.begin(), ids.end(),
                  [&](std::size_t a, std::size_t b) { return value[a] / area[a] > value[b] / area[b]; });
        double room = Room(g_, sheet), total = 0;
        for (const std::size_t i : ids) {
            if (room <= 0) break;
            const double n = std::min(static_cast<double>(most[i]), std::floor(Room(g_, sheet) / area[i]));
            const double take = std::min(n * area[i], room);
            total += take / area[i] * value[i];
            room -= take;
        }
        return total;
    }

    const PlateGroup& g_;
    std::vector<const SheetStock*> kinds_;
    Layouts& layouts_;
};

}  // namespace

std::unique_ptr<Pricing> SheetPricing(const PlateGroup& group, const std::vector<const SheetStock*>& kinds,
                                      Layouts& layouts) {
    return std::make_unique<Sheets>(group, kinds, layouts);
}

}  // namespace tolvara::modules::cut
