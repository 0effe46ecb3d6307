// One plate group's search, anytime: the shelves first (the baseline), then sheets
// filled one after another with the parts that use them best, column generation over
// sheet layouts (priced by sheet_pricing.h) for the bound and for layouts to combine,
// the relaxation's whole sheets completed by the sheet-by-sheet filling, and the
// integer step over the layouts found. Every layout is a placement the checker can
// test; the bound is the larger of the area bound, the count of parts that need a
// sheet each, and the Lagrangian bound of the column generation.
#pragma once

#include "core/cutting/sheets.h"
#include "modules/cut/clock.h"
#include "modules/cut/model.h"
#include "modules/cut/sheet_pricing.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace tolvara::modules::cut {

class PlateSolver {
public:
    explicit PlateSolver(const PlateGroup& group);
    ~PlateSolver();

    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }
    void Start();
    bool Planned() const { return !group_.error.empty() || Finished() || noPlan_; }
    void Improve(const Clock& clock);
    cutting::PlateGroupPlan Result() const;

    Objective objective() const { return group_.objective; }
    double Best() const { return best_ ? bestValue_ : 0; }
    double Bound() const { return group_.error.empty() ? bound_ : 0; }
    // Why the integer step's solver ended abnormally (the search went on without it).
    std::string Failure() const { return model_ ? model_->IntegerFailure() : std::string(); }

private:
    struct Sheets {  // a plan in the making: (kind, placements) and how many of each
        std::vector<std::pair<int, std::vector<Placement>>> layouts;
        std::vector<std::int64_t> counts;
    };
    bool Finished() const;
    void Offer(const Sheets& s);
    void Raise(double bound);
    double Value(const Sheets& s) const;
    // Fills sheets one after another, each with the kind and the layout that give the
    // most footprint for their cost, until nothing is left to place; nothing once the
    // clock has stopped (a sheet of a large group takes a while).
    std::optional<Sheets> Sequential(std::vector<std::int64_t> left, std::vector<std::int64_t> stock, int orders,
                                     std::mt19937* random, const Clock& clock) const;
    void ColumnGeneration(const Clock& clock);

    const PlateGroup& group_;
    std::vector<const SheetStock*> kinds_;  // to buy, then offcut plates on hand
    // Each part's footprint (the least over the sheets), worked out once: the orders of
    // the filling compare it at every step.
    std::vector<double> footprint_;
    Instance inst_;
    std::function<void()> changed_;
    std::optional<Sheets> best_;
    std::optional<std::vector<cutting::SheetLayout>> shelfSheets_;  // while best_ is the shelves'
    double bestValue_ = 0;
    std::int64_t bestSheets_ = 0;
    std::optional<double> baselineArea_, baselineCost_;
    double bound_ = 0;
    Layouts layouts_;
    std::unique_ptr<Model> model_;
    std::unique_ptr<Pricing> pricing_;
    std::mt19937 random_{20261218};
    bool rootDone_ = false, ipDone_ = false, noPlan_ = false;
};

}  // namespace tolvara::modules::cut
