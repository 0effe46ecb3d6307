#include "core/cutting/solver.h"

#include "core/cutting/engine.h"
#include "core/cutting/knapsack.h"
#include "core/cutting/master.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>

namespace tolvara::cutting {
namespace detail {
namespace {

// A reduced cost below this adds a pattern; values within it of a whole number are whole.
constexpr double kReducedCost = 1e-9;
constexpr double kWhole = 1e-6;
// Dives that may leave the heuristic's choice this many times before giving up.
constexpr int kMaxDiscrepancies = 8;
// Patterns added besides the best one in each round of column generation, where
// the pricing takes at most this many cell updates.
constexpr std::size_t kExtraColumns = 3;
constexpr double kExtraWork = 2e6;
// Greedy patterns tried per stock length and round where exact pricing is dear.
constexpr std::size_t kGreedySeeds = 8;
// The integer programme runs once dives with this many discrepancies have failed,
// for as long as the group has taken so far: on bin packing and take-offs alike
// the first dives are the quicker way to the bound.
constexpr int kIpAfter = 3;

Clock::Steady::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::Steady::duration>(std::chrono::duration<double>(std::max(0.0, s)));
}

std::int64_t TotalPieces(const Instance& inst) {
    return std::accumulate(inst.demand.begin(), inst.demand.end(), std::int64_t{0});
}

std::vector<std::int64_t> Limits(const Instance& inst) {
    std::vector<std::int64_t> limits;
    for (const Kind& k : inst.kinds) limits.push_back(k.limit);
    return limits;
}

// No plan costs less than what the pieces and kerfs fill, bought at the best price
// per length, once the free offcuts are full.
double MaterialBound(const Instance& inst) {
    double need = 0;
    for (std::size_t i = 0; i < inst.size.size(); ++i)
        need += static_cast<double>(inst.size[i] + inst.kerf) * static_cast<double>(inst.demand[i]);
    double price = -1;
    for (const Kind& k : inst.kinds) {
        if (k.bought && k.room > 0) {
            const double per = k.cost / static_cast<double>(k.room);
            price = price < 0 ? per : std::min(price, per);
        } else if (!k.bought && k.room > 0) {
            need -= static_cast<double>(k.room) * static_cast<double>(std::max<std::int64_t>(0, k.limit));
        }
    }
    return price > 0 && need > 0 ? need * price : 0;
}

// Takes `count` bars of p (no more than the stock left), cut down to what is
// still needed; false when there are none left or it would cut nothing needed.
bool Fix(const Pattern& p, std::int64_t count, Solution& fixed, std::vector<std::int64_t>& demand,
         std::vector<std::int64_t>& limits) {
    if (limits[p.kind] >= 0) count = std::min(count, limits[p.kind]);
    Pattern cut{p.kind, {}};
    for (const auto& [i, c] : p.items)
        if (const std::int64_t take = std::min(c, demand[i]); take > 0) cut.items.push_back({i, take});
    if (count <= 0 || cut.items.empty()) return false;
    for (const auto& [i, c] : p.items) demand[i] = std::max<std::int64_t>(0, demand[i] - c * count);
    if (limits[p.kind] >= 0) limits[p.kind] -= count;
    fixed.push_back({std::move(cut), count});
    return true;
}

class GroupSolver {
public:
    explicit GroupSolver(const Group& group) : group_(group), inst_(MakeInstance(group)), limits_(Limits(inst_)) {}

    // Called when the best plan or the bound moves.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    void Start() {
        if (!group_.error.empty()) return;
        bound_ = MaterialBound(inst_);
        rounded_ = RoundUpBound(inst_, bound_);
        if (auto ffd = FirstFit(inst_, inst_.demand, limits_)) {
            Normalize(inst_, *ffd);
            ffdScore_ = ScoreOf(inst_, *ffd);
            ffdLength_ = 0;
            for (const Use& u : *ffd)
                if (inst_.kinds[u.pattern.kind].bought) ffdLength_ += inst_.kinds[u.pattern.kind].length * u.count;
            Offer(std::move(*ffd));
        }
    }

    bool Planned() const { return !group_.error.empty() || Finished(); }
    // Nothing more to try: the searches allowed ran out without reaching the bound.
    bool Stuck() const { return stuck_; }

    // Works on the group until it is proved optimal or the clock stops it.
    void Improve(const Clock& clock) {
        if (Planned() || clock.Expired()) return;
        const auto t0 = Clock::Steady::now();
        if (!rootDone_) Root(clock);
        if (!rootDone_) {
            spent_ += std::chrono::duration<double>(Clock::Steady::now() - t0).count();
            return;
        }
        while (!Finished() && !clock.Expired() && !stuck_) {
            // The integer programme on the patterns so far: once the first dives
            // have failed, and with all the time left once the dives are spent.
            if (discrepancies_ == kIpAfter && !ipTried_) {
                ipTried_ = true;
                // As long as everything before it took, within a quarter of the time left.
                const double spent = spent_ + std::chrono::duration<double>(Clock::Steady::now() - t0).count();
                Ip(clock.Until(Clock::Steady::now() + Seconds(std::min(clock.Left() * 0.25, std::max(0.1, spent)))));
                continue;
            }
            if (discrepancies_ > kMaxDiscrepancies) {
                Ip(clock);
                stuck_ = true;
                break;
            }
            Solution fixed;
            if (!Dive(inst_.demand, limits_, fixed, 0, discrepancies_, clock) && !clock.Expired()) ++discrepancies_;
        }
        spent_ += std::chrono::duration<double>(Clock::Steady::now() - t0).count();
    }

    GroupPlan Result() const {
        GroupPlan plan;
        plan.error = group_.error;
        if (plan.error.empty() && !best_) plan.error = OutOfStock(group_);
        if (plan.error.empty()) {
            plan.bars = ToBars(group_, inst_, *best_);
            plan.lower_bound = rounded_;
            if (ffdScore_) {
                plan.ffd_bars = ffdScore_->bars;
                plan.ffd_stock_length = ffdLength_;
                if (inst_.objective == Objective::kCost) plan.ffd_cost = ffdScore_->objective;
            }
        }
        Summarize(group_, plan);
        return plan;
    }

    Objective objective() const { return inst_.objective; }
    double Best() const { return best_ ? score_.objective : 0; }
    double Bound() const { return group_.error.empty() ? rounded_ : 0; }

private:
    bool Finished() const {
        return best_ && (score_.objective <= rounded_ || SameObjective(inst_, score_.objective, rounded_));
    }

    void Offer(Solution s) {
        Normalize(inst_, s);
        const Score score = ScoreOf(inst_, s);
        if (!best_ || Better(inst_, score, score_)) {
            best_ = std::move(s);
            score_ = score;
            if (changed_) changed_();
        }
    }

    bool CanImprove(double bound) const {
        if (!best_) return true;
        const double rounded = RoundUpBound(inst_, bound);
        return rounded < score_.objective && !SameObjective(inst_, rounded, score_.objective);
    }

    struct Generated {
        bool converged = false;  // no pattern improves the master
        bool settled = false;    // converged, or the rounded bound can rise no more
        double bound = 0;        // objective units, for the demand given
    };

    Generated ColumnGeneration(const std::vector<std::int64_t>& demand, const std::vector<std::int64_t>& limits,
                               double fixedCost, const Clock& clock) {
        Generated g;
        master_->SetDemand(demand);
        master_->SetLimits(limits);
        std::vector<Length> rooms;
        std::vector<int> kinds;
        for (int k = 0; k < static_cast<int>(inst_.kinds.size()); ++k)
            if (limits[k] != 0 && inst_.kinds[k].room > 0) {
                rooms.push_back(inst_.kinds[k].room);
                kinds.push_back(k);
            }
        while (!clock.Expired()) {
            if (!master_->Solve(clock)) return g;
            const std::vector<double> pi = master_->ItemDuals();
            const std::vector<double> y = master_->KindDuals();
            std::vector<KnapsackItem> items;
            double duals = 0;
            for (int i = 0; i < static_cast<int>(demand.size()); ++i) {
                duals += static_cast<double>(demand[i]) * pi[i];
                if (demand[i] > 0 && pi[i] > 0) items.push_back({inst_.size[i] + inst_.kerf, pi[i], demand[i], i});
            }
            // Where exact pricing is dear, greedy patterns first; the exact knapsack
            // (and with it the bound) once they find nothing.
            const bool dear =
                !rooms.empty() && KnapsackWork(items, *std::max_element(rooms.begin(), rooms.end())) > kExtraWork;
            if (dear && AddGreedy(items, rooms, kinds, y)) {
                if (!CanImprove(fixedCost + g.bound)) {
                    g.settled = true;
                    return g;
                }
                continue;
            }
            const std::vector<KnapsackAnswer> answers = SolveKnapsacks(items, rooms, clock, &memo_);
            const bool extras = !dear;  // more patterns per round where pricing is cheap
            if (clock.Expired()) return g;
            // A bound from these duals (Lagrangian relaxation; Farley's ratio where
            // the stock is not counted), valid whether or not they are optimal.
            double theta = 1;
            for (std::size_t j = 0; j < kinds.size(); ++j) {
                const double c = inst_.kinds[kinds[j]].cost / inst_.scale;
                if (limits[kinds[j]] < 0 && answers[j].upper > c) theta = std::min(theta, c / answers[j].upper);
            }
            double bound = theta * duals;
            for (std::size_t j = 0; j < kinds.size(); ++j) {
                const double c = inst_.kinds[kinds[j]].cost / inst_.scale;
                if (limits[kinds[j]] >= 0)
                    bound += static_cast<double>(limits[kinds[j]]) * std::min(0.0, c - theta * answers[j].upper);
            }
            g.bound = std::max(g.bound, bound * inst_.scale);
            bool added = false, exact = true;
            for (std::size_t j = 0; j < kinds.size(); ++j) {
                exact = exact && answers[j].exact;
                const double c = inst_.kinds[kinds[j]].cost / inst_.scale;
                if (!(c - y[kinds[j]] - answers[j].value < -kReducedCost) || answers[j].take.empty()) continue;
                added = master_->Add(Pattern{kinds[j], answers[j].take}) || added;
                // A few more patterns, each without one of the best one's pieces:
                // fewer rounds of the master for the same progress.
                std::vector<std::pair<double, int>> worth;
                for (const auto& [i, n] : answers[j].take) worth.push_back({pi[i] * static_cast<double>(n), i});
                std::sort(worth.rbegin(), worth.rend());
                for (std::size_t e = 0; extras && e < worth.size() && e < kExtraColumns; ++e) {
                    std::vector<KnapsackItem> without;
                    for (const KnapsackItem& it : items)
                        if (it.id != worth[e].second) without.push_back(it);
                    const KnapsackAnswer other = SolveKnapsacks(without, {rooms[j]}, clock, &memo_)[0];
                    if (c - y[kinds[j]] - other.value < -kReducedCost && !other.take.empty())
                        master_->Add(Pattern{kinds[j], other.take});
                }
            }
            if (!added) {
                g.converged = g.settled = exact;
                return g;
            }
            const double lp = RoundUpBound(inst_, fixedCost + master_->Objective() * inst_.scale);
            const double lower = RoundUpBound(inst_, fixedCost + g.bound);
            if (!CanImprove(fixedCost + g.bound) || SameObjective(inst_, lp, lower)) {
                g.settled = true;
                return g;
            }
        }
        return g;
    }

    // Patterns filled greedily by value per length, each started from one of the
    // best pieces; those that improve the master are added. False when none does.
    bool AddGreedy(std::vector<KnapsackItem> items, const std::vector<Length>& rooms, const std::vector<int>& kinds,
                   const std::vector<double>& y) {
        std::stable_sort(items.begin(), items.end(), [](const KnapsackItem& a, const KnapsackItem& b) {
            return a.value * static_cast<double>(b.weight) > b.value * static_cast<double>(a.weight);
        });
        bool added = false;
        for (std::size_t j = 0; j < kinds.size(); ++j) {
            const double c = inst_.kinds[kinds[j]].cost / inst_.scale;
            for (int seed = -1; seed < static_cast<int>(std::min<std::size_t>(items.size(), kGreedySeeds)); ++seed) {
                Length left = rooms[j];
                double value = 0;
                std::vector<std::pair<int, std::int64_t>> take;
                const auto put = [&](const KnapsackItem& it) {
                    const std::int64_t n = std::min<std::int64_t>(it.bound, left / it.weight);
                    if (n <= 0) return;
                    left -= n * it.weight;
                    value += static_cast<double>(n) * it.value;
                    take.push_back({it.id, n});
                };
                if (seed >= 0) put(items[seed]);
                for (int k = 0; k < static_cast<int>(items.size()) && left > 0; ++k)
                    if (k != seed) put(items[k]);
                if (take.empty() || !(c - y[kinds[j]] - value < -kReducedCost)) continue;
                std::sort(take.begin(), take.end());
                added = master_->Add(Pattern{kinds[j], std::move(take)}) || added;
            }
        }
        return added;
    }

    // Column generation on the whole group, resumed where the clock stopped it.
    void Root(const Clock& clock) {
        if (!master_) {
            master_ = std::make_unique<Master>(inst_);
            if (best_)
                for (const Use& u : *best_) master_->Add(u.pattern);
            for (int k = 0; k < static_cast<int>(inst_.kinds.size()); ++k) {
                if (!inst_.kinds[k].bought || inst_.kinds[k].room <= 0) continue;
                for (int i = 0; i < static_cast<int>(inst_.size.size()); ++i) {
                    const std::int64_t fit =
                        std::min(inst_.demand[i], inst_.kinds[k].room / (inst_.size[i] + inst_.kerf));
                    if (fit > 0) master_->Add(Pattern{k, {{i, fit}}});
                }
                break;  // the longest stock: enough to start from
            }
        }
        const Generated g = ColumnGeneration(inst_.demand, limits_, 0, clock);
        Raise(g.bound);
        // Unsettled with time left: the master or the pricing could not finish;
        // the bound so far holds, and the search goes on from there.
        if (!g.settled && clock.Expired()) return;
        rootDone_ = true;
        RoundLp(inst_.demand, limits_, {});
    }

    void Raise(double bound) {
        if (bound > bound_) {
            bound_ = bound;
            const double before = rounded_;
            rounded_ = RoundUpBound(inst_, bound_);
            if (changed_ && rounded_ != before) changed_();
        }
    }

    // Whole bars of the master's solution, the rest by first fit.
    void RoundLp(std::vector<std::int64_t> demand, std::vector<std::int64_t> limits, Solution fixed) {
        const std::vector<double> x = master_->Values();
        const std::vector<Pattern>& pool = master_->Pool();
        for (std::size_t j = 0; j < x.size(); ++j) {
            const auto whole = static_cast<std::int64_t>(std::floor(x[j] + kWhole));
            if (whole > 0) Fix(pool[j], whole, fixed, demand, limits);
        }
        if (auto rest = FirstFit(inst_, demand, limits)) {
            fixed.insert(fixed.end(), rest->begin(), rest->end());
            Offer(std::move(fixed));
        }
    }

    void Ip(const Clock& clock) {
        double barWeight = 0;
        if (inst_.objective == Objective::kLength) {
            Length g = 0;
            for (const Kind& k : inst_.kinds)
                if (k.bought) g = std::gcd(g, k.length);
            barWeight = 0.5 * static_cast<double>(g) / inst_.scale / static_cast<double>(TotalPieces(inst_) + 1);
            if (barWeight < 1e-7) barWeight = 0;
        }
        const double cutoff = best_
                                  ? score_.objective / inst_.scale + barWeight * static_cast<double>(score_.bars) - 1e-9
                                  : std::numeric_limits<double>::max();
        const double target = rounded_ / inst_.scale + barWeight * static_cast<double>(score_.bars);
        if (auto s = SolvePoolIp(inst_, master_->Pool(), inst_.demand, limits_, cutoff, target, barWeight, clock))
            Offer(std::move(*s));
    }

    // Depth first: the master's whole bars are taken, else one bar of its largest
    // fractional pattern (or, within the allowed discrepancies, of the next ones);
    // column generation on what is left; abandoned where the bound shows no gain.
    // False when the search ended without proving optimality.
    bool Dive(std::vector<std::int64_t> demand, std::vector<std::int64_t> limits, Solution fixed, double fixedCost,
              int discrepancies, const Clock& clock) {
        for (;;) {
            if (Finished() || clock.Expired()) return Finished();
            if (std::all_of(demand.begin(), demand.end(), [](std::int64_t d) { return d == 0; })) {
                Offer(fixed);
                return Finished();
            }
            const Generated g = ColumnGeneration(demand, limits, fixedCost, clock);
            if (clock.Expired()) return Finished();
            if (!CanImprove(fixedCost + g.bound)) return false;
            if (master_->Artificial() > kWhole) return false;  // the stock left cannot hold what is left
            RoundLp(demand, limits, fixed);
            if (Finished()) return true;
            const std::vector<double> x = master_->Values();
            const std::vector<Pattern>& pool = master_->Pool();
            bool took = false;
            for (std::size_t j = 0; j < x.size(); ++j) {
                const auto whole = static_cast<std::int64_t>(std::floor(x[j] + kWhole));
                if (whole <= 0) continue;
                const std::int64_t before = limits[pool[j].kind];
                if (!Fix(pool[j], whole, fixed, demand, limits)) continue;
                const std::int64_t taken = before >= 0 ? before - limits[pool[j].kind] : whole;
                fixedCost += inst_.kinds[pool[j].kind].cost * static_cast<double>(taken);
                took = true;
            }
            if (took) continue;
            std::vector<std::size_t> order;
            for (std::size_t j = 0; j < x.size(); ++j)
                if (x[j] > kWhole) order.push_back(j);
            if (order.empty()) return false;
            // The largest share first; of equal shares the fuller bar.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                if (std::fabs(x[a] - x[b]) > kWhole) return x[a] > x[b];
                const Pattern &pa = master_->Pool()[a], &pb = master_->Pool()[b];
                return inst_.kinds[pa.kind].room - Filled(inst_, pa) < inst_.kinds[pb.kind].room - Filled(inst_, pb);
            });
            const int tries = std::min<int>(discrepancies, static_cast<int>(order.size()) - 1);
            if (tries == 0) {
                const Pattern p = master_->Pool()[order[0]];
                if (!Fix(p, 1, fixed, demand, limits)) return false;
                fixedCost += inst_.kinds[p.kind].cost;
                continue;
            }
            // The heuristic's choice first; on failure the next ones here, so that
            // the choices nearest the end of a dive are the first to be revised.
            for (int t = 0; t <= tries; ++t) {
                const Pattern p = master_->Pool()[order[t]];
                std::vector<std::int64_t> d = demand, l = limits;
                Solution f = fixed;
                if (!Fix(p, 1, f, d, l)) continue;
                if (Dive(std::move(d), std::move(l), std::move(f), fixedCost + inst_.kinds[p.kind].cost,
                         discrepancies - t, clock))
                    return true;
                if (clock.Expired()) return Finished();
            }
            return false;
        }
    }

    const Group& group_;
    std::function<void()> changed_;
    Instance inst_;
    std::vector<std::int64_t> limits_;
    std::optional<Solution> best_;
    Score score_;
    std::optional<Score> ffdScore_;
    Length ffdLength_ = 0;
    double bound_ = 0, rounded_ = 0;
    std::unique_ptr<Master> master_;
    KnapsackMemo memo_;
    int discrepancies_ = 0;
    double spent_ = 0;  // seconds in Improve so far
    bool rootDone_ = false;
    bool ipTried_ = false;
    bool stuck_ = false;
};

}  // namespace
}  // namespace detail

Plan Solve(const Groups& groups, const Options& options, const ProgressFn& progress, const std::atomic<bool>* cancel) {
    using detail::Clock;
    const auto start = Clock::Steady::now();
    const double limit = options.time_limit_s.value_or(groups.settings.time_limit_s);
    const Clock clock(start + std::chrono::duration_cast<Clock::Steady::duration>(std::chrono::duration<double>(limit)),
                      cancel);
    std::vector<std::unique_ptr<detail::GroupSolver>> solvers;
    for (const Group& g : groups.groups) solvers.push_back(std::make_unique<detail::GroupSolver>(g));

    std::size_t done = 0;
    auto last = start;
    const auto report = [&] {
        if (!progress) return;
        last = Clock::Steady::now();
        Progress p;
        p.groups = solvers.size();
        p.groups_done = done;
        for (const auto& s : solvers) {
            if (s->objective() == Objective::kCost) {
                p.best_cost += s->Best();
                p.bound_cost += s->Bound();
            } else {
                p.best_length += s->Best();
                p.bound_length += s->Bound();
            }
        }
        p.seconds = std::chrono::duration<double>(Clock::Steady::now() - start).count();
        progress(p);
    };

    // First-fit decreasing everywhere first: from here on every group has a plan.
    for (auto& s : solvers) s->Start();
    report();
    // Then news of a better plan or bound, a few times a second at most.
    for (auto& s : solvers)
        s->OnChange([&] {
            if (Clock::Steady::now() - last >= std::chrono::milliseconds(100)) report();
        });
    // Then each group in turn, with its share of the time left; what a group does
    // not need goes to those after it.
    for (std::size_t i = 0; i < solvers.size() && !clock.Expired(); ++i) {
        const double share = clock.Left() / static_cast<double>(solvers.size() - i);
        solvers[i]->Improve(clock.Until(Clock::Steady::now() + std::chrono::duration_cast<Clock::Steady::duration>(
                                                                   std::chrono::duration<double>(share))));
        done = i + 1;
        report();
    }
    // Time left over goes to the groups still short of their bound.
    const auto open = [&] {
        return static_cast<std::size_t>(
            std::count_if(solvers.begin(), solvers.end(), [](const auto& s) { return !s->Planned() && !s->Stuck(); }));
    };
    while (!clock.Expired() && open() > 0) {
        for (auto& s : solvers) {
            if (s->Planned() || s->Stuck() || clock.Expired()) continue;
            const double share = clock.Left() / static_cast<double>(open());
            s->Improve(clock.Until(Clock::Steady::now() + std::chrono::duration_cast<Clock::Steady::duration>(
                                                              std::chrono::duration<double>(share))));
        }
    }

    Plan plan;
    plan.settings = groups.settings;
    plan.not_cut = groups.not_cut;
    for (const auto& s : solvers) plan.groups.push_back(s->Result());
    SummarizeTotals(plan);
    plan.cancelled = clock.Cancelled();
    plan.time_up = !plan.cancelled && std::any_of(solvers.begin(), solvers.end(),
                                                  [](const auto& s) { return !s->Planned() && !s->Stuck(); });
    plan.seconds = std::chrono::duration<double>(Clock::Steady::now() - start).count();
    done = solvers.size();
    report();
    return plan;
}

}  // namespace tolvara::cutting
