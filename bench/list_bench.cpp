// The list window's work on a list of 100,000 rows, as the user meets it: one
// add and one edit through the session (undo step and totals included), opening
// the list's file, the copy the autosave takes on the user's thread, a PDF of
// 5,000 and of 100,000 rows. With --rss: the calculator started, a list of 100,000 rows brought back
// from the autosave and its window shown; prints the resident set before and after.
#include "calculator/app.h"
#include "calculator/frm_tools.h"
#include "core/takeoff/autosave.h"
#include "core/takeoff/list_file.h"
#include "exports/list_printer.h"
#include "painted.h"
#include "takeoff/frm_list.h"
#include "takeoff/list_owner.h"
#include "takeoff/list_session.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

using namespace tolvara;
using namespace tolvara::takeoff;

namespace {

// Every row with its surface and area, a third of them with a coating system of their
// own, the rest under the list's default of three coats.
List Rows(std::size_t n) {
    List list = NewList();
    list.items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        list.items.push_back({"等边角钢", "50*" + std::to_string(3 + i % 4), "GB/T 706-2016", 3.059,
                              6000.0 + double(i % 100), double(1 + i % 9), i % 3 ? "碳钢" : "不锈钢 304", 4500,
                              "第 " + std::to_string(i) + " 件", 0.197, 389.7});
    }
    PaintEveryRow(list);
    return list;
}

// A session over a list of n rows, opened from its file.
class Opened {
public:
    explicit Opened(std::size_t n) {
        const std::string path = dir_.filePath("list.tolvara").toStdString();
        SaveListFile(Rows(n), path);
        session_.Open(QString::fromStdString(path));
    }
    ListSession& operator*() { return session_; }

private:
    QTemporaryDir dir_;
    ListSession session_{nullptr};
};

void AddOne(benchmark::State& state) {
    Opened session(100'000);
    const Item item = (*session).list().items.front();
    for (auto _ : state) {
        (*session).Add({item}, "加入");
        benchmark::DoNotOptimize((*session).totals().weight);
    }
}
BENCHMARK(AddOne)->Unit(benchmark::kMicrosecond);

void EditOne(benchmark::State& state) {
    Opened session(100'000);
    const int pieces = ItemColumnIndex("pieces");
    int n = 1;
    for (auto _ : state) {
        (*session).Edit(50'000, pieces, QString::number(++n % 50 + 1));
        benchmark::DoNotOptimize((*session).totals().weight);
    }
}
BENCHMARK(EditOne)->Unit(benchmark::kMicrosecond);

void Open(benchmark::State& state) {
    Opened session(100'000);
    const QString path = (*session).path();
    for (auto _ : state) benchmark::DoNotOptimize((*session).Open(path));
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

void AutosaveCopy(benchmark::State& state) {
    const List list = Rows(100'000);
    for (auto _ : state) {
        List copy = list;
        benchmark::DoNotOptimize(copy.items.data());
    }
}
BENCHMARK(AutosaveCopy)->Unit(benchmark::kMillisecond);

void Pdf(benchmark::State& state) {
    const List list = Rows(std::size_t(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) tolvara::exports::WritePdf(list, dir.filePath("list.pdf").toStdString(), "2026-12-16");
}
BENCHMARK(Pdf)->Arg(5'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key)) return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

int PeakRss() {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    std::ofstream(QString(folder + "/autosave.tolvara").toStdString()) << WriteAutosave(Rows(100'000), {"", true});
    ListOwner lists;
    FrmTools window(lists);
    window.Load();
    window.Start();
    QCoreApplication::processEvents();
    const long before = StatusKb("VmRSS:");
    lists.ShowWindow(&window);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    const long peak = StatusKb("VmHWM:");
    std::cout << window.TheList().list().items.size() << " rows: resident " << before / 1024
              << " MiB before the list, peak " << peak / 1024 << " MiB with it shown, growth " << (peak - before) / 1024
              << " MiB\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sessions' autosaves go to a folder of the run's own, never the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    ConfigureApplication(app);
    if (argc == 2 && std::strcmp(argv[1], "--rss") == 0) return PeakRss();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
