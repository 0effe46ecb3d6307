// What one user event costs in the core: reading a field, a lookup, a formula,
// the H-beam analysis; and the bill of materials at 100,000 rows.
#include "core/c_section.h"
#include "core/channel.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/hbeam_analysis.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/round_bar.h"
#include "core/sections/completion.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/export.h"
#include "core/takeoff/format.h"
#include "core/takeoff/list_file.h"
#include "core/unequal_angle.h"
#include "core/weight.h"
#include "modules/xlsx/xlsx.h"
#include "painted.h"

#include <benchmark/benchmark.h>

using namespace tolvara;

static void ReadAndWriteANumber(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NumberToText(TextToNumber("3.059")));
}
BENCHMARK(ReadAndWriteANumber);

static void ReadAHugeText(benchmark::State& state) {
    const std::string text(10000, '9');
    for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(text));
}
BENCHMARK(ReadAHugeText);

static void EqualAngleModelAndSize(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(EqualAngleSizes("20"));
        benchmark::DoNotOptimize(EqualAngleWeight("200*24"));
    }
}
BENCHMARK(EqualAngleModelAndSize);

static void OtherLookups(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundBarWeight("250"));
        benchmark::DoNotOptimize(UnequalAngleWeight("200*125*18"));
        benchmark::DoNotOptimize(FindHSection("700*300"));
        benchmark::DoNotOptimize(FindChannel(ChannelType::kLight, "40"));
    }
}
BENCHMARK(OtherLookups);

static void Formulas(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlateUnitWeight(6, 1500));
        benchmark::DoNotOptimize(PipeUnitWeight(114, 4));
        benchmark::DoNotOptimize(CSectionUnitWeight(160, 60, 20, 2.5));
        benchmark::DoNotOptimize(TotalWeight(6000, 10, 3.059));
    }
}
BENCHMARK(Formulas);

static void HBeamReport(benchmark::State& state) {
    for (auto _ : state) {
        HBeamState beam;
        benchmark::DoNotOptimize(AnalyseHBeam({"400", "200", "8", "13"}, "6", true, "8", beam, "", ""));
    }
}
BENCHMARK(HBeamReport);

// ---- the bill of materials ---------------------------------------------------------

namespace {

using namespace tolvara::takeoff;

// 100,000 rows of varied kinds, sizes, materials, notes, surfaces and coatings.
const List& LargeList() {
    static const List list = [] {
        List l = NewList();
        l.project = "基准工程";
        const char* kinds[] = {"等边角钢", "H型钢", "钢板", "圆钢", "槽钢"};
        l.items.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            const Material& m = l.materials[static_cast<std::size_t>(i) % l.materials.size()];
            l.items.push_back({kinds[i % 5], std::to_string(20 + i % 180) + "*" + std::to_string(3 + i % 20),
                               "GB 9787-88", 0.5 + (i % 997) * 0.137, 1000.0 + i % 11000, 1 + i % 40 + (i % 4) * 0.25,
                               m.name, 4000.0 + i % 900, i % 10 == 0 ? "第 " + std::to_string(i) + " 件, \"备注\"" : "",
                               0.1 + (i % 991) * 0.0013, 100.0 + i % 5000, i % 2 ? 100.0 : 0.0});
        }
        // Every row painted: the default's three coats, or a fire protection of its own.
        PaintEveryRow(l);
        return l;
    }();
    return list;
}

}  // namespace

static void ListWrite100k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WriteList(LargeList()));
    state.SetLabel(std::to_string(WriteList(LargeList()).size() >> 20) + " MiB");
}
BENCHMARK(ListWrite100k)->Unit(benchmark::kMillisecond);

static void ListRead100k(benchmark::State& state) {
    const std::string text = WriteList(LargeList());
    for (auto _ : state) benchmark::DoNotOptimize(ReadList(text, "bench.tolvara"));
}
BENCHMARK(ListRead100k)->Unit(benchmark::kMillisecond);

static void ListCsv100k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ToCsv(LargeList()));
}
BENCHMARK(ListCsv100k)->Unit(benchmark::kMillisecond);

static void ListXlsx100k(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tolvara::modules::xlsx::WriteXlsx(LargeList(), "/tmp/tolvara_bench.xlsx", "2024-05-01"));
}
BENCHMARK(ListXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// One user action on a 100,000-row list: the row changes, the totals line is redone.
static void ListAddRowAndTotals100k(benchmark::State& state) {
    List list = LargeList();
    const Item row = list.items[123];
    for (auto _ : state) {
        list.items.push_back(row);
        benchmark::DoNotOptimize(TotalsLine(ComputeTotals(list)));
        state.PauseTiming();
        list.items.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(ListAddRowAndTotals100k)->Unit(benchmark::kMillisecond);

static void ListEditRowAndTotals100k(benchmark::State& state) {
    List list = LargeList();
    int n = 0;
    for (auto _ : state) {
        list.items[50000].pieces = 1 + (++n % 7);
        benchmark::DoNotOptimize(TotalsLine(ComputeTotals(list)));
    }
}
BENCHMARK(ListEditRowAndTotals100k)->Unit(benchmark::kMillisecond);

static void ListSummary100k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Summarize(LargeList()));
}
BENCHMARK(ListSummary100k)->Unit(benchmark::kMillisecond);

// The coating part of 汇总: every row's system and surface, then each coat's litres.
static void ListCoatingSummary100k(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SummarizeCoatings(LargeList()));
}
BENCHMARK(ListCoatingSummary100k)->Unit(benchmark::kMillisecond);

// One typed list line read and weighed; a catalogue lookup and a formula.
static void QuickEntryLine(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sections::ParseQuickEntry("HN400*200*8*13 12000 2 Q235 主梁"));
        benchmark::DoNotOptimize(sections::ParseQuickEntry("Φ114*4 6000 8"));
    }
}
BENCHMARK(QuickEntryLine);

// What the completion popup asks on each key press.
static void CompletePrefix(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sections::CompleteSpec("L5"));
        benchmark::DoNotOptimize(sections::CompleteSpec("HN40"));
    }
}
BENCHMARK(CompletePrefix);

BENCHMARK_MAIN();
