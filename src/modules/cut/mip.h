// An integer programme over generated patterns, solved by COIN-OR CBC: the integer
// step on the master's columns (model.h) and the exact decision over enumerated
// patterns (enumerated.h) both hand theirs here. CBC runs in a child process
// (isolated.h), so an assertion inside it costs this step, not the program.
#pragma once

#include "modules/cut/clock.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tolvara::modules::cut {

struct Mip {
    // min cost·x  subject to  rowLower ≤ A x ≤ rowUpper,  colLower ≤ x ≤ colUpper,  x whole.
    std::vector<double> rowLower, rowUpper;
    std::vector<std::vector<std::pair<int, double>>> columns;  // (row, value), a column each
    std::vector<double> colLower, colUpper, cost;
    // Only solutions below this; stop at the first one at most `enough`, or at the
    // first one of all.
    double cutoff = std::numeric_limits<double>::max();
    double enough = -std::numeric_limits<double>::max();
    bool first = false;
};

struct MipResult {
    std::vector<double> x;  // the best solution found; empty: none
    bool finished = false;  // the search ran to its end: x is optimal, or none exists
    double bestPossible = -std::numeric_limits<double>::max();  // the search's own bound
    std::string failure;                                        // CBC ended abnormally: why, for the plan's notes
};

MipResult SolveMip(const Mip& mip, const Clock& clock);

// The note a group's plan carries once a step's solver has failed.
std::string FailureNote(const std::string& failure);

}  // namespace tolvara::modules::cut
