#include "modules/cut/mip.h"

#include "modules/cut/isolated.h"

#include <coin/CbcEventHandler.hpp>
#include <coin/CbcModel.hpp>
#include <coin/CbcSolver.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace tolvara::modules::cut {
namespace {

// CBC aborts (an assertion in OsiClpSolverInterface::crunch) when the cutoff lies a
// hair below the relaxation's optimum, inside its own tolerance. A cutoff that close
// is moved this far above the optimum (relative), where CBC sees a plain search; a
// cutoff clearly below it needs no search: no solution can beat it.
constexpr double kCutoffMargin = 1e-6;

// Stops the search at the clock, at the first solution, or once one is good enough.
class Stop : public CbcEventHandler {
public:
    Stop(const Clock& clock, double enough, bool first) : clock_(clock), enough_(enough), first_(first) {}
    CbcAction event(CbcEvent which) override {
        if (clock_.Expired()) return stop;
        if (which != solution && which != heuristicSolution) return noAction;
        if (first_ || (model_ && model_->getObjValue() <= enough_ + 1e-9)) return stop;
        return noAction;
    }
    CbcEventHandler* clone() const override { return new Stop(*this); }

private:
    Clock clock_;
    double enough_;
    bool first_;
};

std::string Text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The answer as it crosses from the child: finished, the bound, the solution.
std::string Pack(const MipResult& r) {
    std::string out(1 + sizeof(double) + r.x.size() * sizeof(double), '\0');
    out[0] = r.finished ? 1 : 0;
    std::memcpy(out.data() + 1, &r.bestPossible, sizeof(double));
    if (!r.x.empty()) std::memcpy(out.data() + 1 + sizeof(double), r.x.data(), r.x.size() * sizeof(double));
    return out;
}

std::optional<MipResult> Unpack(const std::string& in, std::size_t columns) {
    if (in.size() != 1 + sizeof(double) && in.size() != 1 + sizeof(double) * (1 + columns)) return std::nullopt;
    MipResult r;
    r.finished = in[0] != 0;
    std::memcpy(&r.bestPossible, in.data() + 1, sizeof(double));
    if (in.size() > 1 + sizeof(double)) {
        r.x.resize(columns);
        std::memcpy(r.x.data(), in.data() + 1 + sizeof(double), columns * sizeof(double));
    }
    return r;
}

MipResult Search(const Mip& mip, const Clock& clock) {
    MipResult result;
    const int rows = static_cast<int>(mip.rowLower.size());
    // The matrix given whole: appended column by column, it is copied each time.
    std::vector<int> index, length;
    std::vector<double> value;
    std::vector<CoinBigIndex> start{0};
    for (const auto& column : mip.columns) {
        for (const auto& [row, v] : column) {
            index.push_back(row);
            value.push_back(v);
        }
        length.push_back(static_cast<int>(column.size()));
        start.push_back(static_cast<CoinBigIndex>(index.size()));
    }
    const CoinPackedMatrix matrix(true, rows, static_cast<int>(mip.columns.size()),
                                  static_cast<CoinBigIndex>(index.size()), value.data(), index.data(), start.data(),
                                  length.data());
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(matrix, mip.colLower.data(), mip.colUpper.data(), mip.cost.data(), mip.rowLower.data(),
                       mip.rowUpper.data());
    for (int j = 0; j < static_cast<int>(mip.columns.size()); ++j) solver.setInteger(j);

    double cutoff = mip.cutoff;
    if (cutoff < std::numeric_limits<double>::max()) {
        solver.initialSolve();
        if (solver.isProvenPrimalInfeasible()) {
            result.finished = true;
            return result;
        }
        if (solver.isProvenOptimal()) {
            const double z = solver.getObjValue();
            const double margin = kCutoffMargin * std::max(1.0, std::fabs(z));
            if (cutoff < z - margin) {
                result.finished = true;
                result.bestPossible = z;
                return result;
            }
            cutoff = std::max(cutoff, z + margin);
        }
    }

    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    Stop stop(clock, mip.enough, mip.first);
    model.passInEventHandler(&stop);
    CbcSolverUsefulData data;
    data.noPrinting_ = true;
    data.useSignalHandler_ = false;
    CbcMain0(model, data);
    const std::string seconds = Text(std::max(0.05, clock.Left()));
    const std::string limit = Text(cutoff);
    std::vector<const char*> argv = {"tolvara", "-log", "0", "-sec", seconds.c_str()};
    if (cutoff < std::numeric_limits<double>::max()) {
        argv.push_back("-cutoff");
        argv.push_back(limit.c_str());
    }
    argv.push_back("-solve");
    argv.push_back("-quit");
    CbcMain1(
        static_cast<int>(argv.size()), argv.data(), model, [](CbcModel*, int) { return 0; }, data);

    result.finished = !clock.Expired() && model.status() == 0;
    result.bestPossible = model.getBestPossibleObjValue();
    if (const double* x = model.bestSolution()) result.x.assign(x, x + mip.columns.size());
    return result;
}

}  // namespace

MipResult SolveMip(const Mip& mip, const Clock& clock) {
    if (mip.columns.empty() || clock.Left() < 0.05) return {};
    const Isolated run = RunIsolated([&] { return Pack(Search(mip, clock)); }, clock);
    if (!run.output) {
        MipResult failed;
        failed.failure = run.failure;
        return failed;
    }
    if (auto r = Unpack(*run.output, mip.columns.size())) return *r;
    MipResult failed;
    failed.failure = "整数规划的结果不完整";
    return failed;
}

std::string FailureNote(const std::string& failure) {
    return "整数规划求解器 CBC 意外终止（" + failure + "），本组跳过这一步，方案是此前找到的最好方案";
}

}  // namespace tolvara::modules::cut
