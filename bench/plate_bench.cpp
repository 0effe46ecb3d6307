// Plate nesting (板材套料) measured:
//  - on the two-dimensional bin packing classes 1–10 (Berkey and Wang's classes 1–6,
//    Martello and Vigo's 7–10; 50 instances a class, 20 to 100 items), each instance a
//    plate list on one sheet size, kerf 0, margin 0, parts may turn, 数控切割 and again
//    剪板; per class the sheets used against the group's own lower bound, how many the
//    bound proves, and the time (--class=DIR, the folder of the CLASSnn_nnn_nn files as
//    Oscar Oliveira's OR-Datasets keep them: Cutting-and-Packing/2D/Datasets/CLASS);
//  - on a steel take-off: 300 plate parts in 6 thicknesses, three priced sheet sizes,
//    kerf 3, margin 10: the whole plan's time, the gap to the bound, and the shelf baseline;
//  - on lists of 10,000 to 100,000 plate rows: the time limit and the cancel kept.
// The data files are not part of the repository.
//
//   plate_bench [--class=DIR] [--instances] [--seconds=S] [benchmark options]
#include "core/cutting/check.h"
#include "core/cutting/plates.h"
#include "core/cutting/sheets.h"
#include "core/takeoff/section_rows.h"
#include "modules/cut/plate_solver.h"
#include "modules/cut/solve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <thread>

using namespace tolvara;
using modules::cut::Clock;
using modules::cut::PlateSolver;

namespace {

bool g_instances = false;
double g_seconds = 10;

struct Instance {
    std::string name;
    int klass = 0, n = 0;
    double width = 0, height = 0;
    std::vector<std::pair<double, double>> items;
};

std::vector<Instance> ReadClasses(const std::filesystem::path& folder) {
    std::vector<Instance> out;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("CLASS", 0) != 0) continue;
        std::ifstream in(entry.path());
        Instance inst;
        inst.name = name;
        inst.klass = std::stoi(name.substr(5, 2));
        if (!(in >> inst.n >> inst.width >> inst.height)) continue;
        for (int i = 0; i < inst.n; ++i) {
            int id = 0;
            double w = 0, h = 0;
            in >> id >> w >> h;
            inst.items.push_back({w, h});
        }
        out.push_back(std::move(inst));
    }
    std::sort(out.begin(), out.end(), [](const Instance& a, const Instance& b) { return a.name < b.name; });
    return out;
}

takeoff::Item Plate(double thickness, double width, double length, double pieces, double price = 0) {
    takeoff::Item item{"钢板", "", "", 0, length, pieces, "碳钢", price, ""};
    const auto section = sections::WeighPlate(std::min(thickness, width), std::max(thickness, width));
    item.size = section->size;
    item.unit_weight = section->unitWeight;
    takeoff::TakeSection(item, *section);
    return item;
}

struct Outcome {
    cutting::PlateGroupPlan plan;
    double seconds = 0;
    bool valid = false;
};

Outcome Nest(const cutting::PlateGroup& g) {
    const auto start = std::chrono::steady_clock::now();
    PlateSolver solver(g);
    solver.Start();
    solver.Improve(Clock(start + std::chrono::milliseconds(static_cast<int>(g_seconds * 1000)), nullptr));
    Outcome o;
    o.plan = solver.Result();
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.valid = cutting::CheckPlateGroup(g, o.plan).empty();
    return o;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Classes(benchmark::State& state, const std::vector<Instance>& set, cutting::PlateMode mode) {
    // The items are whole units; a unit a millimetre, a plate 1 mm thick.
    int sheets = 0, bound = 0, proved = 0, valid = 0, baseline = 0;
    std::vector<double> times;
    for (auto _ : state)
        for (const Instance& inst : set) {
            takeoff::List list = takeoff::NewList();
            std::map<std::pair<double, double>, int> counts;
            for (const auto& [w, h] : inst.items) ++counts[{w, h}];
            for (const auto& [size, n] : counts) list.items.push_back(Plate(0.5, size.first, size.second, n));
            cutting::Settings s;
            s.plates.sheets = {{inst.width, inst.height, {}, {}}};
            s.plates.kerf_mm = 0;
            s.plates.margin_mm = 0;
            s.plates.mode = mode;
            const cutting::PlateProblem p = cutting::PlatesFromList(list, s);
            const Outcome o = Nest(p.groups.at(0));
            const double sheetArea = inst.width * inst.height * 100;
            const int lb = static_cast<int>(std::llround(o.plan.lower_bound / sheetArea));
            sheets += static_cast<int>(o.plan.sheets_bought);
            bound += lb;
            baseline += static_cast<int>(std::llround(o.plan.baseline_area.value_or(0) / sheetArea));
            proved += o.plan.optimal;
            valid += o.valid;
            times.push_back(o.seconds);
            if (g_instances)
                std::printf("%-18s %3d items  sheets %3lld  bound %3d  %s%s %6.3f s\n", inst.name.c_str(), inst.n,
                            static_cast<long long>(o.plan.sheets_bought), lb, o.plan.optimal ? "proved" : "open  ",
                            o.valid ? "" : " INVALID", o.seconds);
        }
    state.counters["instances"] = static_cast<double>(set.size());
    state.counters["sheets"] = sheets;
    state.counters["bound"] = bound;
    state.counters["shelves"] = baseline;
    state.counters["proved"] = proved;
    state.counters["valid"] = valid;
    state.counters["median_s"] = Median(times);
    state.counters["worst_s"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

// 300 parts of a steel job in 6 thicknesses: base plates, stiffeners, gussets and
// end plates, on three sheet sizes each with its price (dearer the thicker), kerf 3,
// margin 10; planned as the program plans a list, within 5 s for the whole list.
void Takeoff(benchmark::State& state) {
    std::mt19937 random(20261218);
    const double thicknesses[] = {8, 10, 12, 16, 20, 25};
    std::uniform_int_distribution<int> pick(0, 5), width(8, 60), length(10, 90), pieces(1, 8);
    takeoff::List list = takeoff::NewList();
    int parts = 0;
    while (parts < 300) {
        const int n = pieces(random);
        list.items.push_back(Plate(thicknesses[pick(random)], 10.0 * width(random), 10.0 * length(random), n, 4300));
        parts += n;
    }
    cutting::Settings s;
    s.plates.kerf_mm = 3;
    s.plates.margin_mm = 10;
    s.time_limit_s = 5;
    for (const double t : thicknesses)
        s.plates.groups.push_back(
            {"钢板",
             t,
             "碳钢",
             {{1500, 6000, {}, 3050.0 * t / 10}, {1800, 8000, {}, 4880.0 * t / 10}, {2000, 8000, {}, 5400.0 * t / 10}},
             {}});
    const cutting::Groups groups = cutting::FromList(list, s);
    cutting::Plan plan;
    for (auto _ : state) plan = modules::cut::Solve(groups);
    double cost = 0, bound = 0, shelves = 0;
    int proved = 0, worse = 0;
    for (const cutting::PlateGroupPlan& g : plan.plate_groups) {
        cost += g.cost.value_or(0);
        bound += g.lower_bound;
        shelves += g.baseline_cost.value_or(0);
        proved += g.optimal;
        worse += g.baseline_cost && g.cost && *g.cost > *g.baseline_cost + 1e-6;
        if (g_instances)
            std::printf("δ%-4g %3zu sizes  ¥ %10.2f  bound ¥ %10.2f  shelves ¥ %10.2f  %s\n", g.thickness_mm,
                        g.parts.size(), g.cost.value_or(0), g.lower_bound, g.baseline_cost.value_or(0),
                        g.optimal ? "proved" : "open  ");
    }
    state.counters["groups"] = static_cast<double>(plan.plate_groups.size());
    state.counters["parts"] = parts;
    state.counters["seconds"] = plan.seconds;
    state.counters["cost_yuan"] = cost;
    state.counters["gap_yuan"] = cost - bound;
    state.counters["shelves_yuan"] = shelves;
    state.counters["proved"] = proved;
    state.counters["worse_than_shelves"] = worse;
    state.counters["valid"] = cutting::CheckPlan(groups, plan).empty();
}

// A list far larger than a job: `rows` plate rows of one thickness (50–1,200 mm wide,
// 50–6,000 mm long, 1–10 pieces), planned with a limit of 2 s as the window plans it
// (list to checked plan), and once more cancelled after 1 s. Both must hold at any
// size: the figures are the time over the limit and the time from the cancel. (The
// benchmark links the solver, so the pipeline is written out: problem, solve, check.)
void LargeList(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> width(50, 1200), length(50, 6000), pieces(1, 10);
    takeoff::List list = takeoff::NewList();
    for (int r = 0; r < rows; ++r) list.items.push_back(Plate(10, width(random), length(random), pieces(random), 4300));
    const cutting::Settings settings;
    cutting::Options options;
    options.time_limit_s = 2;
    double seconds = 0, cancelled = 0, check = 0;
    bool planned = false;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto plan = [&](const std::atomic<bool>* cancel) {
            const cutting::Groups groups = cutting::FromList(list, settings);
            const cutting::Plan solved = modules::cut::Solve(groups, options, {}, cancel);
            const auto checking = std::chrono::steady_clock::now();
            const bool valid = cutting::CheckPlan(groups, solved).empty();
            check = std::chrono::duration<double>(std::chrono::steady_clock::now() - checking).count();
            return valid;
        };
        planned = plan(nullptr);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::atomic<bool> cancel{false};
        options.time_limit_s = 60;
        std::thread worker([&] { plan(&cancel); });
        std::this_thread::sleep_for(std::chrono::seconds(1));
        start = std::chrono::steady_clock::now();
        cancel = true;
        worker.join();
        cancelled = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = rows;
    state.counters["seconds"] = seconds;
    state.counters["over_limit_s"] = seconds - 2;
    state.counters["after_cancel_s"] = cancelled;
    state.counters["valid"] = planned;
    state.counters["check_s"] = check;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--class=", 0) == 0)
            folder = a.substr(8);
        else if (a.rfind("--seconds=", 0) == 0)
            g_seconds = std::stod(a.substr(10));
        else if (a == "--instances")
            g_instances = true;
        else
            rest.push_back(argv[i]);
    }
    static std::vector<Instance> all;
    static std::map<int, std::vector<Instance>> byClass;
    if (!folder.empty()) all = ReadClasses(folder);
    for (const Instance& i : all) byClass[i.klass].push_back(i);
    for (const auto& [klass, set] : byClass)
        for (const auto mode : {cutting::PlateMode::kCnc, cutting::PlateMode::kShear}) {
            const std::string name =
                "Class" + std::to_string(klass) + (mode == cutting::PlateMode::kCnc ? "/cnc" : "/shear");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [k = klass, mode](benchmark::State& s) { Classes(s, byClass[k], mode); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    benchmark::RegisterBenchmark("SteelTakeoff300Parts", Takeoff)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("LargeList", LargeList)
        ->Arg(10'000)
        ->Arg(40'000)
        ->Arg(100'000)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
