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

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

class CompositorKeysTest : public QObject {
    Q_OBJECT
    CompositorKeyboard* keyboard = nullptr;
    std::unique_ptr<takeoff::ListOwner> lists;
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
        InitApplication();
        keyboard = RealKeyboard();
        if (!keyboard) QSKIP("no X display feeding the compositor (TOLVARA_COMPOSITOR_X_DISPLAY), or no xdotool");
    }
    void init() {
        boxes = std::make_unique<BoxWatcher>();
        lists = std::make_unique<takeoff::ListOwner>();
        calc = StartCalculator(*lists);
        // The keys go to the window that has the compositor's keyboard focus.
        QTRY_COMPARE(QApplication::activeWindow(), calc.get());
    }
    void cleanup() {
        calc.reset();
        lists.reset();
        boxes.reset();
        Settle();
    }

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
            // The popup is open before the arrow: one that came earlier would pick
            // from the closed list, which is not the road under test.
            QVERIFY(keyboard->OpenPopup(list));
            QVERIFY2(keyboard->Press({"Down", "Return"}), "the compositor passed on no Enter");
            QVERIFY2(boxes->seen.empty(), qPrintable("after the pick in " + lists[i] + ": " + Boxes()));
            QVERIFY2(list->findText(list->currentText()) >= 0, qPrintable(list->currentText()));
            QWidget* next = i + 1 < lists.size() ? calc->findChild<QWidget*>(lists[i + 1]) : calc->TxtLong;
            QCOMPARE(Focused(), next);
        }
        QVERIFY(!Caption(calc->LblDWeight).isEmpty());

        QVERIFY(keyboard->TypeAndEnter("6000"));
        QVERIFY2(boxes->seen.empty(), qPrintable(Boxes()));
        QCOMPARE(Focused(), calc->TxtNum);
    }
};

QTEST_MAIN(CompositorKeysTest)
#include "compositor_keys_test.moc"
