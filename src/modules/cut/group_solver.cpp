#include "modules/cut/group_solver.h"

#include "modules/cut/bounds.h"
#include "modules/cut/column_generation.h"
#include "modules/cut/enumerated.h"
#include "modules/cut/integer.h"
#include "modules/cut/mip.h"

#include <algorithm>
#include <cmath>

namespace tolvara::modules::cut {
namespace {

// Dives that may leave the heuristic's choice this many times before giving up.
constexpr int kMaxDiscrepancies = 8;
// Once dives with this many discrepancies have failed: the integer step on the
// patterns they found, for as long as the group has taken so far (it finds what the
// dives miss on the hardest bin packings), then branch and price between the later
// dives.
constexpr int kIpAt[] = {1, 3, 6};
constexpr int kTreeAfter = 1;
// The exact decisions once dives of this many discrepancies have failed: at the
// bound, and below the best plan.
constexpr int kAtBoundAfter = 1;
constexpr int kBelowBestAfter = 3;
// Random dives after each failed search of limited discrepancy.
constexpr int kRandomDives = 4;

std::vector<std::int64_t> OnHand(const Instance& inst) {
    std::vector<std::int64_t> limits;
    for (const Kind& k : inst.kinds) limits.push_back(k.limit);
    return limits;
}

// A plan cuts every piece and takes no more bars than there are.
bool Valid(const Instance& inst, const Solution& s) {
    std::vector<std::int64_t> made(inst.size.size(), 0), used(inst.kinds.size(), 0);
    for (const Use& u : s) {
        if (u.count <= 0 || !cutting::Fits(inst, u.pattern)) return false;
        used[u.pattern.kind] += u.count;
        for (const auto& [i, c] : u.pattern.items) made[i] += c * u.count;
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] < inst.demand[i]) return false;
    for (std::size_t k = 0; k < used.size(); ++k)
        if (inst.kinds[k].limit >= 0 && used[k] > inst.kinds[k].limit) return false;
    return true;
}

}  // namespace

GroupSolver::GroupSolver(const Group& group) : group_(group), inst_(cutting::MakeInstance(group)) {}

GroupSolver::~GroupSolver() = default;

void GroupSolver::Start() {
    if (!group_.error.empty()) return;
    bound_ = RoundUp(inst_, OpenBounds(inst_), MaterialBound(inst_, inst_.demand));
    if (auto ffd = cutting::FirstFit(inst_, inst_.demand, OnHand(inst_))) {
        cutting::Normalize(inst_, *ffd);
        ffdScore_ = cutting::ScoreOf(inst_, *ffd);
        ffdLength_ = 0;
        for (const Use& u : *ffd)
            if (inst_.kinds[u.pattern.kind].bought) ffdLength_ += inst_.kinds[u.pattern.kind].length * u.count;
        Offer(std::move(*ffd));
    }
}

bool GroupSolver::Finished() const {
    return best_ && (score_.objective <= bound_ || cutting::SameObjective(inst_, score_.objective, bound_));
}

double GroupSolver::BestOrNone() const { return best_ ? score_.objective : kNoBound; }

void GroupSolver::Offer(Solution s) {
    if (!Valid(inst_, s)) return;
    cutting::Normalize(inst_, s);
    const Score score = cutting::ScoreOf(inst_, s);
    if (!best_ || cutting::Better(inst_, score, score_)) {
        best_ = std::move(s);
        score_ = score;
        if (changed_) changed_();
    }
}

void GroupSolver::Raise(double bound) {
    if (bound == kNoBound) bound = BestOrNone();  // every node closed: the best plan is optimal
    if (bound == kNoBound || !(bound > bound_)) return;
    bound_ = bound;
    if (changed_) changed_();
}

Diver::Hooks GroupSolver::Hooks() {
    return {[this](Solution s) { Offer(std::move(s)); }, [this] { return BestOrNone(); },
            [this] { return Finished(); }};
}

// Column generation on the whole group, resumed where the clock stopped it.
void GroupSolver::Root(const Clock& clock) {
    if (!model_) {
        model_ = std::make_unique<Model>(inst_);
        pricing_ = BarPricing(inst_);
        diver_ = std::make_unique<Diver>(inst_, *model_, *pricing_, Hooks());
        diver_->Seed(static_cast<unsigned>(inst_.size.size()) * 7919u);
        tree_ = std::make_unique<Tree>(inst_, *model_, *pricing_, *diver_, Hooks());
        if (best_)
            for (const Use& u : *best_) model_->Add(u.pattern);
        // A bar of the longest stock with as many of one length as it holds: enough to start from.
        for (int k = 0; k < static_cast<int>(inst_.kinds.size()); ++k) {
            if (!inst_.kinds[k].bought || !Holds(inst_, inst_.kinds[k])) continue;
            for (int i = 0; i < static_cast<int>(inst_.size.size()); ++i) {
                const std::int64_t fit = std::min(inst_.demand[i], inst_.kinds[k].room / (inst_.size[i] + inst_.kerf));
                if (fit > 0) model_->Add(Pattern{k, {{i, fit}}});
            }
            break;
        }
    }
    const Bounds open = OpenBounds(inst_);
    const Generated g = ColumnGeneration(*model_, *pricing_, inst_, inst_.demand, open, 0, BestOrNone(), clock);
    Raise(RoundUp(inst_, open, g.bound));
    if (g.converged && !g.infeasible) rootDuals_ = TakeRootDuals(inst_, *model_, *pricing_, clock);
    // Unsettled with time left: the master or the pricing could not finish; the bound
    // so far holds, and the search goes on from there.
    if (!g.settled && clock.Expired()) return;
    rootDone_ = true;
    // Not even the relaxation covers every piece: no plan exists.
    if (g.infeasible) {
        noPlan_ = !best_;
        if (noPlan_) return;
    }
    if (auto s = RoundDown(inst_, *model_, Untaken(inst_, open))) Offer(std::move(*s));
    tree_->Root(open, g.bound);
}

// Where the relaxation is close to the optimum, the patterns that can be in a plan
// at the bound, or in a plan better than the best, are few, and the integer programme
// over them decides exactly (enumerated.h). False when the root's duals are not there.
bool GroupSolver::TakeDuals(const Clock& clock) {
    if (rootDuals_) return true;
    // The root's duals, from its relaxation solved to the end.
    const Bounds open = OpenBounds(inst_);
    const Generated g = ColumnGeneration(*model_, *pricing_, inst_, inst_.demand, open, 0, kNoBound, clock, true);
    if (!g.converged || g.infeasible) return false;
    Raise(RoundUp(inst_, open, g.bound));
    rootDuals_ = TakeRootDuals(inst_, *model_, *pricing_, clock);
    return rootDuals_.has_value();
}

// Whether a plan meets the bound: that plan, or a bound one step higher.
void GroupSolver::DecideAtBound(const Clock& clock) {
    atBoundTried_ = true;
    if (!TakeDuals(clock) || Finished() || noPlan_) return;
    Decision at = DecideAtMost(inst_, *rootDuals_, bound_, false, clock, &failure_);
    if (at.what == Decided::kPlan) Offer(std::move(at.plan));
    if (at.what == Decided::kNone) Raise(Above(bound_));
}

// The least plan below the best one, or the proof that there is none.
void GroupSolver::OptimizeBelowBest(const Clock& clock) {
    belowBestTried_ = true;
    if (!TakeDuals(clock) || Finished() || noPlan_ || !best_ || !failure_.empty()) return;
    const double best = score_.objective;
    Decision below = DecideAtMost(inst_, *rootDuals_, best, true, clock, &failure_);
    if (below.what == Decided::kNone) {
        Raise(best);  // no plan costs less than the best one
    } else if (below.what == Decided::kPlan) {
        Offer(std::move(below.plan));
        // Every plan of cost at most the best's costs at least the search's bound.
        Raise(RoundUp(inst_, OpenBounds(inst_), std::min(best, below.bound)));
    }
}

// The least objective above `value` that a plan can have; `value` itself where the
// steps between plans are not known.
double GroupSolver::Above(double value) const {
    if (inst_.objective == Objective::kLength) return RoundUp(inst_, OpenBounds(inst_), value + 0.5);
    // Prices in whole fen add up to whole fen.
    for (const Kind& k : inst_.kinds)
        if (k.bought && std::round(k.cost * 100) / 100 != k.cost) return value;
    return RoundUp(inst_, OpenBounds(inst_), value + 0.005);
}

void GroupSolver::Improve(const Clock& clock) {
    if (Planned() || clock.Expired()) return;
    const auto t0 = Clock::Steady::now();
    const auto spent = [&] { return spent_ + std::chrono::duration<double>(Clock::Steady::now() - t0).count(); };
    if (!rootDone_) Root(clock);
    while (rootDone_ && !Finished() && !noPlan_ && !clock.Expired()) {
        // Once the first dives have failed: whether a plan meets the bound, decided
        // exactly where that is cheap; and once the later searches have failed too, the
        // least plan below the best one. Each with half the time left at most.
        if (discrepancies_ >= kAtBoundAfter && !atBoundTried_) {
            DecideAtBound(clock.For(clock.Left() * 0.5));
            continue;
        }
        if (discrepancies_ >= kBelowBestAfter && !belowBestTried_) {
            OptimizeBelowBest(clock.For(clock.Left() * 0.5));
            continue;
        }
        // The integer step on the patterns so far: once, within a quarter of the time left.
        if (ipNext_ < std::size(kIpAt) && discrepancies_ >= kIpAt[ipNext_]) {
            ++ipNext_;
            model_->SetDemand(inst_.demand);
            model_->SetBounds(OpenBounds(inst_));
            const std::int64_t bars = best_ ? score_.bars : 0;
            if (auto s = IntegerStep(inst_, *model_, BestOrNone(), bars, bound_,
                                     clock.For(std::min(clock.Left() * 0.25, std::max(0.3, spent())))))
                Offer(std::move(*s));
            continue;
        }
        // Branch and price once the first dives have failed, for as long as the group
        // has taken so far, and again between the later dives.
        if (discrepancies_ >= kTreeAfter && !tree_->Exhausted()) {
            tree_->Search(clock.For(std::max(0.05, std::min(clock.Left() * 0.5, spent()))));
            Raise(tree_->Bound());
            // Every node closed and no plan: none exists.
            if (tree_->Bound() == kNoBound && !best_) noPlan_ = true;
            if (noPlan_) break;
            if (Finished() || clock.Expired()) break;
        }
        if (discrepancies_ > kMaxDiscrepancies) {
            if (!tree_->Exhausted()) continue;
            // Every search allowed has run: dives along other paths, for as long as
            // there is time.
            diver_->RandomDive(Untaken(inst_, OpenBounds(inst_)), clock);
            continue;
        }
        if (!diver_->Dive(Untaken(inst_, OpenBounds(inst_)), discrepancies_, clock) && !clock.Expired()) {
            ++discrepancies_;
            // A few dives along other paths before the next, longer search: cheap,
            // and on bin packings the likelier way to the bound.
            for (int r = 0; r < kRandomDives && !Finished() && !clock.Expired(); ++r)
                diver_->RandomDive(Untaken(inst_, OpenBounds(inst_)), clock);
        }
    }
    spent_ = spent();
}

GroupPlan GroupSolver::Result() const {
    GroupPlan plan;
    plan.error = group_.error;
    if (plan.error.empty() && !best_) plan.error = cutting::OutOfStock();
    if (plan.error.empty()) {
        plan.bars = cutting::ToBars(group_, inst_, *best_);
        plan.lower_bound = bound_;
        if (ffdScore_) {
            plan.ffd_bars = ffdScore_->bars;
            plan.ffd_stock_length = ffdLength_;
            if (inst_.objective == Objective::kCost) plan.ffd_cost = ffdScore_->objective;
        }
    }
    cutting::Summarize(group_, plan);
    if (!Failure().empty()) plan.notes.push_back(FailureNote(Failure()));
    return plan;
}

const std::string& GroupSolver::Failure() const {
    if (model_ && !model_->IntegerFailure().empty()) return model_->IntegerFailure();
    return failure_;
}

}  // namespace tolvara::modules::cut
