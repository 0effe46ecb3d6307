// Whether a plan of cost at most T exists, decided exactly by the few patterns that
// can be in one.
//
// Take any duals π ≥ 0 of the pieces' rows and y ≤ 0 of the rows that count bars on
// hand, from the root's relaxation. For every plan x (bars x_p of each pattern p,
// covering the demand d, within the bars on hand l):
//
//     cost(x) = Σ_p rc_p x_p + π·(A x) + y·(K x)  ≥  Σ_p rc_p x_p + D,    D = π·d + y·l,
//
// where rc_p = c_p − π·a_p − y_k(p) is the pattern's reduced cost. The pricing's
// upper bound gives rc_p ≥ r for every pattern (r ≤ 0, a rounding error when the
// relaxation was solved to its end), and a plan of cost at most T takes at most N
// bars. So a plan of cost at most T has Σ_p (rc_p − r) x_p ≤ T − D − r·N =: G, and
// each of its patterns has rc_p ≤ G + r. Those patterns, enumerated, hold every plan
// of cost at most T: the integer programme over them finds one, or proves that none
// exists, and then every plan costs more than T. Where the relaxation is close to the
// optimum, as in the hardest bin packings, G is small and so are the patterns;
// elsewhere they are too many, and nothing is decided.
#pragma once

#include "modules/cut/model.h"
#include "modules/cut/pricing.h"

#include <optional>
#include <string>

namespace tolvara::modules::cut {

// The duals of the root's relaxation, taken once.
struct RootDuals {
    Duals duals;
    std::vector<double> least;  // r_k: no pattern on kind k has a lower reduced cost (cost / scale units)
    double dual = 0;            // D, in cost / scale units
};
std::optional<RootDuals> TakeRootDuals(const Instance& inst, const Model& model, Pricing& pricing, const Clock& clock);

enum class Decided {
    kUnknown,  // too many patterns, or out of time before anything was found
    kPlan,     // a plan of cost at most T
    kNone,     // proved: every plan costs more than T
};
struct Decision {
    Decided what = Decided::kUnknown;
    Solution plan;  // when kPlan
    // No plan of cost at most T costs less than this (objective units): the plan's
    // own cost where `optimize` proved it the least, else what the search proved.
    double bound = 0;
};

// T in objective units. Stops at the first plan of cost at most T, or, with
// `optimize`, looks for the least costly one. Where the integer programme's solver
// ends abnormally nothing is decided, and failure says why.
Decision DecideAtMost(const Instance& inst, const RootDuals& root, double target, bool optimize, const Clock& clock,
                      std::string* failure = nullptr);

}  // namespace tolvara::modules::cut
