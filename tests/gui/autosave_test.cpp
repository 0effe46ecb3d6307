// The list survives the program's death: killed while it writes its autosave, at
// any moment, the next start brings back a whole list, the last one or the one
// before; killed after adding rows, the next start shows them.
#include "support/fixture.h"

#include "core/takeoff/autosave.h"
#include "takeoff/frm_list.h"
#include "takeoff/items_model.h"
#include "takeoff/list_session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {

// The list writer beside this test program, with the test's data folder.
std::unique_ptr<QProcess> StartWriter(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", DataFolder());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->setProgram(QCoreApplication::applicationDirPath() + "/list_writer");
    process->setArguments(arguments);
    process->start();
    return process;
}

void Kill(QProcess& process) {
    process.kill();  // SIGKILL: no destructor, no last write
    process.waitForFinished(10000);
}

QString AutosaveFile() { return DataFolder() + "/tolvara/autosave.tolvara"; }

}  // namespace

class AutosaveTest : public WindowTest {
    Q_OBJECT

private slots:
    void aKillAtAnyMomentLeavesAWholeList() {
        std::size_t before = 0;
        int killsWhileWriting = 0;
        for (int round = 0; round < 200; ++round) {
            auto writer = StartWriter({});
            QVERIFY(writer->waitForReadyRead(10000));
            // Somewhere in the middle of its writes.
            QTest::qSleep(int(QRandomGenerator::global()->bounded(1, 40)));
            Kill(*writer);
            QFile file(AutosaveFile());
            if (!file.exists()) continue;  // killed before its first write
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const auto read = takeoff::ReadAutosave(std::string_view(bytes.constData(), size_t(bytes.size())), "autosave");
            QVERIFY2(read.list, qPrintable(QString("round %1: %2").arg(round).arg(text::FromUtf8(read.error))));
            const auto& items = read.list->items;
            for (std::size_t i = 0; i < items.size(); ++i) QCOMPARE(items[i].note, std::to_string(i));
            QVERIFY2(items.size() >= before, qPrintable(QString("round %1 lost rows").arg(round)));
            killsWhileWriting += items.size() > before;
            before = items.size();
        }
        QVERIFY(before > 0);
        qInfo("200 kills, %d of them after new rows reached the disk, %zu rows in the end", killsWhileWriting, before);
        // What a killed write leaves behind is cleared by the next start.
        auto writer = StartWriter({"0"});
        QVERIFY(writer->waitForReadyRead(10000));
        const QStringList left = QDir(DataFolder() + "/tolvara").entryList({"autosave.tolvara.*"}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
        Kill(*writer);
    }

    void aKilledProgramsRowsComeBackAtTheNextStart() {
        auto writer = StartWriter({"3"});
        QVERIFY(writer->waitForReadyRead(20000));
        QCOMPARE(writer->readAll().trimmed(), QByteArray("done"));
        Kill(*writer);

        takeoff::ListSession& list = calc->TheList();
        QCOMPARE(list.list().items.size(), size_t(3));
        QCOMPARE(list.list().items[2].note, std::string("2"));
        takeoff::FrmList* window = lists->ShowWindow(calc.get());
        QCOMPARE(window->windowTitle(), QString("材料清单 - 未命名[*]"));
        QVERIFY(window->isWindowModified());  // never saved: still to be saved
        QVERIFY(boxes->seen.empty());
    }

    void aSecondProgramNeverWritesOverTheFirstOnesAutosave() {
        auto first = StartWriter({"2"});
        QVERIFY(first->waitForReadyRead(20000));
        // This program is the second: it works on a list of its own.
        takeoff::ListSession& list = calc->TheList();
        QCOMPARE(list.list().items.size(), size_t(0));
        QVERIFY(list.AutosavePath() != AutosaveFile());
        Kill(*first);
    }

    void anUnreadableAutosaveIsKeptAsideAndTold() {
        QDir().mkpath(DataFolder() + "/tolvara");
        QFile file(AutosaveFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"tolvara-list\", \"items\": [");
        file.close();
        takeoff::ListSession& list = calc->TheList();
        QCOMPARE(list.list().items.size(), size_t(0));
        QCOMPARE(boxes->seen.size(), size_t(1));
        QVERIFY(boxes->seen.front().text.startsWith("上次自动保存的材料清单无法读取"));
        const QStringList aside = QDir(DataFolder() + "/tolvara").entryList({"unreadable-*.tolvara"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(boxes->seen.front().text.contains(aside.front()), qPrintable(boxes->seen.front().text));
    }
};

QTEST_MAIN(AutosaveTest)
#include "autosave_test.moc"
