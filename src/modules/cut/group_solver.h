// One group's search, from first-fit decreasing to a proved plan: column generation
// at the root, dives, the exact decisions over the patterns the root's duals admit
// (enumerated.h), the integer step on the patterns found, and branch and price, each
// turn within the time it is given. Anytime: the best plan and the bound are there
// after every turn.
#pragma once

#include "modules/cut/clock.h"
#include "modules/cut/dives.h"
#include "modules/cut/enumerated.h"
#include "modules/cut/model.h"
#include "modules/cut/pricing.h"
#include "modules/cut/tree.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvara::modules::cut {

class GroupSolver {
public:
    explicit GroupSolver(const Group& group);
    ~GroupSolver();

    // Called when the best plan or the bound moves.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // First-fit decreasing: from here on the group has a plan (unless its stock is short).
    void Start();
    // Proved optimal, or nothing to plan (an error, or stock that cannot hold the pieces).
    bool Planned() const { return !group_.error.empty() || Finished() || noPlan_; }
    // Works on the group until it is proved optimal or the clock stops it.
    void Improve(const Clock& clock);
    GroupPlan Result() const;

    Objective objective() const { return inst_.objective; }
    double Best() const { return best_ ? score_.objective : 0; }
    double Bound() const { return group_.error.empty() ? bound_ : 0; }
    // Why a step's solver ended abnormally (the search went on without it), or nothing.
    const std::string& Failure() const;

private:
    bool Finished() const;
    void Offer(Solution s);
    void Raise(double bound);
    void Root(const Clock& clock);
    bool TakeDuals(const Clock& clock);
    void DecideAtBound(const Clock& clock);
    void OptimizeBelowBest(const Clock& clock);
    double Above(double value) const;
    double BestOrNone() const;
    Diver::Hooks Hooks();

    const Group& group_;
    Instance inst_;
    std::function<void()> changed_;
    std::optional<Solution> best_;
    Score score_;
    std::optional<Score> ffdScore_;
    Length ffdLength_ = 0;
    double bound_ = 0;  // rounded to what bars can add up to
    std::unique_ptr<Model> model_;
    std::unique_ptr<Pricing> pricing_;
    std::unique_ptr<Diver> diver_;
    std::unique_ptr<Tree> tree_;
    int discrepancies_ = 0;
    double spent_ = 0;  // seconds in Improve so far
    bool rootDone_ = false;
    bool atBoundTried_ = false, belowBestTried_ = false;
    std::optional<RootDuals> rootDuals_;
    std::size_t ipNext_ = 0;  // of the integer steps, the next to run
    bool noPlan_ = false;     // proved: the stock cannot hold the pieces
    std::string failure_;     // of the exact decisions' integer programme
};

}  // namespace tolvara::modules::cut
