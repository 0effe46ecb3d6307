// A program that only adds rows to the list, for the tests that kill it: with a
// count it adds that many, says "done" once they are autosaved and waits; without
// one it adds rows as fast as it can, each one autosaved. Row i has the note "i",
// counted on from the rows it found, so that a test can tell a whole list.
#include "calculator/app.h"
#include "core/takeoff/list.h"
#include "takeoff/list_session.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

using namespace tolvara;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ConfigureApplication(app);
    takeoff::ListSession session(nullptr);
    const long count = argc > 1 ? std::stol(argv[1]) : -1;
    auto add = [&session] {
        const std::size_t next = session.list().items.size();
        takeoff::Item item{"钢板", "6*1500", "", 70.65, 6000, 2, "", 0, std::to_string(next)};
        session.Add({std::move(item)}, QStringLiteral("加入"));
    };
    if (count >= 0) {
        for (long i = 0; i < count; ++i) add();
        session.FlushAutosave();
        std::printf("done\n");
        std::fflush(stdout);
        return app.exec();
    }
    std::printf("writing\n");
    std::fflush(stdout);
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, add);
    writer.start(0);
    return app.exec();
}
