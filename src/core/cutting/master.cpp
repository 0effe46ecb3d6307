#include "core/cutting/master.h"

#include <coin/CbcEventHandler.hpp>
#include <coin/CbcModel.hpp>
#include <coin/CbcSolver.hpp>
#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace tolvara::cutting::detail {
namespace {

// Covering a piece with no bar costs this much more than the dearest bar does.
constexpr double kArtificialCost = 1e4;

std::vector<int> CountedRows(const Instance& inst, int& rows) {
    rows = static_cast<int>(inst.size.size());
    std::vector<int> kindRow(inst.kinds.size(), -1);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (inst.kinds[k].limit >= 0) kindRow[k] = rows++;
    return kindRow;
}

double Cost(const Instance& inst, const Pattern& p) { return inst.kinds[p.kind].cost / inst.scale; }

}  // namespace

Master::Master(const Instance& inst) : inst_(inst), lp_(std::make_unique<ClpSimplex>()) {
    int rows = 0;
    kindRow_ = CountedRows(inst, rows);
    const int m = static_cast<int>(inst.size.size());
    std::vector<double> rowLower(rows, 0), rowUpper(rows, COIN_DBL_MAX);
    for (int i = 0; i < m; ++i) rowLower[i] = static_cast<double>(inst.demand[i]);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (kindRow_[k] >= 0) {
            rowLower[kindRow_[k]] = -COIN_DBL_MAX;
            rowUpper[kindRow_[k]] = static_cast<double>(inst.kinds[k].limit);
        }
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(rows, 0);
    for (int i = 0; i < m; ++i) {
        const int row = i;
        const double one = 1;
        matrix.appendCol(1, &row, &one);
    }
    std::vector<double> colLower(m, 0), colUpper(m, COIN_DBL_MAX), cost(m, kArtificialCost);
    lp_->setLogLevel(0);
    lp_->scaling(0);
    lp_->messageHandler()->setLogLevel(0);
    lp_->loadProblem(matrix, colLower.data(), colUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
}

Master::~Master() = default;

void Master::SetDemand(const std::vector<std::int64_t>& demand) {
    Flush();
    for (std::size_t i = 0; i < demand.size(); ++i)
        lp_->setRowLower(static_cast<int>(i), static_cast<double>(demand[i]));
    // A pattern that cuts more of a length than is still needed is left out: the
    // same pattern cut down to the need is as good, and pricing finds it.
    const int first = static_cast<int>(inst_.size.size());
    for (std::size_t j = 0; j < pool_.size(); ++j) {
        bool within = true;
        for (const auto& [i, c] : pool_[j].items) within = within && c <= demand[i];
        lp_->setColumnUpper(first + static_cast<int>(j), within ? COIN_DBL_MAX : 0);
    }
    rhsMoved_ = true;
}

void Master::SetLimits(const std::vector<std::int64_t>& limits) {
    for (std::size_t k = 0; k < limits.size(); ++k)
        if (kindRow_[k] >= 0) lp_->setRowUpper(kindRow_[k], static_cast<double>(std::max<std::int64_t>(0, limits[k])));
    rhsMoved_ = true;
}

bool Master::Add(const Pattern& p) {
    if (p.items.empty() || !seen_.insert({p.kind, p.items}).second) return false;
    for (const auto& [i, c] : p.items) {
        pendingRows_.push_back(i);
        pendingElements_.push_back(static_cast<double>(c));
    }
    if (kindRow_[p.kind] >= 0) {
        pendingRows_.push_back(kindRow_[p.kind]);
        pendingElements_.push_back(1);
    }
    pendingStarts_.push_back(static_cast<int>(pendingRows_.size()));
    pendingCosts_.push_back(Cost(inst_, p));
    pool_.push_back(p);
    return true;
}

// Columns go to the programme together: one at a time, CLP copies its matrix each time.
void Master::Flush() {
    const int n = static_cast<int>(pendingCosts_.size());
    if (n == 0) return;
    const std::vector<double> lower(n, 0), upper(n, COIN_DBL_MAX);
    lp_->addColumns(n, lower.data(), upper.data(), pendingCosts_.data(), pendingStarts_.data(), pendingRows_.data(),
                    pendingElements_.data());
    pendingStarts_.assign(1, 0);
    pendingRows_.clear();
    pendingElements_.clear();
    pendingCosts_.clear();
}

bool Master::Solve(const Clock& clock) {
    Flush();
    lp_->setMaximumSeconds(std::max(0.01, clock.Left()));
    if (fresh_)
        lp_->initialSolve();
    else if (rhsMoved_)
        lp_->dual();
    else
        lp_->primal();
    if (!lp_->isProvenOptimal() && !clock.Expired()) lp_->initialSolve();  // from scratch, once
    fresh_ = rhsMoved_ = false;
    return lp_->isProvenOptimal();
}

double Master::Objective() const { return lp_->objectiveValue(); }

std::vector<double> Master::ItemDuals() const {
    const double* y = lp_->dualRowSolution();
    std::vector<double> out(inst_.size.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::max(0.0, y[i]);
    return out;
}

std::vector<double> Master::KindDuals() const {
    const double* y = lp_->dualRowSolution();
    std::vector<double> out(inst_.kinds.size(), 0);
    for (std::size_t k = 0; k < out.size(); ++k)
        if (kindRow_[k] >= 0) out[k] = std::min(0.0, y[kindRow_[k]]);
    return out;
}

std::vector<double> Master::Values() const {
    // Patterns added since the last solve are not in its solution: zero.
    const double* x = lp_->primalColumnSolution();
    const std::size_t first = inst_.size.size();
    const std::size_t solved = static_cast<std::size_t>(lp_->numberColumns()) - first;
    std::vector<double> out(pool_.size(), 0);
    std::copy(x + first, x + first + std::min(solved, pool_.size()), out.begin());
    return out;
}

double Master::Artificial() const {
    const double* x = lp_->primalColumnSolution();
    double sum = 0;
    for (std::size_t i = 0; i < inst_.size.size(); ++i) sum += x[i];
    return sum;
}

// ---- the integer programme -------------------------------------------------------
namespace {

// Stops the search at the clock, or once a solution is as good as wanted.
class StopWhen : public CbcEventHandler {
public:
    StopWhen(const Clock& clock, double enough) : clock_(clock), enough_(enough) {}
    CbcAction event(CbcEvent which) override {
        if (clock_.Expired()) return stop;
        if ((which == solution || which == heuristicSolution) && model_ && model_->getObjValue() <= enough_ + 1e-9)
            return stop;
        return noAction;
    }
    CbcEventHandler* clone() const override { return new StopWhen(*this); }

private:
    Clock clock_;
    double enough_;
};

std::string Text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

std::optional<Solution> SolvePoolIp(const Instance& inst, const std::vector<Pattern>& pool,
                                    const std::vector<std::int64_t>& demand, const std::vector<std::int64_t>& limits,
                                    double cutoff, double enough, double bar_weight, const Clock& clock) {
    if (pool.empty() || clock.Left() < 0.05) return std::nullopt;
    int rows = 0;
    const std::vector<int> kindRow = CountedRows(inst, rows);
    const int m = static_cast<int>(inst.size.size());
    std::vector<double> rowLower(rows, 0), rowUpper(rows, COIN_DBL_MAX);
    for (int i = 0; i < m; ++i) rowLower[i] = static_cast<double>(demand[i]);
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (kindRow[k] >= 0) {
            rowLower[kindRow[k]] = -COIN_DBL_MAX;
            rowUpper[kindRow[k]] = static_cast<double>(std::max<std::int64_t>(0, limits[k]));
        }
    CoinPackedMatrix matrix(true, 0, 0);
    matrix.setDimensions(rows, 0);
    std::vector<double> colLower, colUpper, cost;
    for (const Pattern& p : pool) {
        std::vector<int> r;
        std::vector<double> e;
        double useful = 0;  // more bars of it than this cut nothing that is needed
        for (const auto& [i, c] : p.items) {
            r.push_back(i);
            e.push_back(static_cast<double>(c));
            useful = std::max(useful, std::ceil(static_cast<double>(demand[i]) / static_cast<double>(c)));
        }
        if (kindRow[p.kind] >= 0) {
            r.push_back(kindRow[p.kind]);
            e.push_back(1);
            useful = std::min(useful, static_cast<double>(std::max<std::int64_t>(0, limits[p.kind])));
        }
        matrix.appendCol(static_cast<int>(r.size()), r.data(), e.data());
        colLower.push_back(0);
        colUpper.push_back(useful);
        cost.push_back(inst.kinds[p.kind].cost / inst.scale + (inst.kinds[p.kind].bought ? bar_weight : 0));
    }
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(matrix, colLower.data(), colUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    for (int j = 0; j < static_cast<int>(pool.size()); ++j) solver.setInteger(j);

    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    StopWhen stopper(clock, enough);
    model.passInEventHandler(&stopper);
    CbcSolverUsefulData data;
    data.noPrinting_ = true;
    data.useSignalHandler_ = false;
    CbcMain0(model, data);
    const std::string seconds = Text(std::max(0.05, clock.Left()));
    const std::string limit = Text(cutoff);
    const char* argv[] = {"tolvara", "-log", "0", "-sec", seconds.c_str(), "-cutoff", limit.c_str(), "-solve", "-quit"};
    CbcMain1(
        static_cast<int>(std::size(argv)), argv, model, [](CbcModel*, int) { return 0; }, data);

    const double* x = model.bestSolution();
    if (!x) return std::nullopt;
    Solution s;
    std::vector<std::int64_t> made(m, 0);
    std::vector<std::int64_t> used(inst.kinds.size(), 0);
    for (std::size_t j = 0; j < pool.size(); ++j) {
        const double v = std::round(x[j]);
        if (v < 0.5) continue;
        const auto n = static_cast<std::int64_t>(v);
        s.push_back({pool[j], n});
        used[pool[j].kind] += n;
        for (const auto& [i, c] : pool[j].items) made[i] += c * n;
    }
    for (int i = 0; i < m; ++i)
        if (made[i] < demand[i]) return std::nullopt;
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (limits[k] >= 0 && used[k] > limits[k]) return std::nullopt;
    return s;
}

}  // namespace tolvara::cutting::detail
