// Drives the real window through each family's typical use and captures the
// window from the X server into docs/. Run by scripts/screenshots.
#include "support/fixture.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <functional>

using namespace tolvara;
using namespace tolvara::test;

namespace {

void EnterEach(std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        Type(QString::fromUtf8(t));
        PressEnter();
    }
}

bool Capture(QWidget* window, const QString& file) {
    QTest::qWait(300);  // let the last paint reach the server
    const int rc = QProcess::execute("import", {"-window", QString::number(window->winId()), file});
    if (rc != 0) qWarning("import failed for %s", qPrintable(file));
    return rc == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InitApplication();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(dir);
    BoxWatcher boxes;

    const std::pair<const char*, std::function<void(FrmTools&)>> shots[] = {
        {"calculator", [](FrmTools&) { EnterEach({"6", "1500", "6000", "2"}); }},
        {"pipe", [](FrmTools& w) { ClickOn(w.OptGG); EnterEach({"114", "4", "6000", "2"}); }},
        {"round_bar", [](FrmTools& w) {
             ClickOn(w.OptYG);
             PickByMouse(w.ComboYG, "圆钢外径 20 mm ");
             EnterEach({"6000", "10"});
         }},
        {"checkered_plate", [](FrmTools& w) {
             ClickOn(w.OptHWB);
             PickByMouse(w.ComboHWB, "菱形");
             PickByMouse(w.ComboHWBthick, " 3.0mm ");
             EnterEach({"1250", "6000", "2"});
         }},
        {"c_section", [](FrmTools& w) { ClickOn(w.OptCG); EnterEach({"160", "60", "20", "2.5", "6000", "10"}); }},
    };
    int failures = 0;
    for (const auto& [name, drive] : shots) {
        auto window = StartCalculator();
        drive(*window);
        if (!Capture(window.get(), dir + "/" + name + ".png")) ++failures;
    }
    return failures;
}
