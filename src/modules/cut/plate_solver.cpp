#include "modules/cut/plate_solver.h"

#include "modules/cut/bounds.h"
#include "modules/cut/column_generation.h"
#include "modules/cut/integer.h"
#include "modules/cut/mip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvara::modules::cut {
namespace {

// How many orders each sheet of the sequential filling tries, at first and later.
constexpr int kFirstOrders = 4;
constexpr int kLaterOrders = 8;

double CostOf(const PlateGroup& g, const SheetStock& s) {
    if (s.offcut) return 0;
    if (g.objective == Objective::kCost) return s.price.value_or(0);
    return static_cast<double>(s.length) * static_cast<double>(s.width);
}

}  // namespace

PlateSolver::PlateSolver(const PlateGroup& group) : group_(group) {
    for (const SheetStock& s : group.sheets) kinds_.push_back(&s);
    for (const SheetStock& s : group.offcuts) kinds_.push_back(&s);
    // The instance the master sees: one row per part, one kind per sheet.
    for (std::size_t i = 0; i < group.parts.size(); ++i) {
        footprint_.push_back(Footprint(group, i));
        inst_.size.push_back(static_cast<Length>(i + 1));
        inst_.demand.push_back(group.parts[i].count);
    }
    for (const SheetStock* s : kinds_) {
        Kind k;
        k.length = s->length;
        k.room = 1;  // every kind holds something; the pricing knows what
        k.limit = s->on_hand ? *s->on_hand : -1;
        k.bought = !s->offcut;
        k.cost = CostOf(group, *s);
        inst_.kinds.push_back(k);
    }
    inst_.objective = group.objective;
    double dearest = 0;
    for (const Kind& k : inst_.kinds) dearest = std::max(dearest, k.cost);
    inst_.scale = dearest > 0 ? dearest : 1;
}

PlateSolver::~PlateSolver() = default;

double PlateSolver::Value(const Sheets& s) const {
    double value = 0;
    for (std::size_t j = 0; j < s.layouts.size(); ++j)
        value += inst_.kinds[s.layouts[j].first].cost * static_cast<double>(s.counts[j]);
    return value;
}

bool PlateSolver::Finished() const {
    if (!best_) return false;
    return bestValue_ <= bound_ || cutting::SameObjective(inst_, bestValue_, bound_);
}

void PlateSolver::Offer(const Sheets& s) {
    // Whole: every part as often as asked, no more sheets than on hand.
    std::vector<std::int64_t> placed(group_.parts.size(), 0), used(kinds_.size(), 0);
    for (std::size_t j = 0; j < s.layouts.size(); ++j) {
        used[s.layouts[j].first] += s.counts[j];
        for (const Placement& p : s.layouts[j].second) placed[p.part] += s.counts[j];
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i] < group_.parts[i].count) return;
    for (std::size_t k = 0; k < used.size(); ++k)
        if (inst_.kinds[k].limit >= 0 && used[k] > inst_.kinds[k].limit) return;
    // More pieces than asked (a layout from the relaxation): dropped from the last
    // sheets that have them, sheets alike split where only some of them can lose one.
    Sheets trimmed = s;
    std::vector<std::int64_t> surplus(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) surplus[i] = placed[i] - group_.parts[i].count;
    for (std::size_t j = trimmed.layouts.size(); j-- > 0;) {
        for (std::size_t q = trimmed.layouts[j].second.size(); q-- > 0;) {
            const std::size_t part = trimmed.layouts[j].second[q].part;
            const std::int64_t n = trimmed.counts[j];
            if (surplus[part] <= 0 || n <= 0) continue;
            std::vector<Placement> without = trimmed.layouts[j].second;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(q));
            if (surplus[part] >= n) {
                trimmed.layouts[j].second = std::move(without);
                surplus[part] -= n;
            } else {
                // Of the n sheets alike, `surplus` go without this piece.
                trimmed.layouts.push_back({trimmed.layouts[j].first, std::move(without)});
                trimmed.counts.push_back(surplus[part]);
                trimmed.counts[j] = n - surplus[part];
                surplus[part] = 0;
                j = trimmed.layouts.size();  // the split-off sheets may hold other surplus: look again
                break;
            }
        }
    }
    for (std::size_t j = 0; j < trimmed.layouts.size(); ++j)
        if (trimmed.layouts[j].second.empty()) trimmed.counts[j] = 0;
    const double value = Value(trimmed);
    std::int64_t sheets = 0;
    for (std::size_t j = 0; j < trimmed.layouts.size(); ++j)
        if (inst_.kinds[trimmed.layouts[j].first].bought) sheets += trimmed.counts[j];
    const bool better = !best_ || (!cutting::SameObjective(inst_, value, bestValue_) && value < bestValue_) ||
                        (cutting::SameObjective(inst_, value, bestValue_) && sheets < bestSheets_);
    if (!better) return;
    shelfSheets_.reset();
    best_ = trimmed;
    bestValue_ = value;
    bestSheets_ = sheets;
    if (changed_) changed_();
}

void PlateSolver::Raise(double bound) {
    if (bound == kNoBound || !(bound > bound_)) return;
    bound_ = bound;
    if (changed_) changed_();
}

std::optional<PlateSolver::Sheets> PlateSolver::Sequential(std::vector<std::int64_t> left,
                                                           std::vector<std::int64_t> stock, int orders,
                                                           std::mt19937* random, const Clock& clock) const {
    Sheets out;
    const auto remaining = [&] { return std::any_of(left.begin(), left.end(), [](std::int64_t n) { return n > 0; }); };
    while (remaining()) {
        double bestScore = -1;
        int bestKind = -1;
        std::vector<Placement> bestLayout;
        for (int k = 0; k < static_cast<int>(kinds_.size()); ++k) {
            if (clock.Expired()) return std::nullopt;
            if (stock[k] == 0) continue;
            const SheetStock& sheet = *kinds_[k];
            std::vector<std::size_t> ids;
            for (std::size_t i = 0; i < left.size(); ++i)
                if (left[i] > 0 && FitsSheet(group_, sheet, i)) ids.push_back(i);
            if (ids.empty()) continue;
            for (int order = 0; order < orders; ++order) {
                if (clock.Expired()) return std::nullopt;
                std::vector<std::size_t> o = ids;
                const auto area = [&](std::size_t i) { return footprint_[i]; };
                const auto longer = [&](std::size_t i) {
                    return std::max(group_.parts[i].length, group_.parts[i].width);
                };
                const auto wider = [&](std::size_t i) {
                    return std::min(group_.parts[i].length, group_.parts[i].width);
                };
                if (order == 0) std::stable_sort(o.begin(), o.end(), [&](auto a, auto b) { return area(a) > area(b); });
                if (order == 1)
                    std::stable_sort(o.begin(), o.end(), [&](auto a, auto b) { return longer(a) > longer(b); });
                if (order == 2)
                    std::stable_sort(o.begin(), o.end(), [&](auto a, auto b) { return wider(a) > wider(b); });
                if (order == 3)
                    std::stable_sort(o.begin(), o.end(),
                                     [&](auto a, auto b) { return area(a) * left[a] > area(b) * left[b]; });
                if (order >= 4) {
                    if (!random) break;
                    std::stable_sort(o.begin(), o.end(), [&](auto a, auto b) { return area(a) > area(b); });
                    // A few neighbours swapped: another path through the same sizes.
                    for (std::size_t t = 1; t < o.size(); ++t)
                        if (std::uniform_int_distribution<int>(0, 2)(*random) == 0) std::swap(o[t - 1], o[t]);
                }
                std::vector<Want> wants;
                for (const std::size_t i : o) wants.push_back({i, left[i]});
                std::vector<Placement> placed = FillSheet(group_, sheet, wants);
                if (placed.empty()) continue;
                double used = 0;
                for (const Placement& p : placed) used += footprint_[p.part];
                // Footprint placed per unit of cost; free offcuts first, fuller first.
                const double cost = inst_.kinds[k].cost;
                const double score = cost > 0 ? used / cost : used * 1e12;
                if (score > bestScore) {
                    bestScore = score;
                    bestKind = k;
                    bestLayout = std::move(placed);
                }
            }
        }
        if (bestKind < 0) return std::nullopt;
        // The same sheet again while every part of it is still wanted.
        std::vector<std::int64_t> uses(left.size(), 0);
        for (const Placement& p : bestLayout) ++uses[p.part];
        std::int64_t repeat = stock[bestKind] < 0 ? std::numeric_limits<std::int64_t>::max() : stock[bestKind];
        for (std::size_t i = 0; i < uses.size(); ++i)
            if (uses[i] > 0) repeat = std::min(repeat, left[i] / uses[i]);
        repeat = std::max<std::int64_t>(1, repeat);
        for (std::size_t i = 0; i < uses.size(); ++i) left[i] = std::max<std::int64_t>(0, left[i] - uses[i] * repeat);
        if (stock[bestKind] > 0) stock[bestKind] -= repeat;
        out.layouts.push_back({bestKind, std::move(bestLayout)});
        out.counts.push_back(repeat);
    }
    return out;
}

void PlateSolver::Start() {
    if (!group_.error.empty()) return;
    const cutting::PlateGroupPlan shelf = cutting::ShelfPlan(group_);
    if (shelf.error.empty()) {
        baselineArea_ = shelf.baseline_area;
        baselineCost_ = shelf.baseline_cost;
        Sheets s;
        for (const cutting::SheetLayout& l : shelf.sheets) {
            int kind = -1;
            for (int k = 0; k < static_cast<int>(kinds_.size()); ++k)
                if (kinds_[k]->offcut == l.offcut && kinds_[k]->length == l.length && kinds_[k]->width == l.width)
                    kind = k;
            s.layouts.push_back({kind, l.parts});
            s.counts.push_back(l.count);
        }
        Offer(s);
        if (best_) shelfSheets_ = shelf.sheets;
    }
    // The area bound: the parts' footprints, less what free offcut plates hold, at the
    // best price per footprint room; and the parts that need a sheet each.
    double need = 0;
    for (std::size_t i = 0; i < group_.parts.size(); ++i)
        need += footprint_[i] * static_cast<double>(group_.parts[i].count);
    double price = -1;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const double room = Room(group_, *kinds_[k]);
        if (room <= 0) continue;
        if (inst_.kinds[k].bought)
            price = price < 0 ? inst_.kinds[k].cost / room : std::min(price, inst_.kinds[k].cost / room);
        else
            need -= room * static_cast<double>(std::max<std::int64_t>(0, inst_.kinds[k].limit));
    }
    double bound = price > 0 && need > 0 ? need * price : 0;
    // Two parts each longer than half of every sheet's usable length and wider than
    // half its width, however they lie, cannot share a sheet.
    if (group_.offcuts.empty() && !group_.sheets.empty()) {
        Length L = 0, W = 0;
        double cheapest = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < group_.sheets.size(); ++k) {
            L = std::max(L, cutting::UsableLength(group_, group_.sheets[k]));
            W = std::max(W, cutting::UsableWidth(group_, group_.sheets[k]));
            cheapest = std::min(cheapest, inst_.kinds[k].cost);
        }
        std::int64_t big = 0;
        for (const cutting::PlatePart& p : group_.parts) {
            const auto half = [&](Length along, Length across) {
                return 2 * along + group_.kerf > L && 2 * across + group_.kerf > W;
            };
            if (half(p.length, p.width) && (!p.turn || half(p.width, p.length))) big += p.count;
        }
        bound = std::max(bound, static_cast<double>(big) * cheapest);
    }
    Raise(RoundUp(inst_, OpenBounds(inst_), bound));
}

void PlateSolver::ColumnGeneration(const Clock& clock) {
    if (!model_) {
        model_ = std::make_unique<Model>(inst_);
        pricing_ = SheetPricing(group_, kinds_, layouts_);
        if (best_)
            for (std::size_t j = 0; j < best_->layouts.size(); ++j) {
                Items items = ItemsOf(best_->layouts[j].second);
                layouts_.emplace(std::make_pair(best_->layouts[j].first, items), best_->layouts[j].second);
                model_->Add(Pattern{best_->layouts[j].first, items});
            }
    }
    const Bounds open = OpenBounds(inst_);
    const Generated g =
        cut::ColumnGeneration(*model_, *pricing_, inst_, inst_.demand, open, 0, best_ ? bestValue_ : kNoBound, clock);
    Raise(RoundUp(inst_, open, g.bound));
    if (g.infeasible && !best_) noPlan_ = true;
    if (!g.settled && clock.Expired()) return;
    rootDone_ = true;
    // The relaxation's whole sheets, the rest filled sheet by sheet.
    const std::vector<double> x = model_->Values();
    const std::vector<Pattern>& pool = model_->Pool();
    Sheets s;
    std::vector<std::int64_t> left = inst_.demand, stock;
    for (const Kind& k : inst_.kinds) stock.push_back(k.limit);
    for (std::size_t j = 0; j < x.size(); ++j) {
        auto whole = static_cast<std::int64_t>(std::floor(x[j] + 1e-6));
        if (stock[pool[j].kind] >= 0) whole = std::min(whole, stock[pool[j].kind]);
        if (whole <= 0) continue;
        const auto layout = layouts_.find({pool[j].kind, pool[j].items});
        if (layout == layouts_.end()) continue;
        s.layouts.push_back({pool[j].kind, layout->second});
        s.counts.push_back(whole);
        for (const auto& [i, c] : pool[j].items) left[i] = std::max<std::int64_t>(0, left[i] - c * whole);
        if (stock[pool[j].kind] >= 0) stock[pool[j].kind] -= whole;
    }
    if (auto rest = Sequential(left, stock, kLaterOrders, nullptr, clock)) {
        s.layouts.insert(s.layouts.end(), rest->layouts.begin(), rest->layouts.end());
        s.counts.insert(s.counts.end(), rest->counts.begin(), rest->counts.end());
        Offer(s);
    }
}

void PlateSolver::Improve(const Clock& clock) {
    if (Planned() || clock.Expired()) return;
    std::vector<std::int64_t> stock;
    for (const Kind& k : inst_.kinds) stock.push_back(k.limit);
    if (!best_ || !rootDone_)
        if (auto s = Sequential(inst_.demand, stock, kFirstOrders, nullptr, clock)) Offer(*s);
    if (!best_ && !rootDone_ && !group_.error.empty()) return;
    if (!Finished() && !rootDone_) ColumnGeneration(clock);
    if (Finished() || noPlan_ || clock.Expired()) return;
    if (rootDone_ && !ipDone_) {
        ipDone_ = true;
        model_->SetDemand(inst_.demand);
        model_->SetBounds(OpenBounds(inst_));
        if (auto s = IntegerStep(inst_, *model_, best_ ? bestValue_ : kNoBound, bestSheets_, bound_,
                                 clock.For(clock.Left() * 0.3))) {
            Sheets sheets;
            for (const Use& u : *s) {
                const auto layout = layouts_.find({u.pattern.kind, u.pattern.items});
                if (layout == layouts_.end()) continue;
                sheets.layouts.push_back({u.pattern.kind, layout->second});
                sheets.counts.push_back(u.count);
            }
            Offer(sheets);
        }
    }
    // Other paths through the sheet-by-sheet filling, while there is time.
    while (!Finished() && !clock.Expired())
        if (auto s = Sequential(inst_.demand, stock, kLaterOrders, &random_, clock)) Offer(*s);
}

cutting::PlateGroupPlan PlateSolver::Result() const {
    cutting::PlateGroupPlan plan;
    plan.error = group_.error;
    if (plan.error.empty() && !best_) plan.error = "板材和余料板的库存不够排下全部板件";
    if (plan.error.empty()) {
        std::vector<cutting::SheetLayout> layouts;
        for (std::size_t j = 0; j < best_->layouts.size(); ++j) {
            if (best_->counts[j] <= 0 || best_->layouts[j].second.empty()) continue;
            const SheetStock& s = *kinds_[best_->layouts[j].first];
            layouts.push_back(
                {s.length, s.width, s.offcut, s.price, best_->counts[j], best_->layouts[j].second, {}, s.price_given});
        }
        // The shelves' sheets have their rows already: a large group whose search found
        // nothing better is not worked through again once the time is up.
        plan.sheets = shelfSheets_ ? *shelfSheets_ : cutting::WithRows(group_, layouts);
        plan.lower_bound = bound_;
        plan.baseline_area = baselineArea_;
        plan.baseline_cost = baselineCost_;
    }
    cutting::Summarize(group_, plan);
    if (const std::string failure = Failure(); !failure.empty()) plan.notes.push_back(FailureNote(failure));
    return plan;
}

}  // namespace tolvara::modules::cut
