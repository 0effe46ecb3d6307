// The integer step: the best whole number of bars of each pattern generated so far
// (COIN-OR CBC on the master's own rows and columns), where dives alone do not close
// the gap. Its plan is as good as the patterns it is given; it proves nothing.
#pragma once

#include "modules/cut/model.h"

#include <optional>

namespace tolvara::modules::cut {

// A plan below `best` (objective units; kNoBound: none yet) from the pool under the
// demand and bounds the model holds, stopping at one that meets `target`.
std::optional<Solution> IntegerStep(const Instance& inst, const Model& model, double best, std::int64_t bestBars,
                                    double target, const Clock& clock);

}  // namespace tolvara::modules::cut
