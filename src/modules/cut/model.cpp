#include "modules/cut/model.h"

#include "modules/cut/mip.h"

#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

namespace tolvara::modules::cut {
namespace {

// Covering a piece with no bar costs this much more than the dearest bar does.
constexpr double kArtificialCost = 1e4;

double Cost(const Instance& inst, const Pattern& p) { return inst.kinds[p.kind].cost / inst.scale; }

double Most(std::int64_t hi) { return hi < 0 ? COIN_DBL_MAX : static_cast<double>(hi); }

}  // namespace

Bounds OpenBounds(const Instance& inst) {
    Bounds b;
    for (const Kind& k : inst.kinds) {
        b.kindLo.push_back(0);
        b.kindHi.push_back(k.limit);
    }
    return b;
}

Model::Model(const Instance& inst)
    : inst_(inst),
      lp_(std::make_unique<ClpSimplex>()),
      items_(static_cast<int>(inst.size.size())),
      kindRow_(inst.kinds.size(), -1),
      demand_(inst.demand) {
    std::vector<double> rowLower(items_, 0), rowUpper(items_, COIN_DBL_MAX);
    for (int i = 0; i < items_; ++i) rowLower[i] = static_cast<double>(inst.demand[i]);
    // The artificials: column i covers piece i. Given whole, as appending columns one
    // by one copies the matrix each time.
    std::vector<int> index(items_), length(items_, 1);
    std::vector<CoinBigIndex> start(items_ + 1);
    std::iota(index.begin(), index.end(), 0);
    std::iota(start.begin(), start.end(), 0);
    const std::vector<double> ones(items_, 1);
    const CoinPackedMatrix matrix(true, items_, items_, items_, ones.data(), index.data(), start.data(), length.data());
    std::vector<double> colLower(items_, 0), colUpper(items_, COIN_DBL_MAX), cost(items_, kArtificialCost);
    lp_->setLogLevel(0);
    lp_->scaling(0);
    lp_->messageHandler()->setLogLevel(0);
    lp_->loadProblem(matrix, colLower.data(), colUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    // Stock counted on hand has its row from the start; other kinds once the search bounds them.
    for (std::size_t k = 0; k < inst.kinds.size(); ++k)
        if (inst.kinds[k].limit >= 0) KindRow(static_cast<int>(k));
}

Model::~Model() = default;

void Model::SetDemand(const std::vector<std::int64_t>& demand) {
    Flush();
    demand_ = demand;
    for (int i = 0; i < items_; ++i) lp_->setRowLower(i, static_cast<double>(demand[i]));
    for (std::size_t j = 0; j < pool_.size(); ++j) {
        bool within = true;
        for (const auto& [i, c] : pool_[j].items) within = within && c <= demand[i];
        lp_->setColumnUpper(items_ + static_cast<int>(j), within ? COIN_DBL_MAX : 0);
    }
    rhsMoved_ = true;
}

int Model::ItemKindRow(int item, int kind) {
    if (const auto it = itemKindRow_.find({item, kind}); it != itemKindRow_.end()) return it->second;
    Flush();
    std::vector<int> columns;
    std::vector<double> elements;
    for (std::size_t j = 0; j < pool_.size(); ++j) {
        if (pool_[j].kind != kind) continue;
        for (const auto& [i, c] : pool_[j].items)
            if (i == item) {
                columns.push_back(items_ + static_cast<int>(j));
                elements.push_back(static_cast<double>(c));
            }
    }
    lp_->addRow(static_cast<int>(columns.size()), columns.data(), elements.data(), -COIN_DBL_MAX, COIN_DBL_MAX);
    const int row = lp_->numberRows() - 1;
    itemKindRow_.emplace(std::make_pair(item, kind), row);
    return row;
}

int Model::KindRow(int kind) {
    if (kindRow_[kind] >= 0) return kindRow_[kind];
    Flush();
    std::vector<int> columns;
    for (std::size_t j = 0; j < pool_.size(); ++j)
        if (pool_[j].kind == kind) columns.push_back(items_ + static_cast<int>(j));
    const std::vector<double> ones(columns.size(), 1);
    lp_->addRow(static_cast<int>(columns.size()), columns.data(), ones.data(), -COIN_DBL_MAX, COIN_DBL_MAX);
    kindRow_[kind] = lp_->numberRows() - 1;
    return kindRow_[kind];
}

void Model::SetBounds(const Bounds& bounds) {
    for (const auto& [key, range] : bounds.itemKind) ItemKindRow(key.first, key.second);
    for (std::size_t k = 0; k < inst_.kinds.size(); ++k) {
        const bool open = bounds.kindLo[k] == 0 && bounds.kindHi[k] < 0;
        if (open && kindRow_[k] < 0) continue;
        const int row = KindRow(static_cast<int>(k));
        lp_->setRowLower(row, static_cast<double>(bounds.kindLo[k]));
        lp_->setRowUpper(row, Most(bounds.kindHi[k]));
    }
    for (const auto& [key, row] : itemKindRow_) {
        const auto it = bounds.itemKind.find(key);
        lp_->setRowLower(row, it == bounds.itemKind.end() ? -COIN_DBL_MAX : static_cast<double>(it->second.first));
        lp_->setRowUpper(row, it == bounds.itemKind.end() ? COIN_DBL_MAX : Most(it->second.second));
    }
    rhsMoved_ = true;
}

bool Model::Add(const Pattern& p) {
    if (p.items.empty() || !seen_.insert({p.kind, p.items}).second) return false;
    bool within = true;
    for (const auto& [i, c] : p.items) {
        pendingRows_.push_back(i);
        pendingElements_.push_back(static_cast<double>(c));
        within = within && c <= demand_[i];
    }
    if (kindRow_[p.kind] >= 0) {
        pendingRows_.push_back(kindRow_[p.kind]);
        pendingElements_.push_back(1);
    }
    for (const auto& [i, c] : p.items)
        if (const auto it = itemKindRow_.find({i, p.kind}); it != itemKindRow_.end()) {
            pendingRows_.push_back(it->second);
            pendingElements_.push_back(static_cast<double>(c));
        }
    pendingStarts_.push_back(static_cast<int>(pendingRows_.size()));
    pendingCosts_.push_back(Cost(inst_, p));
    pendingUpper_.push_back(within ? COIN_DBL_MAX : 0);
    pool_.push_back(p);
    return true;
}

// Columns go to the programme together: one at a time, CLP copies its matrix each time.
void Model::Flush() {
    const int n = static_cast<int>(pendingCosts_.size());
    if (n == 0) return;
    const std::vector<double> lower(n, 0);
    lp_->addColumns(n, lower.data(), pendingUpper_.data(), pendingCosts_.data(), pendingStarts_.data(),
                    pendingRows_.data(), pendingElements_.data());
    pendingStarts_.assign(1, 0);
    pendingRows_.clear();
    pendingElements_.clear();
    pendingCosts_.clear();
    pendingUpper_.clear();
}

bool Model::Solve(const Clock& clock) {
    Flush();
    lp_->setMaximumSeconds(std::max(0.01, clock.Left()));
    if (fresh_)
        lp_->initialSolve();
    else if (rhsMoved_)
        lp_->dual();
    else
        lp_->primal();
    if (!lp_->isProvenOptimal() && !lp_->isProvenPrimalInfeasible() && !clock.Expired())
        lp_->initialSolve();  // from scratch, once
    fresh_ = rhsMoved_ = false;
    return lp_->isProvenOptimal();
}

double Model::Objective() const { return lp_->objectiveValue(); }

Duals Model::GetDuals() const {
    const double* y = lp_->dualRowSolution();
    Duals d;
    d.item.resize(items_);
    for (int i = 0; i < items_; ++i) d.item[i] = std::max(0.0, y[i]);
    d.kind.resize(inst_.kinds.size());
    for (std::size_t k = 0; k < inst_.kinds.size(); ++k) d.kind[k] = kindRow_[k] >= 0 ? y[kindRow_[k]] : 0;
    d.itemKind.resize(inst_.kinds.size());
    for (const auto& [key, row] : itemKindRow_)
        if (y[row] != 0) d.itemKind[key.second].push_back({key.first, y[row]});
    return d;
}

std::vector<double> Model::Values() const {
    // Patterns added since the last solve are not in its solution: zero.
    const double* x = lp_->primalColumnSolution();
    const std::size_t solved = static_cast<std::size_t>(lp_->numberColumns()) - items_;
    std::vector<double> out(pool_.size(), 0);
    std::copy(x + items_, x + items_ + std::min(solved, pool_.size()), out.begin());
    return out;
}

double Model::Artificial() const {
    const double* x = lp_->primalColumnSolution();
    double sum = 0;
    for (int i = 0; i < items_; ++i) sum += x[i];
    return sum;
}

// ---- the integer programme -------------------------------------------------------
std::optional<Solution> Model::Integer(double cutoff, double enough, double bar_weight, const Clock& clock) const {
    if (pool_.empty() || !pendingCosts_.empty() || !failure_.empty() || clock.Left() < 0.05) return std::nullopt;
    // The same rows and the pool's columns: no artificial cover, whole bars, and no
    // more bars of a pattern than cut something still needed.
    const int rows = lp_->numberRows();
    const double* rowLower = lp_->rowLower();
    const double* rowUpper = lp_->rowUpper();
    const CoinPackedMatrix* matrix = lp_->matrix();
    Mip mip;
    for (std::size_t j = 0; j < pool_.size(); ++j) {
        const int column = items_ + static_cast<int>(j);
        const CoinShallowPackedVector v = matrix->getVector(column);
        auto& entries = mip.columns.emplace_back();
        for (int e = 0; e < v.getNumElements(); ++e) entries.push_back({v.getIndices()[e], v.getElements()[e]});
        const Pattern& p = pool_[j];
        double useful = 0;
        for (const auto& [i, c] : p.items)
            useful = std::max(useful, std::ceil(static_cast<double>(demand_[i]) / static_cast<double>(c)));
        mip.colLower.push_back(0);
        mip.colUpper.push_back(std::min(lp_->columnUpper()[column], useful));
        mip.cost.push_back(Cost(inst_, p) + (inst_.kinds[p.kind].bought ? bar_weight : 0));
    }
    mip.rowLower.assign(rowLower, rowLower + rows);
    mip.rowUpper.assign(rowUpper, rowUpper + rows);
    mip.cutoff = cutoff;
    mip.enough = enough;
    const MipResult result = SolveMip(mip, clock);
    if (!result.failure.empty()) failure_ = result.failure;
    if (result.x.empty()) return std::nullopt;
    const std::vector<double>& x = result.x;
    Solution s;
    std::vector<std::int64_t> made(items_, 0);
    for (std::size_t j = 0; j < pool_.size(); ++j) {
        const double v = std::round(x[j]);
        if (v < 0.5) continue;
        const auto n = static_cast<std::int64_t>(v);
        s.push_back({pool_[j], n});
        for (const auto& [i, c] : pool_[j].items) made[i] += c * n;
    }
    for (int i = 0; i < items_; ++i)
        if (made[i] < demand_[i]) return std::nullopt;
    return s;
}

}  // namespace tolvara::modules::cut
