// The module tolvara_cut: the cutting planner's solver with COIN-OR, loaded by the
// program on first use.
#include "modules/cut/solver.h"
#include "modules/module.h"

namespace {
const tolvara::cutting::SolverEntry kEntry{tolvara::cutting::SolverLayout(), &tolvara::cutting::Solve};
}  // namespace

TOLVARA_DEFINE_MODULE("tolvara_cut", tolvara::cutting::kSolverAbi, &kEntry)
