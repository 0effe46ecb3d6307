// The linear programme of column generation, on COIN-OR: the master problem over the
// patterns generated so far (CLP), and the integer programme on the same rows and
// columns (CBC). Built once per group; dives and the nodes of the search only move
// its bounds.
//
//   min Σ cost(p) x_p    subject to   Σ_p a_ip x_p >= d_i              every piece length i   (π_i >= 0)
//                                     lo_k <= Σ_{p on k} x_p <= hi_k   every kind of bar k    (y_k)
//                                     lo_ik <= Σ_{p on k} a_ip x_p <= hi_ik   branching rows  (μ_ik)
//
// Costs are cost / scale. Each piece row also has an artificial column of a high
// cost, so that the programme always has a solution; a solution that needs one
// shows the bars left cannot hold the pieces left.
#pragma once

#include "modules/cut/clock.h"
#include "modules/cut/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ClpSimplex;

namespace tolvara::modules::cut {

// What the search has decided so far: bars of each kind, and pieces of a length
// from a kind of bar, each between a least and a most (-1: no most).
struct Bounds {
    std::vector<std::int64_t> kindLo, kindHi;
    std::map<std::pair<int, int>, std::pair<std::int64_t, std::int64_t>> itemKind;  // (piece, kind) → (lo, hi)
    bool operator==(const Bounds&) const = default;
};

// No decision yet: every kind from none to its bars on hand.
Bounds OpenBounds(const Instance& inst);

struct Duals {
    std::vector<double> item;  // π_i >= 0
    std::vector<double> kind;  // y_k
    // Per kind, (piece, μ_ik) of the branching rows on it.
    std::vector<std::vector<std::pair<int, double>>> itemKind;
};

class Model {
public:
    explicit Model(const Instance& inst);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The pieces still to cut. A pattern that cuts more of a length than that is
    // left out: the same pattern cut down to the need is as good, and pricing finds it.
    void SetDemand(const std::vector<std::int64_t>& demand);
    void SetBounds(const Bounds& bounds);

    // Adds the pattern unless the pool has it; true when added.
    bool Add(const Pattern& p);
    const std::vector<Pattern>& Pool() const { return pool_; }

    // Optimises; false when the solver did not reach an optimum (time, trouble).
    bool Solve(const Clock& clock);
    double Objective() const;  // in cost / scale
    Duals GetDuals() const;
    std::vector<double> Values() const;  // one per pattern in the pool
    double Artificial() const;           // pieces covered by no bar

    // The best integer combination of the pool's patterns under the demand and
    // bounds set, if one is found below `cutoff` (in cost / scale plus bar_weight per
    // bar bought) before the clock runs out; it stops at the first at most `enough`.
    // Patterns added since the last solve wait for it (a dive that ends on new
    // patterns finishes without this step).
    std::optional<Solution> Integer(double cutoff, double enough, double bar_weight, const Clock& clock) const;
    // Why the integer programme's solver ended abnormally, once it has: from then on
    // Integer finds nothing, and the search goes on without it.
    const std::string& IntegerFailure() const { return failure_; }

private:
    void Flush();
    int ItemKindRow(int item, int kind);
    int KindRow(int kind);

    const Instance& inst_;
    std::unique_ptr<ClpSimplex> lp_;
    int items_ = 0;             // rows 0 … items_-1 are the pieces; columns 0 … items_-1 their artificials
    std::vector<int> kindRow_;  // the row of a kind with bounds, or -1
    std::map<std::pair<int, int>, int> itemKindRow_;
    std::vector<Pattern> pool_;
    std::set<std::pair<int, Items>> seen_;
    std::vector<std::int64_t> demand_;
    // Added since the last solve, in CLP's column-ordered layout.
    std::vector<int> pendingStarts_{0}, pendingRows_;
    std::vector<double> pendingElements_, pendingCosts_, pendingUpper_;
    bool fresh_ = true;      // nothing solved yet
    bool rhsMoved_ = false;  // bounds changed since the last solve
    mutable std::string failure_;
};

}  // namespace tolvara::modules::cut
