// Plans the cuts of every group: column generation (the linear master by COIN-OR
// CLP, patterns priced by an exact bounded knapsack), the integer plan by COIN-OR
// CBC on the generated patterns, then diving with column generation where a gap
// to the bound remains. First-fit decreasing is the start and the baseline: no plan
// returned is worse. Every group carries the lower bound of the linear relaxation
// and is optimal only when its plan meets it.
//
// Anytime: within the time limit for the whole list, and on cancel, the best plan
// found so far is returned, never one that is not valid. Run it off the user's
// thread; one Solve at a time per process.
#pragma once

#include "core/cutting/first_fit.h"
#include "core/cutting/plan.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

namespace tolvara::cutting {

struct Options {
    std::optional<double> time_limit_s;  // instead of the settings' (for tests and benchmarks)
};

struct Progress {
    std::size_t groups = 0;  // to plan
    // Through their first turn. Time left over then goes to the groups still short
    // of their bound, so a later report may still improve a group counted here.
    std::size_t groups_done = 0;
    // Over the groups whose objective is the length bought (tenths of mm) and over
    // those planned by cost (元): the best plans so far, and their lower bounds.
    double best_length = 0, bound_length = 0;
    double best_cost = 0, bound_cost = 0;
    double seconds = 0;
};
using ProgressFn = std::function<void(const Progress&)>;

// The plan of every group; `cancel`, when set to true from another thread, stops
// the work within a fraction of a second.
Plan Solve(const Groups& groups, const Options& options = {}, const ProgressFn& progress = {},
           const std::atomic<bool>* cancel = nullptr);

}  // namespace tolvara::cutting
