// The area to paint and what it takes, as an estimator goes about it: sections typed
// into the quick-entry line, a coating system of three coats made the list's default
// in 涂装体系, litres and money per coat in 汇总, and both in the workbook and the PDF;
// the figures 涂装体系 and 材料与单价 refuse.
#include "support/fixture.h"

#include "core/takeoff/coating.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/format.h"
#include "takeoff/frm_coatings.h"
#include "takeoff/frm_list.h"
#include "takeoff/frm_materials.h"
#include "takeoff/list_session.h"
#include "takeoff/quick_entry_line.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <numbers>

using namespace tolvara;
using namespace tolvara::test;

namespace {

struct CoatTyped {
    const char *name, *film, *solids, *loss, *price;
};
// A common anticorrosion system: zinc-rich epoxy primer, micaceous iron oxide, polyurethane.
const CoatTyped kCoats[] = {
    {"环氧富锌底漆", "80", "70", "30", "40"},
    {"环氧云铁中间漆", "100", "80", "25", "30"},
    {"聚氨酯面漆", "60", "60", "25", "50"},
};

QString Cell(const QAbstractItemModel* model, int row, int column) {
    return model->data(model->index(row, column)).toString();
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class CoatingTest : public WindowTest {
    Q_OBJECT

    takeoff::FrmList* window = nullptr;
    takeoff::ListSession& List() { return calc->TheList(); }

    void Enter(const QString& line) {
        auto* entry = Named<takeoff::QuickEntryLine>(window, "TxtQuickEntry");
        entry->setFocus();
        Type(line);
        QTest::keyClick(entry, Qt::Key_Return);
        Settle();
    }

    // Opens the 编辑 menu's dialog of that key with the keyboard and runs script in it
    // while it is shown; false when it never showed.
    template <typename Dialog>
    bool InEditDialog(Qt::Key key, const std::function<void(Dialog*)>& script) {
        bool shown = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->stop();
            shown = true;
            // Without a window manager nothing activates the dialog; the user's click would.
            QApplication::setActiveWindow(dialog);
            script(dialog);
            // A script that failed half-way left it open: close it, not wait for the watchdog.
            if (dialog->isVisible()) dialog->reject();
        });
        poll->start(20);
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        QTest::keyClick(menu, key);
        Settle();
        poll->deleteLater();
        return shown;
    }
    bool InCoatingsDialog(const std::function<void(takeoff::FrmCoatings*)>& script) {
        return InEditDialog<takeoff::FrmCoatings>(Qt::Key_T, script);
    }

    // Types into the focused editor, then Tab on to the next cell.
    static void TypeAndTab(const QString& text) {
        QWidget* editor = Focused();
        Type(text);
        QTest::keyClick(editor, Qt::Key_Tab);
        Settle();
    }

private slots:
    void init() {
        WindowTest::init();
        window = ShowList();
    }

    void threeCoatsAsTheDefaultIntoSummaryWorkbookAndPdf() {
        QVERIFY(window);
        Enter("HN400*200*8*13 6000 2");
        Enter("[20a 5000 4");
        Enter("□100*4 3000 10");
        QCOMPARE(List().list().items.size(), size_t(3));
        const double box = List().list().items[2].surface_per_m * 30;
        const double area = 1.56 * 12 + 0.654 * 20 + box;
        QVERIFY(Named<QLabel>(window, "LblListTotal")
                    ->text()
                    .endsWith("表面积 " + QString::fromStdString(takeoff::FormatKg(area)) + " m²"));

        // 添加体系, its name typed over the one offered; three coats, each typed cell by cell.
        QString cost;
        const bool shown = InCoatingsDialog([&](takeoff::FrmCoatings* dialog) {
            auto* systems = Named<QListWidget>(dialog, "ListCoatings");
            ClickOn(Named<QPushButton>(dialog, "CmdAddCoating"));
            QWidget* name = Focused();
            QVERIFY(name && name != systems);  // editing the new system's name
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            Type("环氧体系");
            QTest::keyClick(name, Qt::Key_Return);
            Settle();
            QCOMPARE(systems->currentItem()->text(), QString("环氧体系"));
            auto* table = Named<QTableWidget>(dialog, "TableCoats");
            for (const CoatTyped& coat : kCoats) {
                ClickOn(Named<QPushButton>(dialog, "CmdAddCoat"));
                // The new coat's name is being edited; Tab passes the cells of fire protection by.
                for (const char* text : {coat.name, coat.film, coat.solids, coat.loss})
                    TypeAndTab(QString::fromUtf8(text));
                QWidget* price = Focused();
                QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(price, coat.price);
                QTest::keyClick(price, Qt::Key_Return);
                Settle();
            }
            QCOMPARE(table->rowCount(), 3);
            QCOMPARE(table->item(1, 2)->text(), QString("100"));
            QCOMPARE(table->item(2, 7)->text(), QString("50"));
            cost = Named<QLabel>(dialog, "LblCoatingCost")->text();
            // The first system is offered as the default; the arrow keys on the closed list
            // take it away and give it back.
            auto* fallback = Named<QComboBox>(dialog, "ComboDefaultCoating");
            QCOMPARE(fallback->currentText(), QString("环氧体系"));
            ClickOn(fallback);
            if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(fallback, Qt::Key_Up);
            QCOMPARE(fallback->currentText(), QString("（无）"));
            QTest::keyClick(fallback, Qt::Key_Down);
            QCOMPARE(fallback->currentText(), QString("环氧体系"));
            ClickOn(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
        QVERIFY(shown);
        QVERIFY(boxes->seen.empty());
        // Per m² with the losses: 1.3 / 8.75 × 40 + 1.25 / 8 × 30 + 1.25 / 10 × 50 = 16.88 元.
        QCOMPARE(cost, QString("每平方米 ¥ 16.88（含损耗）"));
        const takeoff::List& list = List().list();
        QCOMPARE(list.coatings.size(), size_t(1));
        QCOMPARE(list.coatings[0].coats.size(), size_t(3));
        QCOMPARE(list.default_coating, std::string("环氧体系"));
        QCOMPARE(List().UndoSteps(), 4);  // three rows and the systems, each one step

        // The rows take the default, shown set apart; the totals line adds its money.
        const QAbstractItemModel* rows = Named<QTableView>(window, "GridList")->model();
        const int coating = takeoff::ItemColumnIndex("coating");
        QCOMPARE(Cell(rows, 0, coating), QString("环氧体系"));
        QVERIFY(rows->data(rows->index(0, coating), Qt::FontRole).value<QFont>().italic());
        QVERIFY(Named<QLabel>(window, "LblListTotal")->text().contains("，涂装 ¥ "));

        // 汇总, reached by a click on its tab: litres and money per coat.
        auto* tabs = Named<QTabWidget>(window, "Tabs");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        Settle();
        auto* grid = Named<QTableView>(window, "GridCoatings");
        QVERIFY(grid->isVisible());
        const QAbstractItemModel* coats = grid->model();
        QCOMPARE(coats->rowCount(), 3);
        const double rates[] = {8.75, 8, 10}, losses[] = {1.3, 1.25, 1.25}, prices[] = {40, 30, 50};
        double money = 0;
        for (int c = 0; c < 3; ++c) {
            const double litres = area / rates[c] * losses[c];
            money += litres * prices[c];
            QCOMPARE(Cell(coats, c, 0), QString("环氧体系"));
            QCOMPARE(Cell(coats, c, 1), QString::fromUtf8(kCoats[c].name));
            QCOMPARE(Cell(coats, c, 2), QString::fromStdString(takeoff::FormatKg(area)));
            QCOMPARE(Cell(coats, c, 4), QString::fromStdString(takeoff::FormatKg(litres)));
            QCOMPARE(Cell(coats, c, 5), QString());  // no kilograms of paint
            QCOMPARE(Cell(coats, c, 6), QString::fromStdString(takeoff::FormatYuan(litres * prices[c])));
        }
        QVERIFY(Named<QLabel>(window, "LblListTotal")
                    ->text()
                    .endsWith("，涂装 ¥ " + QString::fromStdString(takeoff::FormatYuan(money))));

        // The box is not painted: picked in its cell, the area and the money follow.
        auto* rowsView = Named<QTableView>(window, "GridList");
        // Without a window manager nothing gives the window back its activation once the
        // dialog is gone; the user's click would.
        QApplication::setActiveWindow(window);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        Settle();
        rowsView->setFocus();
        rowsView->setCurrentIndex(rows->index(2, coating));
        QTest::keyClick(rowsView, Qt::Key_F2);
        Settle();
        auto* editor = qobject_cast<QComboBox*>(Focused());
        QVERIFY(editor);
        QCOMPARE(editor->currentText(), QString::fromStdString(std::string(takeoff::kByDefault)));
        QTest::keyClick(editor, Qt::Key_Down);  // the next entry: 不涂装
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        QCOMPARE(List().list().items[2].coating, takeoff::kNotPainted);
        QCOMPARE(Cell(rows, 2, coating), QString("不涂装"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        Settle();
        QCOMPARE(Cell(coats, 0, 2), QString::fromStdString(takeoff::FormatKg(area - box)));
        List().Undo();
        Settle();
        QCOMPARE(Cell(coats, 0, 2), QString::fromStdString(takeoff::FormatKg(area)));

        // The workbook's 汇总 and the PDF carry the coats, their litres and their money.
        const QString folder = DataFolder() + "/coated";
        QDir().mkpath(folder);
        QVERIFY(window->Export(exports::Format::kXlsx, folder + "/清单.xlsx"));
        const QString sheet = Run("unzip", {"-p", folder + "/清单.xlsx", "xl/worksheets/sheet2.xml"});
        for (const CoatTyped& coat : kCoats) QVERIFY2(sheet.contains(QString::fromUtf8(coat.name)), coat.name);
        QVERIFY(sheet.contains("<f>SUM(G"));
        QVERIFY(sheet.contains(QString::number(area / 8.75 * 1.3, 'g', 6).left(6)));
        QVERIFY(window->Export(exports::Format::kPdf, folder + "/清单.pdf"));
        QVERIFY(boxes->seen.empty());
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = Run("pdftotext", {"-layout", folder + "/清单.pdf", "-"});
        for (const CoatTyped& coat : kCoats) QVERIFY2(text.contains(QString::fromUtf8(coat.name)), coat.name);
        QVERIFY2(text.contains("涂装合计 ¥ " + QString::fromStdString(takeoff::FormatYuan(money))), qPrintable(text));
        QVERIFY(text.contains(QString::fromStdString(takeoff::FormatKg(area / 8.75 * 1.3))));
    }

    // A system renamed or moved stays on the rows that take it, one undo step back; a
    // system rows take cannot go.
    void systemsRenamedOrMovedStayOnTheirRows() {
        QVERIFY(window);
        Enter("[20a 5000 4");
        Enter("-10*200 1000 1");
        const takeoff::Coat primer{"底漆", takeoff::CoatKind::kPaint, 80, 70, 0, 0, 30, 40};
        QVERIFY(!List().SetCoatings({{"甲", {primer}}, {"乙", {primer}}}, "甲", {}));
        const int coating = takeoff::ItemColumnIndex("coating");
        QVERIFY(!List().Edit(1, coating, "乙"));
        const QAbstractItemModel* rows = Named<QTableView>(window, "GridList")->model();
        QCOMPARE(Cell(rows, 1, coating), QString("乙"));
        QVERIFY(!List().SetCoatings({{"丙", {primer}}, {"甲", {primer}}}, "甲", {{"乙", "丙"}}));
        QCOMPARE(List().list().items[1].coating, 0);
        QCOMPARE(Cell(rows, 1, coating), QString("丙"));
        QCOMPARE(Cell(rows, 0, coating), QString("甲"));
        const auto refused = List().SetCoatings({{"甲", {primer}}}, "甲", {});
        QVERIFY(refused);
        QCOMPARE(*refused, std::string("涂装体系“丙”仍被清单中的构件使用，不能删除"));
        List().Undo();
        QCOMPARE(List().list().coatings[1].name, std::string("乙"));
        QCOMPARE(Cell(rows, 1, coating), QString("乙"));
    }

    // The line under the coats speaks of the system by the name just typed.
    void aRenamedSystemIsNamedAtOnce() {
        QVERIFY(window);
        QString line;
        const bool shown = InCoatingsDialog([&](takeoff::FrmCoatings* dialog) {
            ClickOn(Named<QPushButton>(dialog, "CmdAddCoating"));
            Type("环氧");
            QTest::keyClick(Focused(), Qt::Key_Return);
            Settle();
            line = Named<QLabel>(dialog, "LblCoatingCost")->text();
            ClickOn(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
        });
        QVERIFY(shown);
        QCOMPARE(line, QString("涂装体系“环氧”没有涂层"));
    }

    // Nothing the dialog refuses reaches the list: a coat without its film.
    void aSystemWithABadCoatIsRefused() {
        QVERIFY(window);
        const bool shown = InCoatingsDialog([&](takeoff::FrmCoatings* dialog) {
            ClickOn(Named<QPushButton>(dialog, "CmdAddCoating"));
            QTest::keyClick(Focused(), Qt::Key_Return);  // the name offered
            Settle();
            ClickOn(Named<QPushButton>(dialog, "CmdAddCoat"));
            TypeAndTab("底漆");
            QTest::keyClick(Focused(), Qt::Key_Return);  // the film left empty
            Settle();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ClickOn(buttons->button(QDialogButtonBox::Ok));
            QCOMPARE(boxes->seen.size(), size_t(1));
            QCOMPARE(boxes->seen.front().title, QString("涂装体系"));
            QCOMPARE(boxes->seen.front().text, QString("涂装体系“涂装体系 1”第 1 层：干膜厚度不是数字"));
            QVERIFY(dialog->isVisible());
            ClickOn(buttons->button(QDialogButtonBox::Cancel));
        });
        QVERIFY(shown);
        QVERIFY(List().list().coatings.empty());
        QCOMPARE(List().UndoSteps(), 0);
    }

    // A figure out of its range is refused as it is typed, in the line under the coats,
    // and again by OK: a film of 5e-324 µm was once taken, and its spreading rate was
    // infinite in the workbook and the PDF.
    void aCoatsFigureOutOfItsRangeIsRefused() {
        QVERIFY(window);
        const struct {
            bool fire;
            const char *first, *second;  // film and solids, or thickness and density
            const char* problem;
        } cases[] = {
            {false, "5e-324", "70", "干膜厚度不能小于 1 µm"},
            {false, "0.5", "70", "干膜厚度不能小于 1 µm"},
            {false, "20000", "70", "干膜厚度不能大于 10,000 µm"},
            {false, "80", "0.5", "体积固体分不能小于 1%"},
            {true, "0.0001", "500", "防火涂层厚度不能小于 0.001 mm"},
            {true, "20", "0.5", "密度不能小于 1 kg/m³"},
        };
        for (const auto& c : cases) {
            // Without a window manager nothing gives the window back its activation once a
            // dialog is gone; the user's click would.
            QApplication::setActiveWindow(window);
            const QString message = QStringLiteral("涂装体系“涂装体系 1”第 1 层：") + c.problem;
            const bool shown = InCoatingsDialog([&](takeoff::FrmCoatings* dialog) {
                ClickOn(Named<QPushButton>(dialog, "CmdAddCoating"));
                QTest::keyClick(Focused(), Qt::Key_Return);  // the name offered
                Settle();
                ClickOn(Named<QPushButton>(dialog, c.fire ? "CmdAddFireCoat" : "CmdAddCoat"));
                for (const char* text : {"底漆", c.first, c.second}) TypeAndTab(QString::fromUtf8(text));
                QCOMPARE(Named<QLabel>(dialog, "LblCoatingCost")->text(), message);
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                ClickOn(buttons->button(QDialogButtonBox::Ok));
                ExpectOneBox(*boxes, message, "涂装体系", QMessageBox::Warning, QMessageBox::Ok);
                QVERIFY(dialog->isVisible());
                ClickOn(buttons->button(QDialogButtonBox::Cancel));
            });
            QVERIFY2(shown, c.problem);
            QVERIFY(List().list().coatings.empty());
        }
        QCOMPARE(List().UndoSteps(), 0);
    }

    // A material's density out of its range is refused by 材料与单价's OK.
    void aMaterialsDensityOutOfItsRangeIsRefused() {
        QVERIFY(window);
        const auto before = List().list().materials;
        for (const char* density : {"1e-300", "0.0005", "101"}) {
            QApplication::setActiveWindow(window);
            const bool shown = InEditDialog<takeoff::FrmMaterials>(Qt::Key_M, [&](takeoff::FrmMaterials* dialog) {
                auto* table = Named<QTableWidget>(dialog, "TableMaterials");
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                  table->visualItemRect(table->item(0, 1)).center());
                QTest::keyClick(table, Qt::Key_F2);
                QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
                Type(density);
                QTest::keyClick(Focused(), Qt::Key_Return);
                Settle();
                QCOMPARE(table->item(0, 1)->text(), QString(density));
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                ClickOn(buttons->button(QDialogButtonBox::Ok));
                const QString problem = QString(density) == "101" ? "密度不能大于 100 g/cm³" : "密度不能小于 0.001 g/cm³";
                ExpectOneBox(*boxes, "第 1 行：" + problem, "材料与单价", QMessageBox::Warning, QMessageBox::Ok);
                QVERIFY(dialog->isVisible());
                ClickOn(buttons->button(QDialogButtonBox::Cancel));
            });
            QVERIFY2(shown, density);
        }
        QVERIFY(List().list().materials == before);
        QCOMPARE(List().UndoSteps(), 0);
    }
};

QTEST_MAIN(CoatingTest)
#include "coating_test.moc"
