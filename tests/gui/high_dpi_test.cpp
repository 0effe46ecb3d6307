// Both windows at the scale factor given by QT_SCALE_FACTOR (ctest runs this at
// 1, 1.5 and 2): the scale really applies, the window can be reached on the
// screen, every named control lies inside its window and no two input controls
// overlap.
#include "support/fixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {

double EnvironmentScale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// The controls the window names itself; Qt's own parts are named qt_*.
QList<QWidget*> NamedControls(QWidget* window) {
    QList<QWidget*> named;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_") && w->window() == window) named << w;
    }
    return named;
}

QRect InWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

}  // namespace

class HighDpiTest : public WindowTest {
    Q_OBJECT

    // The window of the scene, driven there as the user would.
    QWidget* Scene(const QString& scene) {
        if (scene == "calculator") return calc.get();
        if (scene == "calculator, plate") {
            EnterEach({"6", "1500", "6000", "2"});
            return calc.get();
        }
        if (scene == "worksheet") return OpenWorksheet(*calc);
        return WorksheetAnalysedWithWelds(*calc);
    }

private slots:
    void layout_data() {
        QTest::addColumn<QString>("scene");
        for (const char* scene : {"calculator", "calculator, plate", "worksheet", "worksheet, analysis with welds"})
            QTest::newRow(scene) << QString(scene);
    }
    void layout() {
        QFETCH(QString, scene);
        QWidget* window = Scene(scene);
        QVERIFY(window);
        QVERIFY(boxes->seen.empty());
        if (auto* sheet = qobject_cast<FrmHsteel*>(window); sheet && scene.contains("analysis"))
            QVERIFY(!sheet->Label3->Caption().empty());
        QCOMPARE(window->devicePixelRatio(), EnvironmentScale());

        // The title bar stays on the screen, however large the window is there.
        // Under Wayland the compositor places the windows, and no client learns where.
        const QRect screen = window->screen()->availableGeometry();
        if (!QGuiApplication::platformName().startsWith("wayland")) {
            QVERIFY2(screen.contains(window->frameGeometry().topLeft()),
                     qPrintable(QString("window at %1,%2 on a screen of %3×%4")
                                    .arg(window->x()).arg(window->y()).arg(screen.width()).arg(screen.height())));
        }

        const QList<QWidget*> named = NamedControls(window);
        QVERIFY(named.size() > 10);
        QList<QWidget*> inputs;
        for (QWidget* w : named) {
            QVERIFY2(window->rect().contains(InWindow(w)), qPrintable(w->objectName() + " leaves the window"));
            if (IsInput(w)) inputs << w;
        }
        for (int i = 0; i < inputs.size(); ++i) {
            for (int j = i + 1; j < inputs.size(); ++j) {
                QVERIFY2(!InWindow(inputs[i]).intersects(InWindow(inputs[j])),
                         qPrintable(inputs[i]->objectName() + " overlaps " + inputs[j]->objectName()));
            }
        }
    }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
