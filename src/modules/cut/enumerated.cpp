#include "modules/cut/enumerated.h"

#include "modules/cut/bounds.h"
#include "modules/cut/mip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace tolvara::modules::cut {
namespace {

// Beyond these the patterns are too many to decide anything by: the enumeration's
// steps, and the patterns it keeps.
constexpr std::int64_t kMaxSteps = 10'000'000;
constexpr std::size_t kMaxPatterns = 300'000;
// Rounding the comparisons may have lost: a pattern this close to the line is taken.
constexpr double kSlack = 1e-9;

double CostOf(const Instance& inst, int k) { return inst.kinds[k].cost / inst.scale; }

// The fillings of one kind of bar worth at least `need` at the duals π, by depth-first
// search over the lengths, the best value per length first, abandoning a branch as soon
// as the rest of the bar, filled as if pieces could be split, cannot reach `need`.
class Fillings {
public:
    Fillings(const Instance& inst, const std::vector<double>& pi, Length room, double need, const Clock& clock)
        : room_(room), need_(need), clock_(clock) {
        for (int i = 0; i < static_cast<int>(inst.size.size()); ++i) {
            const Length w = inst.size[i] + inst.kerf;
            if (w > room) continue;
            items_.push_back({i, w, std::max(0.0, pi[i]), std::min(inst.demand[i], room / w)});
        }
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.value * static_cast<double>(b.weight) > b.value * static_cast<double>(a.weight);
        });
    }

    // False when it had to give up.
    bool Run(std::vector<Items>& out) {
        out_ = &out;
        Items taken;
        Visit(0, 0, 0, taken);
        return !gaveUp_;
    }

private:
    struct Item {
        int id;
        Length weight;
        double value;
        std::int64_t most;
    };

    // Dantzig's bound: what the lengths from k on add at most with `left` of room.
    double Reach(std::size_t k, Length left) const {
        double value = 0, room = static_cast<double>(left);
        for (; k < items_.size() && room > 0; ++k) {
            const Item& it = items_[k];
            const double all = static_cast<double>(it.most) * static_cast<double>(it.weight);
            if (all <= room) {
                value += static_cast<double>(it.most) * it.value;
                room -= all;
            } else {
                value += room * it.value / static_cast<double>(it.weight);
                room = 0;
            }
        }
        return value;
    }

    void Visit(std::size_t from, Length filled, double value, Items& taken) {
        if (gaveUp_) return;
        // The clock is read now and then: it is dearer than a step.
        if (++steps_ > kMaxSteps || out_->size() > kMaxPatterns || (steps_ % 65536 == 0 && clock_.Expired())) {
            gaveUp_ = true;
            return;
        }
        if (!taken.empty() && value >= need_ - kSlack * std::max(1.0, std::fabs(need_))) {
            Items sorted = taken;
            std::sort(sorted.begin(), sorted.end());
            out_->push_back(std::move(sorted));
        }
        const Length left = room_ - filled;
        if (value + Reach(from, left) < need_ - kSlack * std::max(1.0, std::fabs(need_))) return;
        for (std::size_t k = from; k < items_.size(); ++k) {
            const Item& it = items_[k];
            if (it.weight > left) continue;
            const std::int64_t most = std::min(it.most, left / it.weight);
            for (std::int64_t n = 1; n <= most; ++n) {
                taken.push_back({it.id, n});
                Visit(k + 1, filled + n * it.weight, value + static_cast<double>(n) * it.value, taken);
                taken.pop_back();
                if (gaveUp_) return;
            }
        }
    }

    Length room_;
    double need_;
    const Clock& clock_;
    std::vector<Item> items_;
    std::vector<Items>* out_ = nullptr;
    std::int64_t steps_ = 0;
    bool gaveUp_ = false;
};

// Stops the search at the clock, and at its first plan unless the least is wanted.

}  // namespace

std::optional<RootDuals> TakeRootDuals(const Instance& inst, const Model& model, Pricing& pricing, const Clock& clock) {
    RootDuals r;
    r.duals = model.GetDuals();
    PricingRequest request;
    request.most = inst.demand;
    request.value.assign(inst.kinds.size(), r.duals.item);
    request.barPrice.assign(inst.kinds.size(), 0);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k) {
        // A row that counts bars on hand holds y ≤ 0; a kind without one, y = 0.
        double& y = r.duals.kind[k];
        y = inst.kinds[k].limit >= 0 ? std::min(0.0, y) : 0.0;
        request.barPrice[k] = CostOf(inst, static_cast<int>(k)) - y;
        if (inst.kinds[k].limit != 0 && Holds(inst, inst.kinds[k])) request.kinds.push_back(static_cast<int>(k));
    }
    const std::vector<Priced> priced = pricing.Price(request, clock);
    if (clock.Expired()) return std::nullopt;
    // A kind with nothing to price has no patterns: nothing to bound.
    r.least.assign(inst.kinds.size(), std::numeric_limits<double>::infinity());
    for (std::size_t j = 0; j < request.kinds.size(); ++j) {
        const int k = request.kinds[j];
        r.least[k] = request.barPrice[k] - std::max(0.0, priced[j].upper);
    }
    for (std::size_t i = 0; i < inst.demand.size(); ++i)
        r.dual += r.duals.item[i] * static_cast<double>(inst.demand[i]);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (inst.kinds[k].limit >= 0) r.dual += r.duals.kind[k] * static_cast<double>(inst.kinds[k].limit);
    return r;
}

Decision DecideAtMost(const Instance& inst, const RootDuals& root, double target, bool optimize, const Clock& clock,
                      std::string* failure) {
    const double t = target / inst.scale;
    // G = T − D − Σ_k m_k N_k, with m_k = min(0, r_k) and N_k the most bars of kind k in
    // a plan of cost at most T.
    double gap = t - root.dual;
    for (std::size_t k = 0; k < inst.kinds.size(); ++k) {
        const double m = std::min(0.0, root.least[k]);
        if (m == 0) continue;
        const Kind& kind = inst.kinds[k];
        double most = kind.limit >= 0 ? static_cast<double>(kind.limit) : std::numeric_limits<double>::infinity();
        if (kind.cost > 0) most = std::min(most, std::floor(target / kind.cost + kSlack));
        if (!std::isfinite(most)) return {};
        gap -= m * most;
    }
    gap += kSlack * std::max(1.0, std::fabs(t));
    if (gap < 0) return {Decided::kNone, {}, target};

    // Every pattern of kind k with rc ≤ G + m_k.
    std::vector<Pattern> patterns;
    for (int k = 0; k < static_cast<int>(inst.kinds.size()); ++k) {
        const Kind& kind = inst.kinds[k];
        if (kind.limit == 0 || !std::isfinite(root.least[k])) continue;
        const double need = CostOf(inst, k) - root.duals.kind[k] - gap - std::min(0.0, root.least[k]);
        std::vector<Items> found;
        if (!Fillings(inst, root.duals.item, kind.room, need, clock).Run(found)) return {};
        for (Items& items : found) patterns.push_back({k, std::move(items)});
        // A piece as long as the bar is that bar, whole.
        for (int i = 0; i < static_cast<int>(inst.size.size()); ++i)
            if (inst.size[i] == kind.length && inst.size[i] + inst.kerf > kind.room &&
                root.duals.item[i] >= need - kSlack * std::max(1.0, std::fabs(need)))
                patterns.push_back({k, {{i, 1}}});
        if (patterns.size() > kMaxPatterns || clock.Expired()) return {};
    }
    if (patterns.empty()) return {Decided::kNone, {}, target};

    // Σ_p a_ip x_p ≥ d_i, bars of a kind within those on hand, Σ_p c_p x_p ≤ T, x whole.
    const int pieces = static_cast<int>(inst.size.size());
    std::vector<int> kindRow(inst.kinds.size(), -1);
    int rows = pieces;
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (inst.kinds[k].limit >= 0) kindRow[k] = rows++;
    const int costRow = rows++;
    Mip mip;
    for (const Pattern& p : patterns) {
        auto& column = mip.columns.emplace_back();
        double useful = 0;
        for (const auto& [i, n] : p.items) {
            column.push_back({i, static_cast<double>(n)});
            useful = std::max(useful, std::ceil(static_cast<double>(inst.demand[i]) / static_cast<double>(n)));
        }
        if (kindRow[p.kind] >= 0) column.push_back({kindRow[p.kind], 1});
        const double c = CostOf(inst, p.kind);
        if (c > 0) column.push_back({costRow, c});
        mip.colLower.push_back(0);
        mip.colUpper.push_back(useful);
        mip.cost.push_back(c);
    }
    mip.rowLower.assign(rows, 0);
    mip.rowUpper.assign(rows, std::numeric_limits<double>::max());
    for (int i = 0; i < pieces; ++i) mip.rowLower[i] = static_cast<double>(inst.demand[i]);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (kindRow[k] >= 0) mip.rowUpper[kindRow[k]] = static_cast<double>(inst.kinds[k].limit);
    mip.rowUpper[costRow] = t + kSlack * std::max(1.0, std::fabs(t));
    mip.first = !optimize;
    const MipResult result = SolveMip(mip, clock);
    if (failure && !result.failure.empty()) *failure = result.failure;

    // Proved only where the search ran to its end, not where the clock stopped it.
    const bool finished = result.finished && result.failure.empty();
    if (!result.x.empty()) {
        const std::vector<double>& x = result.x;
        Decision d{Decided::kPlan, {}, 0};
        double cost = 0;
        for (std::size_t j = 0; j < patterns.size(); ++j) {
            const double v = std::round(x[j]);
            if (v < 0.5) continue;
            d.plan.push_back({patterns[j], static_cast<std::int64_t>(v)});
            cost += inst.kinds[patterns[j].kind].cost * v;
        }
        // The search's own bound, a hair lower for what its arithmetic may have lost.
        const double proved = result.bestPossible * inst.scale;
        if (optimize && finished)
            d.bound = cost;
        else if (optimize && std::isfinite(proved))
            d.bound = std::min(cost, proved - 1e-7 * std::max(1.0, std::fabs(proved)));
        return d;
    }
    if (finished) return {Decided::kNone, {}, target};
    return {};
}

}  // namespace tolvara::modules::cut
