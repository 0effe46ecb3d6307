// 下料优化 as a user takes it: a list of three sections typed in, Ctrl+K, 计算, the
// bars drawn, the plan to Excel and PDF, and `tolvara cut` on the saved list giving
// the same plan.
#include "support/fixture.h"

#include "core/cutting/dxf.h"
#include "core/cutting/plan_columns.h"
#include "core/cutting/writers.h"
#include "core/messages.h"
#include "core/takeoff/list_file.h"
#include "takeoff/frm_cutting.h"
#include "takeoff/frm_list.h"
#include "takeoff/list_session.h"
#include "text/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace tolvara;
using namespace tolvara::test;

namespace {

// What a plan buys and how, group by group, for comparing two plans.
QStringList Bought(const QJsonObject& plan) {
    QStringList out;
    for (const QJsonValue g : plan["groups"].toArray()) {
        const QJsonObject group = g.toObject();
        out << QString("%1 %2 %3: %4 mm, optimal %5")
                   .arg(group["kind"].toString(), group["size"].toString(), group["material"].toString())
                   .arg(group["stock_length_mm"].toDouble())
                   .arg(group["optimal"].toBool());
    }
    for (const QJsonValue g : plan["plate_groups"].toArray()) {
        const QJsonObject group = g.toObject();
        out << QString("%1 %2 %3: %4 m², optimal %5")
                   .arg(group["kind"].toString())
                   .arg(group["thickness_mm"].toDouble())
                   .arg(group["material"].toString())
                   .arg(group["sheet_area_m2"].toDouble())
                   .arg(group["optimal"].toBool());
    }
    return out;
}

// The name a file dialog offers, read once it opens; the dialog then cancelled.
// `tolvara cut` on the saved list buys what the window's plan buys.
void BoughtAsOnTheCommandLine(const QString& file, const cutting::Plan& plan) {
    QProcess cut;
    cut.start(QCoreApplication::applicationDirPath() + "/tolvara", {"cut", file, "--json"});
    QVERIFY(cut.waitForFinished(60000));
    QCOMPARE(cut.exitCode(), 0);
    const QJsonObject fromCommandLine = QJsonDocument::fromJson(cut.readAllStandardOutput()).object();
    const QJsonObject fromWindow = QJsonDocument::fromJson(QByteArray::fromStdString(cutting::PlanJson(plan))).object();
    QCOMPARE(Bought(fromCommandLine), Bought(fromWindow));
}

void ReadOfferedName(QString* offered) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        *offered = name ? name->text() : QString();
        dialog->reject();
    });
    poll->start();
}

}  // namespace

class CuttingTest : public WindowTest {
    Q_OBJECT

private slots:
    void fromTheListToThePlanAndTheCommandLine() {
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        // Four 5800s fit two bars of 12 m; eight 2997s fill two bars with the kerf of 3;
        // a plate is nested on a sheet.
        EnterLines(line, {"HN400*200*8*13 5800 4", "[20a 2997 8", "-10*1500 300 4"});
        QCOMPARE(calc->TheList().list().items.size(), size_t(3));

        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        // Only 12 m bars: the stock table of every section, typed over.
        auto* stock = Named<QTableWidget>(window, "TableStock");
        QCOMPARE(stock->rowCount(), 3);  // 6000, 9000, 12000 by default
        while (stock->rowCount() > 1) stock->removeRow(0);
        QCOMPARE(stock->item(0, 0)->text(), QString("12000"));

        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::mouseClick(Named<QPushButton>(window, "CmdCompute"), Qt::LeftButton);
        QVERIFY(planned.wait(60000));
        QVERIFY(boxes->seen.empty());
        const cutting::Plan& plan = *window->plan();
        QCOMPARE(plan.groups.size(), size_t(2));
        for (const cutting::GroupPlan& g : plan.groups) {
            QVERIFY2(g.optimal, g.size.c_str());
            QCOMPARE(g.bars_bought, std::int64_t(2));
        }
        // The plate is nested on a sheet, bought in the same purchase order.
        QCOMPARE(plan.not_cut.size(), size_t(0));
        QCOMPARE(plan.plate_groups.size(), size_t(1));
        QVERIFY2(Named<QLabel>(window, "LblPlanTotal")->text().contains("买入 4 根、板材 1 张"),
                 qPrintable(Named<QLabel>(window, "LblPlanTotal")->text()));
        // Three lines of one grade, its 小计 and the 合计, figures right-aligned, the sums bold.
        auto* purchase = Named<QTableWidget>(window, "TablePurchase");
        QCOMPARE(purchase->rowCount(), 5);
        QCOMPARE(purchase->item(3, 0)->text(), QString("小计"));
        QCOMPARE(purchase->item(4, 0)->text(), QString("合计"));
        QVERIFY(purchase->item(4, 0)->font().bold() && !purchase->item(0, 0)->font().bold());
        const int kg = static_cast<int>(std::find_if(cutting::kPurchaseColumns.begin(), cutting::kPurchaseColumns.end(),
                                                     [](const auto& c) { return c.key == "kg"; }) -
                                        cutting::kPurchaseColumns.begin());
        QCOMPARE(purchase->item(4, kg)->text(), purchase->item(3, kg)->text());
        QVERIFY(purchase->item(0, kg)->textAlignment() & Qt::AlignRight);
        // The settings are the list's now, one undo step.
        QVERIFY(calc->TheList().list().cutting);
        QCOMPARE(calc->TheList().list().cutting->stock.size(), size_t(1));

        const QString folder = DataFolder() + "/cut";
        QDir().mkpath(folder);
        QVERIFY(window->Export(exports::Format::kXlsx, folder + "/plan.xlsx"));
        QVERIFY(window->Export(exports::Format::kPdf, folder + "/plan.pdf"));
        QFile pdf(folder + "/plan.pdf");
        QVERIFY(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-");
        QVERIFY(QFile(folder + "/plan.xlsx").size() > 0);

        // The saved list planned on the command line: the same bars bought.
        QVERIFY(list->SaveAs(folder + "/list.tolvara"));
        QFile saved(folder + "/list.tolvara");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const takeoff::ReadResult back = takeoff::ReadList(saved.readAll().toStdString(), "list.tolvara");
        QVERIFY2(back.list, back.error.c_str());
        QVERIFY(back.list->cutting == calc->TheList().list().cutting);
        BoughtAsOnTheCommandLine(folder + "/list.tolvara", plan);
        window->close();
    }

    // A list with base plates, stiffeners and a welded H: Ctrl+K, 计算, the sheets drawn
    // with their parts, one purchase order of bars and sheets, the workbook, the PDF and
    // the DXF files, and `tolvara cut` on the saved list giving the same sheets.
    void platesAreNestedOnSheetsAndBoughtWithTheBars() {
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        EnterLines(line, {"PL20*400*400 8", "-10*100 200 40", "BH400*200*8*12 6000 2", "L50*4 3000 4"});
        QCOMPARE(calc->TheList().list().items.size(), size_t(4));
        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        // The plates' settings: one sheet size, 2000 × 8000, for every plate.
        auto* tabs = Named<QTabWidget>(window, "SettingsTabs");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QTest::mouseClick(Named<QPushButton>(window, "CmdAddSheet"), Qt::LeftButton);
        auto* sheets = Named<QTableWidget>(window, "TableSheets");
        QCOMPARE(sheets->rowCount(), 1);
        sheets->setItem(0, 0, new QTableWidgetItem("2000"));
        sheets->setItem(0, 1, new QTableWidgetItem("8000"));

        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::mouseClick(Named<QPushButton>(window, "CmdCompute"), Qt::LeftButton);
        QVERIFY(planned.wait(60000));
        QVERIFY(boxes->seen.empty());
        const cutting::Plan& plan = *window->plan();
        // 20, 12 (the flanges), 10 and 8 (the web) mm.
        QCOMPARE(plan.plate_groups.size(), size_t(4));
        for (const cutting::PlateGroupPlan& g : plan.plate_groups) {
            QVERIFY2(g.error.empty(), g.error.c_str());
            QVERIFY(!g.sheets.empty());
            for (const cutting::SheetLayout& s : g.sheets) QCOMPARE(s.width, cutting::Length(20000));
        }
        QCOMPARE(plan.groups.size(), size_t(1));
        // The drawing holds the sheets; the purchase order bars and sheets.
        QVERIFY(Named<QWidget>(window, "ViewPlan")->minimumHeight() > 4 * 200);
        auto* purchase = Named<QTableWidget>(window, "TablePurchase");
        QStringList units;
        for (int r = 0; r < purchase->rowCount(); ++r) units << purchase->item(r, 5)->text();
        QVERIFY2(units.contains("根") && units.contains("张"), qPrintable(units.join(",")));

        const QString folder = DataFolder() + "/plates";
        QDir().mkpath(folder);
        QVERIFY(window->Export(exports::Format::kXlsx, folder + "/plan.xlsx"));
        QVERIFY(window->Export(exports::Format::kPdf, folder + "/plan.pdf"));
        // Into a folder that holds an earlier export, of another grade for the 20 mm
        // plates, and a file of the user's: the earlier plan's files give way, and the
        // status says what was written and removed.
        cutting::Plan earlier = plan;
        earlier.plate_groups[0].material = "Q345B";
        QCOMPARE(cutting::WriteSheetDxfs(earlier, text::ToUtf8(folder + "/dxf")), std::nullopt);
        QFile user(folder + "/dxf/说明.txt");
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.close();
        QVERIFY(window->ExportDxf(folder + "/dxf"));
        std::size_t layouts = 0;
        for (const cutting::PlateGroupPlan& g : plan.plate_groups) layouts += g.sheets.size();
        QCOMPARE(QDir(folder + "/dxf").entryList({"*.dxf"}, QDir::Files).size(), qsizetype(layouts));
        QVERIFY(QFile::exists(folder + "/dxf/说明.txt"));
        QCOMPARE(window->statusBar()->currentMessage(), QString("已导出 %1 个 DXF 文件到 %2，删除上次导出的 %3 个")
                                                            .arg(layouts)
                                                            .arg(folder + "/dxf")
                                                            .arg(plan.plate_groups[0].sheets.size()));
        QProcess unzip;
        unzip.start("unzip", {"-p", folder + "/plan.xlsx", "xl/workbook.xml"});
        QVERIFY(unzip.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains("板材排版"));

        QVERIFY(list->SaveAs(folder + "/list.tolvara"));
        BoughtAsOnTheCommandLine(folder + "/list.tolvara", plan);
        window->close();
    }

    // Checkered plate of a mill size and a plate as wide as a mill sheet, on the default
    // sizes: the checkered plates are bought as whole sheets and the window draws them so
    // (整张, no margin), the other runs the full width of its sheet.
    void plateAsLargeAsASheetIsDrawnAsTheWholeSheet() {
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        EnterLines(line, {"花纹板4.5*1500*3000 2", "-10*1500 2000 2"});
        QCOMPARE(calc->TheList().list().items.size(), size_t(2));
        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::mouseClick(Named<QPushButton>(window, "CmdCompute"), Qt::LeftButton);
        QVERIFY(planned.wait(60000));
        QVERIFY(boxes->seen.empty());
        const cutting::Plan& plan = *window->plan();
        QCOMPARE(plan.not_cut.size(), size_t(0));
        QCOMPARE(plan.plate_groups.size(), size_t(2));
        for (const cutting::PlateGroupPlan& g : plan.plate_groups) {
            QVERIFY2(g.error.empty(), g.error.c_str());
            QCOMPARE(g.sheets.size(), size_t(1));
            const cutting::SheetLayout& s = g.sheets[0];
            QCOMPARE(cutting::WholeSheet(g, s), g.kind == "花纹钢板");
            for (const cutting::Placement& p : s.parts) QCOMPARE(p.y, cutting::Length(0));
        }
        // What the window draws, read back as text from a PDF of it.
        QWidget* view = Named<QWidget>(window, "ViewPlan");
        const QString folder = DataFolder() + "/whole";
        QDir().mkpath(folder);
        {
            QPdfWriter pdf(folder + "/view.pdf");
            pdf.setResolution(72);
            pdf.setPageMargins({});
            pdf.setPageSize(QPageSize(QSizeF(view->size()), QPageSize::Point));
            QPainter painter(&pdf);
            view->render(&painter);
        }
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        QProcess text;
        text.start("pdftotext", {folder + "/view.pdf", "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString drawn = QString::fromUtf8(text.readAllStandardOutput()).remove(' ').remove('\n');
        QVERIFY2(drawn.contains("1,500×3,000mm×2张（整张，不切）"), qPrintable(drawn));
        QVERIFY2(drawn.contains("整张1,500×3,000（1）"), qPrintable(drawn));
        QVERIFY2(!drawn.contains("整张1,500×2,000"), qPrintable(drawn));
        window->close();
    }

    // Where the solver's library aborts (every child made to, as CBC's assertions
    // did on these two rows), the window keeps the program and the best plan so far,
    // and says which step was left out.
    void aSolverThatAbortsCostsAStepNotTheProgram() {
#if defined(__SANITIZE_THREAD__)
        QSKIP("no child process under ThreadSanitizer: the solver runs in its own thread");
#endif
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        EnterLines(line, {"-8*1500 1890 1", "-8*400 6000 20"});
        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        Named<QLineEdit>(window, "TxtTimeLimit")->setText("3");
        qputenv("TOLVARA_SOLVER_FAULT", "1");
        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::mouseClick(Named<QPushButton>(window, "CmdCompute"), Qt::LeftButton);
        const bool done = planned.wait(60000);
        qunsetenv("TOLVARA_SOLVER_FAULT");
        QVERIFY(done);
        QVERIFY(boxes->seen.empty());
        const cutting::Plan& plan = *window->plan();
        QCOMPARE(plan.plate_groups.size(), size_t(1));
        QVERIFY(plan.plate_groups[0].error.empty());
        QCOMPARE(window->statusBar()->currentMessage(), QString("求解器意外终止，已跳过这一步：钢板 -8 碳钢（第 1、2 项）：SIGABRT"));
        window->close();
    }

    // The new user's take-off: L50*4 from the calculator and typed in the list is one
    // group (3 × 3500 + 3 × 2400 on 6 m bars: 3 bars); a row of 2.5 pieces is named
    // where the totals are read; an edit after 计算 makes the plan stale, and its
    // export is refused until 计算 runs again.
    void aPlanFollowsTheListAndNamesWhatItLeavesOut() {
        ClickOn(calc->OptDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        PickByMouse(calc->ComboDJGthick, "50*4");
        EnterEach({"3500", "3"});
        PressIn(Focused(), Qt::Key_F9);
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        EnterLines(line, {"L50*4 2400 3", "[20a 2000 2.5"});
        QCOMPARE(calc->TheList().list().items.size(), size_t(3));
        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        auto* stock = Named<QTableWidget>(window, "TableStock");
        while (stock->rowCount() > 1) stock->removeRow(1);
        QCOMPARE(stock->item(0, 0)->text(), QString("6000"));

        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::mouseClick(Named<QPushButton>(window, "CmdCompute"), Qt::LeftButton);
        QVERIFY(planned.wait(60000));
        const cutting::Plan& plan = *window->plan();
        QCOMPARE(plan.groups.size(), size_t(1));
        QCOMPARE(plan.groups[0].bars_bought, std::int64_t(3));
        QVERIFY(plan.groups[0].optimal);
        auto* total = Named<QLabel>(window, "LblPlanTotal");
        QVERIFY2(total->text().contains("未下料 1 项：第 3 项 热轧槽钢 [20a（件数 2.5 不是整数）"),
                 qPrintable(total->text()));
        auto* stale = Named<QLabel>(window, "LblStale");
        QVERIFY(!stale->isVisible() && !window->Stale());

        // An edit in the list: the plan is out of date, and nothing is exported from it.
        QVERIFY(!calc->TheList().Edit(0, takeoff::ItemColumnIndex("pieces"), "4"));
        Settle();
        QVERIFY(window->Stale());
        QVERIFY(stale->isVisible());
        const QString folder = DataFolder() + "/stale";
        QDir().mkpath(folder);
        boxes->Clear();
        QVERIFY(!window->Export(exports::Format::kCsv, folder + "/plan.csv"));
        ExpectOneBox(*boxes, QString::fromUtf8(messages::kPlanStale.text.data(), messages::kPlanStale.text.size()),
                     "下料优化", QMessageBox::Warning, QMessageBox::Ok);
        QVERIFY(!QFile::exists(folder + "/plan.csv"));

        // 计算 again: the plan is the list's, and its CSV names the row it leaves out.
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(planned.wait(60000));
        QVERIFY(!window->Stale() && !stale->isVisible());
        QCOMPARE(window->plan()->groups[0].bars_bought, std::int64_t(4));
        // A setting changed in the window makes it stale too, and back again not.
        auto* kerf = Named<QLineEdit>(window, "TxtKerf");
        const QString before = kerf->text();
        kerf->setText("5");
        QVERIFY(window->Stale());
        kerf->setText(before);
        QVERIFY(!window->Stale());
        QVERIFY(window->Export(exports::Format::kCsv, folder + "/plan.csv"));
        QFile csv(folder + "/plan.csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(csv.readAll())
                    .contains("未下料\r\n序号,类型,规格,原因\r\n3,热轧槽钢,[20a,件数 2.5 不是整数"));
        window->close();
    }

    // The window opens whole on the screen from a list window in its corner; a
    // negative kerf is refused as one clear message with the focus on the field; the
    // plan and its 采购单 are offered names of their own.
    void roughEdgesOfTheWindow() {
        takeoff::FrmList* list = ShowList();
        QVERIFY(list);
        QWidget* line = Named<QWidget>(list, "TxtQuickEntry");
        QTest::keyClicks(line, "GL1 HN400*200*8*13 5800 4");
        QTest::keyClick(line, Qt::Key_Return);
        Settle();
        calc->TheList().SetProject("二号厂房");
        const QRect screen = list->screen()->availableGeometry();
        list->move(screen.right() - 300, screen.bottom() - 200);
        Settle();
        QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
        Settle();
        auto* window = list->findChild<takeoff::FrmCutting*>("FrmCutting");
        QVERIFY(window && window->isVisible());
        if (QGuiApplication::platformName() != "wayland")  // there the compositor places the windows
            QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QString("%1,%2 %3×%4")
                                                                              .arg(window->x())
                                                                              .arg(window->y())
                                                                              .arg(window->width())
                                                                              .arg(window->height())));

        auto* kerf = Named<QLineEdit>(window, "TxtKerf");
        kerf->setText("-3");
        boxes->Clear();
        QTest::keyClick(window, Qt::Key_F5);
        Settle();
        ExpectOneBox(*boxes, "锯缝不能小于 0", "下料优化", QMessageBox::Warning, QMessageBox::Ok);
        QCOMPARE(window->focusWidget(), kerf);  // the window's own: a window manager decides which is active
        QVERIFY(!window->plan());
        kerf->setText("3");

        QSignalSpy planned(window, &takeoff::FrmCutting::planned);
        QTest::keyClick(window, Qt::Key_F5);
        QVERIFY(planned.wait(60000));
        QString plan, order;
        ReadOfferedName(&plan);
        QVERIFY(!window->Export(exports::Format::kCsv));
        ReadOfferedName(&order);
        QVERIFY(!window->ExportPurchase(exports::Format::kPdf));
        QCOMPARE(plan, QString("二号厂房-下料方案.csv"));
        QCOMPARE(order, QString("二号厂房-采购单.pdf"));
        window->close();
    }
};

QTEST_MAIN(CuttingTest)
#include "cutting_test.moc"
