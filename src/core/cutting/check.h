// The one check of a plan against its problem, used by the tests, the fuzz target
// and the command line before anyone sees a plan: every bar can be cut, every row
// gets exactly its pieces, no more bars are taken than are on hand, and every
// figure the plan reports follows from its bars.
#pragma once

#include "core/cutting/plan.h"

#include <string>
#include <vector>

namespace tolvara::cutting {

// What is wrong, one message each; empty when the plan is valid.
std::vector<std::string> CheckPlan(const Groups& groups, const Plan& plan);

}  // namespace tolvara::cutting
