// Keyboard picks from the lists with real keys through a Wayland compositor.
//
// QTest's keys are handed to a widget directly, so they cannot show how the
// compositor's keys are routed: under Wayland the keyboard stays with the main
// window while a list's popup is open, and the Enter that picks reaches Qt as a
// key of the main window. Here xdotool presses the keys on the X display that
// weston's X11 backend reads, and weston passes them on as wl_keyboard events.
//
// Runs only on the wayland platform with TOLVARA_COMPOSITOR_X_DISPLAY naming that
// X display, its input focus on weston's window (scripts/lib.sh: run_under_weston).
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {
// The keys of a user at the compositor's keyboard.
class Keyboard : public QObject {
public:
    Keyboard(QString tool, QString display) : tool_(std::move(tool)), display_(std::move(display)) {
        qApp->installEventFilter(this);
    }

    // Presses the keys (xdotool's names) one after the other, as a user does, and
    // returns once the release of the last one, an Enter, has been handled.
    void Press(const QStringList& keys) { Run(QStringList{"key", "--delay", "60"} + keys); }
    // Types the text and presses Enter.
    void TypeAndEnter(const QString& text) {
        Run({"type", "--delay", "60", text});
        Press({"Return"});
    }

private:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Counted where the window system delivers it, before any handler runs.
        if (e->type() == QEvent::KeyRelease && o->isWindowType()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return && !k->isAutoRepeat()) ++enterReleases_;
        }
        return false;
    }

    void Run(const QStringList& arguments) {
        const int before = enterReleases_;
        const bool endsWithEnter = arguments.last() == "Return";
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        xdotool.setProcessEnvironment(env);
        xdotool.start(tool_, arguments);
        // The program goes on handling events meanwhile, as it does for a user.
        QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 20000);
        QCOMPARE(xdotool.exitCode(), 0);
        if (endsWithEnter) QTRY_VERIFY2(enterReleases_ > before, "the compositor passed on no Enter");
        Settle();
    }

    QString tool_, display_;
    int enterReleases_ = 0;
};
}  // namespace

class CompositorKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<FrmTools> calc;
    std::unique_ptr<BoxWatcher> boxes;

    QString Boxes() const {
        QStringList texts;
        for (const Box& b : boxes->seen) texts << b.title + ": " + b.text;
        return texts.join("; ");
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != "wayland") QSKIP("runs on the wayland platform only");
        const QString display = qEnvironmentVariable("TOLVARA_COMPOSITOR_X_DISPLAY");
        if (display.isEmpty()) QSKIP("TOLVARA_COMPOSITOR_X_DISPLAY names no X display feeding the compositor");
        const QString tool = QStandardPaths::findExecutable("xdotool");
        if (tool.isEmpty()) QSKIP("xdotool is not installed");
        InitApplication();
        keyboard = std::make_unique<Keyboard>(tool, display);
    }
    void init() {
        boxes = std::make_unique<BoxWatcher>();
        calc = StartCalculator();
        // The keys go to the window that has the compositor's keyboard focus.
        QTRY_COMPARE(QApplication::activeWindow(), calc.get());
    }
    void cleanup() {
        calc.reset();
        boxes.reset();
        Settle();
    }
    void cleanupTestCase() { keyboard.reset(); }

    // Each list in turn gets Alt+Down, Down, Enter: the pick takes effect, the
    // focus moves on, and no box comes from the Enter's release. Then a length
    // typed with Enter still acts in its field.
    void keyboardPickShowsNoBox_data() {
        QTest::addColumn<QStringList>("lists");
        QTest::newRow("equal-leg model, then size") << QStringList{"ComboDJG", "ComboDJGthick"};
        QTest::newRow("unequal-leg model, then size") << QStringList{"ComboBJG", "ComboBJGthick"};
        QTest::newRow("channel type, then number") << QStringList{"ComboCaoGLX", "ComboCaoG"};
        QTest::newRow("round bar") << QStringList{"ComboYG"};
    }
    void keyboardPickShowsNoBox() {
        QFETCH(QStringList, lists);
        auto* first = calc->findChild<QComboBox*>(lists.first());
        QVERIFY(first);
        first->setFocus(Qt::OtherFocusReason);
        Settle();
        for (qsizetype i = 0; i < lists.size(); ++i) {
            auto* list = calc->findChild<QComboBox*>(lists[i]);
            QVERIFY(list);
            QCOMPARE(Focused(), list);
            keyboard->Press({"alt+Down", "Down", "Return"});
            if (QTest::currentTestFailed()) return;
            QVERIFY2(boxes->seen.empty(), qPrintable("after the pick in " + lists[i] + ": " + Boxes()));
            QVERIFY2(list->findText(list->currentText()) >= 0, qPrintable(list->currentText()));
            QWidget* next = i + 1 < lists.size() ? calc->findChild<QWidget*>(lists[i + 1]) : calc->TxtLong;
            QCOMPARE(Focused(), next);
        }
        QVERIFY(!Caption(calc->LblDWeight).isEmpty());

        keyboard->TypeAndEnter("6000");
        if (QTest::currentTestFailed()) return;
        QVERIFY2(boxes->seen.empty(), qPrintable(Boxes()));
        QCOMPARE(Focused(), calc->TxtNum);
    }
};

QTEST_MAIN(CompositorKeysTest)
#include "compositor_keys_test.moc"
