#include "modules/cut/integer.h"

#include "modules/cut/bounds.h"

#include <limits>
#include <numeric>

namespace tolvara::modules::cut {

std::optional<Solution> IntegerStep(const Instance& inst, const Model& model, double best, std::int64_t bestBars,
                                    double target, const Clock& clock) {
    // Among plans of equal length, fewer bars: a weight per bar bought too small to
    // trade against any length the bars can differ by.
    double barWeight = 0;
    if (inst.objective == Objective::kLength) {
        Length g = 0;
        for (const Kind& k : inst.kinds)
            if (k.bought) g = std::gcd(g, k.length);
        const std::int64_t pieces = std::accumulate(inst.demand.begin(), inst.demand.end(), std::int64_t{0});
        barWeight = 0.5 * static_cast<double>(g) / inst.scale / static_cast<double>(pieces + 1);
        if (barWeight < 1e-7) barWeight = 0;
    }
    const double cutoff = best == kNoBound ? std::numeric_limits<double>::max()
                                           : best / inst.scale + barWeight * static_cast<double>(bestBars) - 1e-9;
    const double enough = target / inst.scale + barWeight * static_cast<double>(bestBars);
    return model.Integer(cutoff, enough, barWeight, clock);
}

}  // namespace tolvara::modules::cut
