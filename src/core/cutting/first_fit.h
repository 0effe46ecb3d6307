// First-fit decreasing: the baseline every plan is measured against, and the plan
// of a list when the solver's module cannot be loaded. Needs no solver library.
#pragma once

#include "core/cutting/plan.h"

namespace tolvara::cutting {

GroupPlan FirstFitDecreasing(const Group& group);
Plan FirstFitDecreasing(const Groups& groups);

}  // namespace tolvara::cutting
