#include "modules/cut/solve.h"

#include "core/cutting/writers.h"
#include "modules/cut/group_solver.h"
#include "modules/cut/isolated.h"
#include "modules/cut/plate_solver.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace tolvara::modules::cut {
namespace {

// The finishing work of a plan as a multiple of the baselines' time.
constexpr double kFinishing = 2;

// A group's search as the list's turns see it: bars or plates alike.
class Search {
public:
    virtual ~Search() = default;
    virtual void OnChange(std::function<void()> changed) = 0;
    virtual void Start() = 0;
    virtual bool Planned() const = 0;
    virtual void Improve(const Clock& clock) = 0;
    virtual Objective objective() const = 0;
    virtual bool ByArea() const = 0;  // a plate group planned by the area bought
    virtual double Best() const = 0;
    virtual double Bound() const = 0;
    virtual std::string Failure() const = 0;
};

template <typename Solver>
class Of : public Search {
public:
    template <typename Group>
    explicit Of(const Group& group) : solver(group) {}
    void OnChange(std::function<void()> changed) override { solver.OnChange(std::move(changed)); }
    void Start() override { solver.Start(); }
    bool Planned() const override { return solver.Planned(); }
    void Improve(const Clock& clock) override { solver.Improve(clock); }
    Objective objective() const override { return solver.objective(); }
    bool ByArea() const override {
        return std::is_same_v<Solver, PlateSolver> && solver.objective() == Objective::kLength;
    }
    double Best() const override { return solver.Best(); }
    double Bound() const override { return solver.Bound(); }
    std::string Failure() const override { return solver.Failure(); }
    Solver solver;
};

}  // namespace

cutting::Plan Solve(const cutting::Groups& groups, const cutting::Options& options, const cutting::ProgressFn& progress,
                    const std::atomic<bool>* cancel) {
    const SilencedOutput quiet;
    const auto start = Clock::Steady::now();
    const double limit = options.time_limit_s.value_or(groups.settings.time_limit_s);
    const Clock clock(start + std::chrono::duration_cast<Clock::Steady::duration>(std::chrono::duration<double>(limit)),
                      cancel);
    std::vector<std::unique_ptr<Search>> solvers;
    std::vector<Of<GroupSolver>*> bars;
    std::vector<Of<PlateSolver>*> plates;
    for (const Group& g : groups.groups) {
        auto s = std::make_unique<Of<GroupSolver>>(g);
        bars.push_back(s.get());
        solvers.push_back(std::move(s));
    }
    for (const cutting::PlateGroup& g : groups.plates) {
        auto s = std::make_unique<Of<PlateSolver>>(g);
        plates.push_back(s.get());
        solvers.push_back(std::move(s));
    }

    std::size_t done = 0;
    auto last = start;
    const auto report = [&] {
        if (!progress) return;
        last = Clock::Steady::now();
        cutting::Progress p;
        p.groups = solvers.size();
        p.groups_done = done;
        for (const auto& s : solvers) {
            if (s->objective() == Objective::kCost) {
                p.best_cost += s->Best();
                p.bound_cost += s->Bound();
            } else if (s->ByArea()) {
                p.best_area += s->Best();
                p.bound_area += s->Bound();
            } else {
                p.best_length += s->Best();
                p.bound_length += s->Bound();
            }
        }
        p.seconds = std::chrono::duration<double>(Clock::Steady::now() - start).count();
        progress(p);
    };

    // First-fit decreasing everywhere first: from here on every group has a plan.
    for (auto& s : solvers) s->Start();
    report();
    // Writing the plan out and checking it take about as long again as the baselines
    // did (the rows put on every sheet, the remnants, the checker): on a list of
    // 100,000 plate rows, most of a second. The search leaves them that time.
    const double baselines = std::chrono::duration<double>(Clock::Steady::now() - start).count();
    const Clock search = clock.Until(clock.Deadline() -
                                     std::chrono::duration_cast<Clock::Steady::duration>(
                                         std::chrono::duration<double>(std::min(0.5 * limit, kFinishing * baselines))));
    // Then news of a better plan or bound, a few times a second at most.
    for (auto& s : solvers)
        s->OnChange([&] {
            if (Clock::Steady::now() - last >= std::chrono::milliseconds(100)) report();
        });
    // Then each group in turn, with its share of the time left; what a group does
    // not need goes to those after it.
    for (std::size_t i = 0; i < solvers.size() && !search.Expired(); ++i) {
        const double share = search.Left() / static_cast<double>(solvers.size() - i);
        solvers[i]->Improve(search.For(share));
        done = i + 1;
        report();
    }
    // Time left over goes to the groups still short of their bound.
    const auto open = [&] {
        return static_cast<std::size_t>(
            std::count_if(solvers.begin(), solvers.end(), [](const auto& s) { return !s->Planned(); }));
    };
    while (!search.Expired() && open() > 0) {
        for (auto& s : solvers) {
            if (s->Planned() || search.Expired()) continue;
            const double share = search.Left() / static_cast<double>(open());
            s->Improve(search.For(share));
        }
    }

    cutting::Plan plan;
    plan.settings = groups.settings;
    plan.not_cut = groups.not_cut;
    for (const auto* s : bars) plan.groups.push_back(s->solver.Result());
    for (const auto* s : plates) plan.plate_groups.push_back(s->solver.Result());
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (const std::string f = bars[i]->Failure(); !f.empty())
            plan.failures.push_back(cutting::GroupHeading(plan.groups[i]) + "：" + f);
    for (std::size_t i = 0; i < plates.size(); ++i)
        if (const std::string f = plates[i]->Failure(); !f.empty())
            plan.failures.push_back(cutting::PlateGroupHeading(plan.plate_groups[i]) + "：" + f);
    cutting::SummarizeTotals(plan);
    plan.cancelled = clock.Cancelled();
    plan.time_up =
        !plan.cancelled && std::any_of(solvers.begin(), solvers.end(), [](const auto& s) { return !s->Planned(); });
    plan.seconds = std::chrono::duration<double>(Clock::Steady::now() - start).count();
    done = solvers.size();
    report();
    return plan;
}

}  // namespace tolvara::modules::cut
