// The list window's work on a list of 100,000 rows, as the user meets it: one
// add and one edit through the model and its undo stack (totals included), the
// copy the autosave takes on the user's thread, a PDF of 5,000 and of 100,000
// rows. With --rss: the calculator started, a list of 100,000 rows brought back
// from the autosave and its window shown; prints the resident set before and after.
#include "calculator/app.h"
#include "calculator/frm_tools.h"
#include "core/takeoff/autosave.h"
#include "takeoff/commands.h"
#include "takeoff/frm_list.h"
#include "takeoff/items_model.h"
#include "takeoff/list_printer.h"
#include "takeoff/list_session.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

using namespace tolvara;
using namespace tolvara::takeoff;

namespace {

List Rows(std::size_t n) {
    List list = NewList();
    list.items.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        list.items.push_back({"等边角钢", "50*" + std::to_string(3 + i % 4), "GB/T 706-2016", 3.059, 6000.0 + double(i % 100),
                              double(1 + i % 9), i % 3 ? "碳钢" : "不锈钢 304", 4500, "第 " + std::to_string(i) + " 件"});
    return list;
}

void AddOne(benchmark::State& state) {
    QUndoStack undo;
    ItemsModel model(&undo);
    model.ReplaceList(Rows(100'000));
    const Item item = model.list().items.front();
    for (auto _ : state) {
        undo.push(new AddItems(&model, model.rowCount(), {item}, "加入"));
        benchmark::DoNotOptimize(model.totals().weight);
    }
}
BENCHMARK(AddOne)->Unit(benchmark::kMicrosecond);

void EditOne(benchmark::State& state) {
    QUndoStack undo;
    ItemsModel model(&undo);
    model.ReplaceList(Rows(100'000));
    const QModelIndex cell = model.index(50'000, ItemsModel::kPieces);
    int pieces = 1;
    for (auto _ : state) {
        model.setData(cell, QString::number(++pieces % 50 + 1));
        benchmark::DoNotOptimize(model.totals().weight);
    }
}
BENCHMARK(EditOne)->Unit(benchmark::kMicrosecond);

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
    for (auto _ : state) WritePdf(list, dir.filePath("list.pdf"), "2026-12-16");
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
    FrmTools window;
    window.Load();
    window.Start();
    QCoreApplication::processEvents();
    const long before = StatusKb("VmRSS:");
    window.TheList().ShowWindow();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    const long peak = StatusKb("VmHWM:");
    std::cout << window.TheList().model()->rowCount() << " rows: resident " << before / 1024 << " MiB before the list, peak "
              << peak / 1024 << " MiB with it shown, growth " << (peak - before) / 1024 << " MiB\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConfigureApplication(app);
    if (argc == 2 && std::strcmp(argv[1], "--rss") == 0) return PeakRss();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
