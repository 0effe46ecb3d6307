// The cutting planner measured:
//  - on the Falkenauer bin-packing sets of the OR-Library (binpack1.txt … binpack8.txt:
//    u120, u250, u500, u1000 with capacity 150; t60, t120, t249, t501 with capacity
//    100.0), each instance written as a list, one row per item, cut from one stock
//    length with no kerf and no trim: whether it reaches the known optimum, whether
//    the bound proves it, and the time;
//  - on a synthetic take-off of 5,000 rows in 40 groups (lengths 300–11,950 mm,
//    stock 6, 9 and 12 m, kerf 3 mm): the time of the whole plan and each group's
//    distance from its bound; and the same rows as one section.
// The data files are not part of the repository (see docs/cutting.md for where the
// OR-Library copies come from); give their folder with --falkenauer=DIR.
//
//   cutting_bench --falkenauer=DIR [--instances] [benchmark options]
#include "core/cutting/check.h"
#include "core/cutting/solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvara;

namespace {

struct Instance {
    std::string name;
    double capacity = 0;
    std::vector<double> sizes;
    int best_known = 0;
};

// The OR-Library layout: the number of problems, then for each its name, a line
// "capacity items best-known", and one size per line.
std::vector<Instance> ReadOrLibrary(const std::string& path) {
    std::ifstream in(path);
    std::vector<Instance> out;
    int problems = 0;
    if (!(in >> problems)) return out;
    for (int p = 0; p < problems; ++p) {
        Instance inst;
        int n = 0;
        if (!(in >> inst.name >> inst.capacity >> n >> inst.best_known)) break;
        inst.sizes.resize(static_cast<std::size_t>(n));
        for (double& s : inst.sizes) in >> s;
        out.push_back(std::move(inst));
    }
    return out;
}

takeoff::List AsList(const Instance& inst) {
    takeoff::List list = takeoff::NewList();
    list.project = inst.name;
    for (const double s : inst.sizes) {
        takeoff::Item item;
        item.kind = "扁钢";
        item.size = "扁50*5";
        item.unit_weight = 1.9625;
        item.length_mm = s;
        item.pieces = 1;
        item.material = "碳钢";
        list.items.push_back(item);
    }
    return list;
}

cutting::Settings BinPacking(double capacity) {
    cutting::Settings s;
    s.stock = {{capacity, {}, {}}};
    s.kerf_mm = 0;
    s.trim_mm = 0;
    s.min_offcut_mm = 0;
    s.time_limit_s = 10;
    return s;
}

struct Outcome {
    std::string name;
    int bars = 0, bound = 0, known = 0;
    bool valid = false, proved = false;
    double seconds = 0;
};

Outcome Run(const Instance& inst) {
    const double capacity = inst.capacity;
    const cutting::Groups groups = cutting::FromList(AsList(inst), BinPacking(capacity));
    const auto start = std::chrono::steady_clock::now();
    const cutting::Plan plan = cutting::Solve(groups);
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.name = inst.name;
    // The file's best known figure; the t instances are built from triplets that
    // fill a bin exactly: n/3 bins.
    o.known = inst.best_known;
    if (inst.name[0] == 't') o.known = static_cast<int>(inst.sizes.size() / 3);
    o.valid = cutting::CheckPlan(groups, plan).empty();
    const cutting::GroupPlan& g = plan.groups.at(0);
    o.bars = static_cast<int>(g.bars_bought);
    o.bound = static_cast<int>(std::llround(g.lower_bound / (capacity * cutting::kUnitsPerMm)));
    o.proved = g.optimal;
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool g_instances = false;  // one line per instance as well

void Falkenauer(benchmark::State& state, const std::vector<Instance>& set) {
    std::vector<Outcome> outcomes;
    for (auto _ : state)
        for (const Instance& inst : set) outcomes.push_back(Run(inst));
    std::vector<double> times;
    int optimum = 0, proved = 0, valid = 0, better = 0;
    for (const Outcome& o : outcomes) {
        times.push_back(o.seconds);
        optimum += o.bars <= o.known;
        better += o.bars < o.known;
        proved += o.proved;
        valid += o.valid;
        if (g_instances)
            std::printf("%-10s bars %4d known %4d bound %4d %s%s %7.3f s\n", o.name.c_str(), o.bars, o.known, o.bound,
                        o.proved ? "proved" : "open  ", o.valid ? "" : " INVALID", o.seconds);
    }
    state.counters["instances"] = static_cast<double>(outcomes.size());
    state.counters["at_optimum"] = optimum;
    state.counters["below_file"] = better;  // fewer bins than the file's best known figure
    state.counters["proved"] = proved;
    state.counters["valid"] = valid;
    state.counters["median_s"] = Median(times);
    state.counters["worst_s"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.counters["mean_s"] = times.empty() ? 0 : std::accumulate(times.begin(), times.end(), 0.0) / times.size();
}

// 5,000 rows in `groups` groups; each group one section, its rows' lengths 300–11,950 mm.
takeoff::List SyntheticTakeoff(int groups) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(300, 11950), pieces(1, 12), group(0, groups - 1);
    takeoff::List list = takeoff::NewList();
    for (int i = 0; i < 5000; ++i) {
        const int g = i < groups ? i : group(random);
        takeoff::Item item;
        item.kind = g % 2 ? "热轧等边角钢" : "热轧H型钢";
        item.size = (g % 2 ? "L" : "HN") + std::to_string(100 + g * 10) + "*" + std::to_string(4 + g % 7);
        item.unit_weight = 5 + g;
        item.length_mm = length(random);
        item.pieces = pieces(random);
        item.material = "碳钢";
        item.price = 4200;
        list.items.push_back(item);
    }
    return list;
}

void Takeoff(benchmark::State& state) {
    const takeoff::List list = SyntheticTakeoff(static_cast<int>(state.range(0)));
    cutting::Settings settings;  // 6, 9 and 12 m, kerf 3 mm
    settings.time_limit_s = static_cast<double>(state.range(1));
    const cutting::Groups groups = cutting::FromList(list, settings);
    cutting::Plan plan;
    for (auto _ : state) plan = cutting::Solve(groups);
    double worst = 0, total = 0;
    int within = 0, optimal = 0;
    for (const cutting::GroupPlan& g : plan.groups) {
        const double gap = static_cast<double>(g.stock_length) - g.lower_bound;  // tenths of mm
        worst = std::max(worst, gap);
        total += gap;
        within += gap <= 12000 * cutting::kUnitsPerMm;
        optimal += g.optimal;
        if (g_instances)
            std::printf("%-22s bars %5lld  %10.1f m bought, bound %10.1f m, gap %7.1f m %s\n",
                        (g.kind + " " + g.size).c_str(), static_cast<long long>(g.bars_bought), g.stock_length / 1e4,
                        g.lower_bound / 1e4, gap / 1e4, g.optimal ? "optimal" : "");
    }
    state.counters["groups"] = static_cast<double>(plan.groups.size());
    state.counters["seconds"] = plan.seconds;
    state.counters["within_one_bar"] = within;
    state.counters["optimal"] = optimal;
    state.counters["worst_gap_m"] = worst / 1e4;
    state.counters["total_gap_m"] = total / 1e4;
    state.counters["bought_m"] = 0;
    double bought = 0;
    for (const cutting::GroupPlan& g : plan.groups) bought += static_cast<double>(g.stock_length);
    state.counters["bought_m"] = bought / 1e4;
    state.counters["valid"] = cutting::CheckPlan(groups, plan).empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--falkenauer=", 0) == 0)
            folder = a.substr(13);
        else if (a == "--instances")
            g_instances = true;
        else
            rest.push_back(argv[i]);
    }
    static std::vector<std::vector<Instance>> sets;
    sets.reserve(8);
    if (!folder.empty()) {
        const char* names[] = {"u120", "u250", "u500", "u1000", "t60", "t120", "t249", "t501"};
        for (int k = 1; k <= 8; ++k) {
            sets.push_back(ReadOrLibrary(folder + "/binpack" + std::to_string(k) + ".txt"));
            if (sets.back().empty()) continue;  // a folder may hold some of the sets
            benchmark::RegisterBenchmark((std::string("Falkenauer/") + names[k - 1]).c_str(),
                                         [k](benchmark::State& s) { Falkenauer(s, sets[k - 1]); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
    // 5,000 rows in 40 groups within 5 s; and all of them one section, within 10 s.
    benchmark::RegisterBenchmark("Takeoff5000Rows", Takeoff)
        ->ArgNames({"groups", "limit_s"})
        ->Args({40, 5})
        ->Args({1, 10})
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
