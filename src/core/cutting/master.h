// The linear programmes of the solver, on COIN-OR: the master problem of column
// generation (CLP) over the patterns generated so far, and the integer programme
// on those patterns (CBC).
//
//   min Σ cost(p) x_p   subject to   Σ a_ip x_p >= demand_i   (every piece length i)
//                                     Σ_{p on kind k} x_p <= limit_k  (stock counted on hand)
//
// Each row also has an artificial column of a high cost, so that the programme
// always has a solution; a solution that needs one shows the stock is too short.
#pragma once

#include "core/cutting/engine.h"

#include <memory>
#include <set>
#include <vector>

class ClpSimplex;

namespace tolvara::cutting::detail {

class Master {
public:
    explicit Master(const Instance& inst);
    ~Master();
    Master(const Master&) = delete;
    Master& operator=(const Master&) = delete;

    // The pieces still to cut and the bars still there (-1: as many as needed).
    void SetDemand(const std::vector<std::int64_t>& demand);
    void SetLimits(const std::vector<std::int64_t>& limits);

    // Adds the pattern unless the pool has it; true when added.
    bool Add(const Pattern& p);
    const std::vector<Pattern>& Pool() const { return pool_; }

    // Optimises; false when the solver did not reach an optimum (time, trouble).
    bool Solve(const Clock& clock);
    double Objective() const;               // in cost / inst.scale
    std::vector<double> ItemDuals() const;  // >= 0, one per piece length
    std::vector<double> KindDuals() const;  // <= 0, one per kind (0 when not counted)
    std::vector<double> Values() const;     // one per pattern in the pool
    double Artificial() const;              // pieces covered by no bar

private:
    void Flush();

    const Instance& inst_;
    std::unique_ptr<ClpSimplex> lp_;
    std::vector<int> kindRow_;  // the row of a counted kind, or -1
    std::vector<Pattern> pool_;
    std::set<std::pair<int, std::vector<std::pair<int, std::int64_t>>>> seen_;
    // Added since the last solve, in CLP's column-ordered layout.
    std::vector<int> pendingStarts_{0}, pendingRows_;
    std::vector<double> pendingElements_, pendingCosts_;
    bool fresh_ = true;      // nothing solved yet
    bool rhsMoved_ = false;  // the demand or limits changed since the last solve
};

// The best integer combination of the pool's patterns for the demand and limits,
// if one is found below `cutoff` (in cost / scale plus bar_weight per bar bought)
// before the clock runs out; it stops at the first solution at most `enough`.
std::optional<Solution> SolvePoolIp(const Instance& inst, const std::vector<Pattern>& pool,
                                    const std::vector<std::int64_t>& demand, const std::vector<std::int64_t>& limits,
                                    double cutoff, double enough, double bar_weight, const Clock& clock);

}  // namespace tolvara::cutting::detail
