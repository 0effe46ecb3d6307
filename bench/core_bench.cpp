// What one user event costs in the core: reading a field, a lookup, a formula,
// the H-beam analysis.
#include "core/c_section.h"
#include "core/channel.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/hbeam_analysis.h"
#include "core/number.h"
#include "core/pipe.h"
#include "core/round_bar.h"
#include "core/sections/quick_entry.h"
#include "core/unequal_angle.h"
#include "core/weight.h"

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
