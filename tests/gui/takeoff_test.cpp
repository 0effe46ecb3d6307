// The bill of materials through real events: items added from the calculator and
// the worksheet with F9, the list window's cells, undo, the clipboard, the file and
// its exports through the real file dialog.
#include "support/fixture.h"

#include "toolkit/events.h"

#include "core/takeoff/columns.h"
#include "core/takeoff/list_file.h"
#include "exports/list_printer.h"
#include "takeoff/frm_list.h"
#include "takeoff/list_session.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace tolvara;
using namespace tolvara::test;

namespace {

const QMessageBox::StandardButtons kOk = QMessageBox::Ok;

// The list's columns by their keys.
const int kNumber = takeoff::ItemColumnIndex("number");
const int kMaterial = takeoff::ItemColumnIndex("material");
const int kLength = takeoff::ItemColumnIndex("length");
const int kPieces = takeoff::ItemColumnIndex("pieces");
const int kWeight = takeoff::ItemColumnIndex("weight");
const int kPrice = takeoff::ItemColumnIndex("price");
const int kAmount = takeoff::ItemColumnIndex("amount");
const int kNote = takeoff::ItemColumnIndex("note");
const int kSurfacePerMetre = takeoff::ItemColumnIndex("surface_per_m");
const int kSurface = takeoff::ItemColumnIndex("surface");

QTableView* Grid(const QWidget* window) { return Named<QTableView>(window, "GridList"); }
QString Total(const QWidget* window) { return Named<QLabel>(window, "LblListTotal")->text(); }

QString Cell(const takeoff::FrmList* window, int row, int column) {
    const QAbstractItemModel* model = Grid(window)->model();
    return model->data(model->index(row, column)).toString();
}

// Answers the next file dialog with a file name, typed into it as the user does.
void AnswerFileDialog(const QString& path) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        // Without a window manager nothing activates the dialog; the user's click would.
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);

    });
    poll->start();
}

}  // namespace

class TakeoffTest : public WindowTest {
    Q_OBJECT

    takeoff::ListSession& List() { return calc->TheList(); }
    const std::vector<takeoff::Item>& Rows() { return List().list().items; }

    // The calculator's road of the plate 6 × 1500, 6000 mm, 2 pieces, then F9.
    void AddPlate() {
        ClickOn(calc->OptGB);
        EnterEach({"6", "1500", "6000", "2"});
        PressIn(Focused(), Qt::Key_F9);
    }

    // Edits a cell of the 明细 tab with the keyboard: F2, the text, Enter.
    void EditCell(takeoff::FrmList* window, int row, int column, const QString& text) {
        QTableView* grid = Grid(window);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        PressIn(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        QTest::keyClicks(editor, text);
        PressIn(editor, Qt::Key_Return);
    }

private slots:
    void threeItemsRoadAndItsTotals() {
        AddPlate();
        QCOMPARE(calc->StatusBar1->findChildren<QLabel*>().at(1)->text(),
                 QString("已加入清单第 1 项：钢板 6*1500 × 2，847.8 kg"));
        QCOMPARE(Focused(), calc->TxtNum);  // the shortcut leaves the focus where it was

        ClickOn(calc->OptDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        PickByMouse(calc->ComboDJGthick, "50*4");
        EnterEach({"6000", "10"});
        ClickOn(calc->CmdAddToList);
        QCOMPARE(Focused(), calc->TxtNum);

        FrmHsteel* sheet = WorksheetAnalysedWithWelds(*calc);
        QVERIFY(sheet);
        PressIn(Focused(), Qt::Key_F9);
        sheet->close();
        Settle();
        QVERIFY(boxes->seen.empty());

        takeoff::FrmList* window = ShowList();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QString("FrmList"));
        QCOMPARE(window->windowTitle(), QString("材料清单 - 未命名[*]"));
        QVERIFY(window->isWindowModified());
        QCOMPARE(Rows().size(), size_t(3));
        const QStringList expected[] = {
            {"1", "", "钢板", "6*1500", "", "碳钢", "6,000", "2", "70.650", "847.800"},
            {"2", "", "等边角钢", "50*4", "GB 9787-88", "碳钢", "6,000", "10", "3.059", "183.540"},
            // 40.82 + 23.4872 kg/m summed in single precision, then 1.0048 of welds.
            {"3", "", "焊接H型钢", "H400*200*8*13 焊脚8", "", "碳钢", "6,000", "1", "65.312", "391.872"},
        };
        for (int row = 0; row < 3; ++row) {
            for (int c = 0; c < expected[row].size(); ++c) QCOMPARE(Cell(window, row, c), expected[row][c]);
        }
        // Each row's surface from the section it holds: the plate 2 × (1500 + 6), the angle
        // GB/T 706's printed 0.197, the welded beam 2h + 4b − 2tw.
        const QStringList surfaces[] = {{"3.012", "36.144"}, {"0.197", "11.820"}, {"1.584", "9.504"}};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(Cell(window, row, kSurfacePerMetre), surfaces[row][0]);
            QCOMPARE(Cell(window, row, kSurface), surfaces[row][1]);
        }
        QCOMPARE(Total(window),
                 QString("共 3 项，13 件，总重 1,423.212 kg（1.423 t），金额 ¥ 0.00，表面积 57.468 m²"));
        const QStringList headers = {"序号",          "编号",          "类型",          "规格",       "标准",         "材质",
                                     "长度(mm)",      "数量",          "单重(kg/m)", "总重(kg)",     "单价(元/t)",
                                     "金额(元)",      "每米面积(m²/m)", "表面积(m²)", "涂装",         "F/V 四面(1/m)",
                                     "F/V 三面(1/m)", "备注"};
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(Grid(window)->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
    }

    void addIsRefusedWithoutAWholeResult_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing computed") << "" << "请先计算总重，再加入清单";
        QTest::newRow("plate without its total") << "plate" << "请先计算总重，再加入清单";
        QTest::newRow("total, then a new section begun") << "plate, then angle" << "请先计算总重，再加入清单";
        // A new thickness after the total: the unit weight is per square metre again.
        QTest::newRow("checkered plate without its width") << "checkered" << "请先输入花纹板宽度";
    }
    void addIsRefusedWithoutAWholeResult() {
        QFETCH(QString, road);
        QFETCH(QString, message);
        if (road.startsWith("plate")) {
            EnterEach({"6", "1500"});
            if (road.contains("angle")) {
                EnterEach({"6000", "2"});
                ClickOn(calc->ComboDJG);  // its GotFocus sets the unit weight to 0
            }
        } else if (road == "checkered") {
            ClickOn(calc->OptHWB);
            PickByMouse(calc->ComboHWB, "菱形");
            PickByMouse(calc->ComboHWBthick, " 3.0mm ");
            EnterEach({"1250", "6000", "2"});
            QCOMPARE(Caption(calc->Lblzweight), QString("384千克"));
            PickByMouse(calc->ComboHWBthick, " 4.0mm ");
        }
        QWidget* before = Focused();
        const QStringList panel = Snapshot(*calc);
        PressIn(before, Qt::Key_F9);
        ExpectOneBox(*boxes, message, "加入清单", QMessageBox::Information, kOk);
        QCOMPARE(Focused(), before);
        QCOMPARE(Snapshot(*calc), panel);
        QCOMPARE(Rows().size(), size_t(0));
    }

    void checkeredPlateGoesInPerMetreOnceItsWidthIsApplied() {
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWB, "菱形");
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        EnterEach({"1250", "6000", "2"});
        PressIn(Focused(), Qt::Key_F9);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Rows().size(), size_t(1));
        const takeoff::Item& item = Rows().front();
        QCOMPARE(item.kind, std::string("菱形花纹板"));
        QCOMPARE(item.size, std::string(" 3.0mm *1250mm"));
        QCOMPARE(item.standard, std::string("GB 3277-91"));
        QCOMPARE(item.unit_weight, 32.0);
        QCOMPARE(item.length_mm, 6000.0);
        QCOMPARE(item.pieces, 2.0);
    }

    void shortcutsWorkFromEveryFieldAndList() {
        QList<QWidget*> controls;
        for (QWidget* w : calc->TypedFields()) controls << w;
        for (QWidget* w : calc->Lists()) controls << w;
        for (QWidget* w : controls) {
            w->setFocus(Qt::OtherFocusReason);
            Settle();
            boxes->Clear();  // some lists answer their entry with a box of their own
            PressIn(Focused(), Qt::Key_F9);
            QVERIFY2(boxes->seen.size() == 1 && boxes->seen.front().title == "加入清单", qPrintable(w->objectName()));
            boxes->Clear();
        }
        for (auto* button : {calc->CmdAddToList, calc->CmdShowList}) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!button->accessibleName().isEmpty());
        }
        QCOMPARE(calc->CmdAddToList->toolTip(), QString("加入清单 (F9)"));
        QCOMPARE(calc->CmdShowList->toolTip(), QString("材料清单 (Ctrl+L)"));
        calc->ComboYG->setFocus(Qt::OtherFocusReason);
        QVERIFY(ShowList());
    }

    void worksheetAddNeedsAnAnalysis() {
        FrmHsteel* sheet = OpenWorksheet(*calc);
        QVERIFY(sheet);
        QCOMPARE(sheet->CmdHAddToList->focusPolicy(), Qt::NoFocus);
        PressIn(Focused(), Qt::Key_F9);
        ExpectOneBox(*boxes, "请先进行数据分析，再加入清单", "加入清单", QMessageBox::Information, kOk);
        QCOMPARE(Focused(), sheet->Text[0]);
        EnterEach({"400", "200", "8", "13"});
        Retype("6.5");
        PressEnter();
        ClickOn(sheet->CmdHAddToList);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Rows().size(), size_t(1));
        const takeoff::Item& item = Rows().front();
        QCOMPARE(item.size, std::string("H400*200*8*13"));
        QCOMPARE(item.length_mm, 6500.0);
        QCOMPARE(item.pieces, 1.0);
        // The reset empties the reports: nothing to add again.
        ClickOn(sheet->Command2);
        PressIn(Focused(), Qt::Key_F9);
        QCOMPARE(boxes->seen.size(), size_t(1));
    }

    void cellsTakeGoodValuesAndRefuseBadOnes_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // empty: refused, the cell as it was
        QTest::newRow("length") << kLength << "3000" << "3,000";
        QTest::newRow("fractional pieces") << kPieces << "2.5" << "2.5";
        QTest::newRow("price") << kPrice << "4500" << "4,500.00";
        QTest::newRow("note") << kNote << "=SUM(A1)" << "=SUM(A1)";
        QTest::newRow("text for a length") << kLength << "abc" << "";
        QTest::newRow("number and text") << kLength << "12abc" << "";
        QTest::newRow("zero pieces") << kPieces << "0" << "";
        QTest::newRow("negative length") << kLength << "-6000" << "";
        QTest::newRow("negative price") << kPrice << "-1" << "";
        QTest::newRow("infinite length") << kLength << "1e400" << "";
    }
    void cellsTakeGoodValuesAndRefuseBadOnes() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        const QString before = Cell(window, 0, column);
        const QString total = Total(window);
        EditCell(window, 0, column, typed);
        if (shown.isEmpty()) {
            QCOMPARE(boxes->seen.size(), size_t(1));
            QCOMPARE(boxes->seen.front().title, QString("材料清单"));
            QVERIFY2(boxes->seen.front().text.startsWith("第 1 项的"), qPrintable(boxes->seen.front().text));
            QCOMPARE(Cell(window, 0, column), before);
            QCOMPARE(Total(window), total);
            QCOMPARE(List().UndoSteps(), 1);  // only the add
            return;
        }
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Cell(window, 0, column), shown);
        // Undo and redo through the keyboard.
        PressIn(Grid(window), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(window, 0, column), before);
        QCOMPARE(Total(window), total);
        PressIn(Grid(window), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Cell(window, 0, column), shown);
    }

    void weightsFollowTheMaterialAndThePrice() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        EditCell(window, 0, kPrice, "5000");
        QVERIFY(!List().Edit(0, kMaterial, "不锈钢 304"));
        // 70.65 × 7.93 / 7.85 × 6 × 2 = 856.44 kg; at 5,000 元/t 4,282.20 元.
        QCOMPARE(Cell(window, 0, kWeight), QString("856.440"));
        QCOMPARE(Cell(window, 0, kAmount), QString("4,282.20"));
        QCOMPARE(Total(window),
                 QString("共 1 项，2 件，总重 856.440 kg（0.856 t），金额 ¥ 4,282.20，表面积 36.144 m²"));
    }

    void deleteMoveAndUndo() {
        AddPlate();
        Retype("1");  // the focus is in the quantity: the same plate once more, one piece
        PressEnter();
        PressIn(Focused(), Qt::Key_F9);
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QCOMPARE(Rows().size(), size_t(2));
        QTableView* grid = Grid(window);
        grid->setFocus();
        grid->selectRow(1);
        PressIn(grid, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(Cell(window, 0, kPieces), QString("1"));
        QCOMPARE(Cell(window, 0, kNumber), QString("1"));
        grid->selectRow(0);
        PressIn(grid, Qt::Key_Delete);
        QCOMPARE(Rows().size(), size_t(1));
        QCOMPARE(Total(window), QString("共 1 项，2 件，总重 847.800 kg（0.848 t），金额 ¥ 0.00，表面积 36.144 m²"));
        PressIn(grid, Qt::Key_Z, Qt::ControlModifier);
        PressIn(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(window, 0, kPieces), QString("2"));
        QCOMPARE(Rows().size(), size_t(2));
    }

    void copyGivesCellsWithTheirHeaderAndPasteAddsThem() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QVERIFY(!List().Edit(0, kNote, "板\t\"甲\""));
        Grid(window)->setFocus();
        Grid(window)->clearSelection();
        PressIn(Grid(window), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QStringList lines = data->text().split("\r\n");
        QCOMPARE(lines.size(), 3);  // the header, the row, and the end of the last line
        QVERIFY(lines[0].startsWith("序号\t编号\t类型\t规格\t标准\t材质\t长度(mm)"));
        QCOMPARE(lines[1].section('\t', 0, 3), QString("1\t\t钢板\t6*1500"));
        QVERIFY2(lines[1].endsWith("\t\"板\t\"\"甲\"\"\""), qPrintable(lines[1]));
        QVERIFY(data->html().contains("<td>钢板</td>"));
        PressIn(Grid(window), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Rows().size(), size_t(2));
        QCOMPARE(Rows()[1], Rows()[0]);
        PressIn(Grid(window), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows().size(), size_t(1));
    }

    void saveAndExportThroughTheFileDialog() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        const QString folder = DataFolder() + "/out";
        QDir().mkpath(folder);
        AnswerFileDialog(folder + "/list");
        PressIn(Grid(window), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(List().path(), folder + "/list.tolvara");
        QCOMPARE(window->windowTitle(), QString("材料清单 - list.tolvara[*]"));
        QVERIFY(!window->isWindowModified());
        QFile saved(List().path());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        const auto read = takeoff::ReadList(std::string_view(bytes.constData(), size_t(bytes.size())), "list.tolvara");
        QVERIFY(read.list);
        QCOMPARE(*read.list, List().list());

        AnswerFileDialog(folder + "/list.csv");
        window->Export(exports::Format::kCsv);
        QFile csv(folder + "/list.csv");
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QVERIFY(text.startsWith("\xEF\xBB\xBF序号,编号,类型,"));
        // 3.012 m²/m over 6 × 1500 mm²: F/V 335 m⁻¹; a plate lies under no slab as a beam.
        QVERIFY(text.contains("1,,钢板,6*1500,,碳钢,6000,2,70.650,847.800,0.00,0.00,3.012,36.144,,335,,\r\n"));

        AnswerFileDialog(folder + "/list.pdf");
        window->Export(exports::Format::kPdf);
        QFile pdf(folder + "/list.pdf");
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(boxes->seen.empty());
    }

    void aFailedSaveSaysSoAndKeepsTheList() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QVERIFY(!window->SaveAs(DataFolder() + "/no such folder/清单.tolvara"));
        QCOMPARE(boxes->seen.size(), size_t(1));
        QCOMPARE(boxes->seen.front().title, QString("保存材料清单"));
        QVERIFY(window->isWindowModified());
        QCOMPARE(List().path(), QString());
    }

    void openingABadFileLeavesTheListAsItWas() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QVERIFY(window->SaveAs(DataFolder() + "/good.tolvara"));
        const QString bad = DataFolder() + "/bad.tolvara";
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "tolvara-list", "version": 2, "project": "", "materials": [], "items": []})");
        file.close();
        QVERIFY(!window->Open(bad));
        QCOMPARE(boxes->seen.size(), size_t(1));
        QVERIFY2(boxes->seen.front().text.contains("需要更新版本的 Tolvara"), qPrintable(boxes->seen.front().text));
        QVERIFY2(boxes->seen.front().text.contains("bad.tolvara"), qPrintable(boxes->seen.front().text));
        QCOMPARE(Rows().size(), size_t(1));
        QCOMPARE(List().path(), DataFolder() + "/good.tolvara");
    }

    void summaryTabSumsByTypeSizeAndMaterial() {
        AddPlate();
        Retype("3");
        PressEnter();
        PressIn(Focused(), Qt::Key_F9);  // the same plate, 3 pieces
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        auto* summaryGrid = Named<QTableView>(window, "GridSummary");
        Named<QTabWidget>(window, "Tabs")->setCurrentWidget(Named<QWidget>(window, "SummaryPage"));
        Settle();
        const QAbstractItemModel* summary = summaryGrid->model();
        QCOMPARE(summary->rowCount(), 1);
        // Named as the plate's section is named today, whichever window it came from.
        const QStringList row = {"钢板", "-6*1500", "碳钢", "30.000", "5", "2,119.500", "0.00"};
        for (int c = 0; c < row.size(); ++c) QCOMPARE(summary->data(summary->index(0, c)).toString(), row[c]);
        // A change while the tab is shown is summed again.
        QVERIFY(!List().Edit(1, kMaterial, "铝"));
        Settle();
        QCOMPARE(summary->rowCount(), 2);
    }

    // L50*4 from the calculator and typed in the list's line is one section: each row
    // shows what it came in as, 汇总 one line named as today's table names it. A row by
    // hand names no section: its 规格 is marked and 汇总 counts it.
    void oneSectionFromTheCalculatorAndTheLineIsOneSummaryLine() {
        ClickOn(calc->OptDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        PickByMouse(calc->ComboDJGthick, "50*4");
        EnterEach({"6000", "10"});
        PressIn(Focused(), Qt::Key_F9);
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QWidget* line = Named<QWidget>(window, "TxtQuickEntry");
        QCOMPARE(Focused(), line);
        QTest::keyClicks(line, "L50*4 3500 3");
        PressIn(line, Qt::Key_Return);
        QCOMPARE(Rows().size(), size_t(2));
        const int kind = takeoff::ItemColumnIndex("kind"), size = takeoff::ItemColumnIndex("size");
        QCOMPARE(QStringList({Cell(window, 0, kind), Cell(window, 0, size)}), QStringList({"等边角钢", "50*4"}));
        QCOMPARE(QStringList({Cell(window, 1, kind), Cell(window, 1, size)}), QStringList({"热轧等边角钢", "L50*4"}));

        auto* tabs = Named<QTabWidget>(window, "Tabs");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        Settle();
        const QAbstractItemModel* summary = Named<QTableView>(window, "GridSummary")->model();
        QCOMPARE(summary->rowCount(), 1);
        // 60 m at 3.059 and 10.5 m at 3.06 kg/m: each row at its own weight.
        const QStringList expected = {"热轧等边角钢", "L50*4", "碳钢", "70.500", "13", "215.670"};
        for (int c = 0; c < expected.size(); ++c) QCOMPARE(summary->data(summary->index(0, c)).toString(), expected[c]);
        auto* unknown = Named<QLabel>(window, "LblUnidentified");
        QVERIFY(!unknown->isVisible());

        // Ctrl+Insert (not taken by copy), then Escape: a part by hand, 构件 of no size.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        ClickOn(Grid(window)->viewport());
        PressIn(Grid(window), Qt::Key_Insert, Qt::ControlModifier);
        PressIn(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(Rows().size(), size_t(3));
        QVERIFY(Grid(window)->model()->data(Grid(window)->model()->index(2, size), Qt::ToolTipRole).toString().contains("未识别"));
        QVERIFY(Grid(window)->model()->data(Grid(window)->model()->index(1, size), Qt::ToolTipRole).toString() == "L50*4");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        Settle();
        QCOMPARE(summary->rowCount(), 2);
        QVERIFY(unknown->isVisible());
        QCOMPARE(unknown->text(), QString("1 项未识别规格，按文字汇总"));
    }

    void printPreviewShowsThePages() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        int pages = -1;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&pages, poll] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            poll->stop();
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) pages = widget->pageCount();
            preview->reject();
        });
        poll->start(20);
        PressIn(Grid(window), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(pages, 1);
    }

    void aLongListPrintsItsPages() {
        takeoff::List list = takeoff::NewList();
        for (int i = 0; i < 5000; ++i)
            list.items.push_back({"等边角钢", "50*4", "GB 9787-88", 3.059, 6000, 10, "碳钢", 4500, std::to_string(i)});
        const QString path = DataFolder() + "/long.pdf";
        QVERIFY(!tolvara::exports::WritePdf(list, path.toStdString(), "2026-12-16"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // One page object per page, and 5,000 rows take about a hundred.
        const int pages = int(pdf.readAll().count("/Type /Page\n")) ;
        QVERIFY2(pages > 50 && pages < 200, qPrintable(QString::number(pages)));
    }

    void closingTheWindowOnlyHidesIt() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        window->close();
        Settle();
        QVERIFY(!window->isVisible());
        QVERIFY(calc->isVisible());
        // The user goes back to the calculator (the window manager activates it) and
        // calls the list up again.
        ui::Activate(calc.get());
        calc->TxtLong->setFocus();
        QCOMPARE(ShowList(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(Rows().size(), size_t(1));
    }

    // The columns follow the rows as they arrive, a width the user gave a column
    // stays, and is there again the next time the window is made.
    void columnsFitTheRowsAndKeepTheUsersWidths() {
        // Rows that came before the window was shown: every one of them is measured,
        // not only those a hidden view happens to lay out.
        List().Add({{"钢板", "6*1500", "", 70.65, 6000, 2, "碳钢", 0, ""},
                    {"热轧等边角钢", "L50*4", "GB/T 706-2016", 3.059, 6000, 10, "不锈钢 304", 0, ""}},
                   "加入");
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QHeaderView* header = Grid(window)->horizontalHeader();
        const QFontMetrics metrics = Grid(window)->fontMetrics();
        const auto wideEnough = [&](int row) {
            for (const char* key : {"kind", "size", "standard", "material"}) {
                const int c = takeoff::ItemColumnIndex(key);
                QVERIFY2(header->sectionSize(c) > metrics.horizontalAdvance(Cell(window, row, c)), key);
            }
        };
        wideEnough(1);
        List().Clear();
        QWidget* line = Named<QWidget>(window, "TxtQuickEntry");
        QTest::keyClicks(line, "HN400*200*8*13 12000 2 316");
        PressIn(line, Qt::Key_Return);
        QCOMPARE(Rows().size(), size_t(1));
        wideEnough(0);
        // The user narrows 规格 by dragging its right edge.
        const int size = takeoff::ItemColumnIndex("size");
        const int edge = header->sectionViewportPosition(size) + header->sectionSize(size) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge - 30, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge - 30, y));
        const int narrowed = header->sectionSize(size);
        QVERIFY(narrowed < metrics.horizontalAdvance("HN400*200*8*13"));
        QTest::keyClicks(line, "HM588*300*12*20 12000 1");
        PressIn(line, Qt::Key_Return);
        QCOMPARE(Rows().size(), size_t(2));
        QCOMPARE(header->sectionSize(size), narrowed);
        // The next window of the list (as the next start makes it) takes the user's width.
        takeoff::FrmList again(&List());
        QCOMPARE(Grid(&again)->horizontalHeader()->sectionSize(size), narrowed);
    }

    // Ctrl+Tab and Ctrl+PgDn turn the tabs from wherever the focus is.
    void tabsTurnFromAnywhereInTheWindow() {
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        auto* tabs = Named<QTabWidget>(window, "Tabs");
        QCOMPARE(Focused(), Named<QWidget>(window, "TxtQuickEntry"));
        PressIn(Focused(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        PressIn(Focused(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        PressIn(Focused(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(Focused(), Named<QWidget>(window, "TxtQuickEntry"));
    }

    // The list opens beside the calculator where the screen has room, and where the
    // user put it the next time.
    void theWindowOpensBesideTheCalculatorAndWhereItWasPut_data() {
        QTest::addColumn<bool>("atTheBottom");
        QTest::newRow("calculator at the top left") << false;
        QTest::newRow("calculator at the bottom, in the middle: the list above it") << true;
    }
    void theWindowOpensBesideTheCalculatorAndWhereItWasPut() {
        QFETCH(bool, atTheBottom);
        if (QGuiApplication::platformName() == "wayland") QSKIP("the compositor places the windows");
        const QRect screen = calc->screen()->availableGeometry();
        const QRect frame = calc->frameGeometry();
        const QPoint corner =
            atTheBottom ? QPoint(screen.center().x() - frame.width() / 2, screen.bottom() + 1 - frame.height())
                        : screen.topLeft();
        calc->move(corner);
        QTRY_COMPARE(calc->frameGeometry().topLeft(), corner);
        const QRect c = calc->frameGeometry();
        if (screen.right() - c.right() < 680 && c.left() - screen.left() < 680 && screen.bottom() - c.bottom() < 460 &&
            c.top() - screen.top() < 460)
            QSKIP("no room beside the calculator on this screen");
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        // The whole frame on the screen, title bar included, and clear of the calculator.
        const auto where = [](const QRect& r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QTRY_VERIFY2(!window->frameGeometry().intersects(calc->frameGeometry()),
                     qPrintable(where(window->frameGeometry()) + " over " + where(calc->frameGeometry())));
        QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                          .arg(window->frameGeometry().x())
                                                                          .arg(window->frameGeometry().y())
                                                                          .arg(window->frameGeometry().width())
                                                                          .arg(window->frameGeometry().height())));
        // The user drags it a little, towards the middle of the screen.
        const QPoint middle = screen.center() - window->frameGeometry().center();
        window->move(window->pos() + QPoint(middle.x() < 0 ? -20 : 20, middle.y() < 0 ? -30 : 30));
        Settle();
        const QPoint put = window->pos();
        takeoff::FrmList again(&List());
        again.ShowAndRaise(calc.get());
        QTRY_COMPARE(again.pos(), put);
        again.hide();
    }

    // With the calculator in the middle of the screen no side has room for a window
    // one can work in: the list takes that size all the same, whole on the screen, and
    // leaves the calculator's middle in sight.
    void withNoRoomBesideTheListIsLargeEnoughToWorkIn() {
        if (QGuiApplication::platformName() == "wayland") QSKIP("the compositor places the windows");
        const QRect screen = calc->screen()->availableGeometry();
        const QRect frame = calc->frameGeometry();
        const QPoint corner = screen.center() - QPoint(frame.width() / 2, frame.height() / 2);
        calc->move(corner);
        QTRY_COMPARE(calc->frameGeometry().topLeft(), corner);
        const QRect c = calc->frameGeometry();
        if (std::max(screen.right() - c.right(), c.left() - screen.left()) >= 680 ||
            std::max(screen.bottom() - c.bottom(), c.top() - screen.top()) >= 460)
            QSKIP("this screen has room beside the calculator");
        if (screen.height() < 900) QSKIP("a screen too small for both");
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        const QString where = QString("%1,%2 %3x%4").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height());
        QVERIFY2(window->width() >= 640 && window->height() >= 400, qPrintable(where));
        QTRY_VERIFY2(screen.contains(window->frameGeometry()), qPrintable(where));
        QVERIFY2(!window->frameGeometry().contains(c.center()), qPrintable(where));
    }

    // Long work shows its progress after half a second; 取消 stops it and leaves
    // no file, not even a temporary one.
    void aLongExportCanBeCancelled_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rows");
        // Enough rows that the work outlasts the half second before its dialog shows,
        // in a build without the sanitizers too (the workbook is the quicker).
        QTest::newRow("pdf") << int(exports::Format::kPdf) << 20000;
        QTest::newRow("xlsx") << int(exports::Format::kXlsx) << 100000;
    }
    void aLongExportCanBeCancelled() {
        QFETCH(int, format);
        QFETCH(int, rows);
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        std::vector<takeoff::Item> many(rows, {"等边角钢", "50*4", "GB/T 706-2016", 3.06, 6000, 10, "碳钢", 4500, "备注"});
        QVERIFY(List().Add(many, "加入").refused.empty());
        const QString folder = DataFolder() + "/cancelled";
        QDir().mkpath(folder);
        bool shown = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&shown, poll] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(top);
                if (!progress || !progress->isVisible()) continue;
                poll->stop();
                shown = true;
                for (auto* button : progress->findChildren<QPushButton*>())
                    if (button->text() == "取消") QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        poll->start(20);
        const QString path = folder + "/long." + (format == int(exports::Format::kPdf) ? "pdf" : "xlsx");
        QVERIFY(!window->Export(exports::Format(format), path));
        poll->stop();
        QVERIFY(shown);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(window->statusBar()->currentMessage(), QString("已取消"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // Rows pasted from a list that names a material this list lacks take this
    // list's first material at that material's price, as any added row does; a
    // coating system it lacks, the list's default.
    void pastedRowsTakeTheFirstMaterialAtItsPrice() {
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        std::vector<takeoff::Material> materials = List().list().materials;
        materials.front().price = 4500;
        List().SetMaterials(materials, {});
        takeoff::List copied{"", {{"铜合金", 8.0, 999}}, {}, std::nullopt};
        copied.items.push_back({"钢板", "6*1500", "", 70.65, 6000, 2, "铜合金", 999, "甲"});
        copied.coatings = {{"醇酸", {{"醇酸面漆", takeoff::CoatKind::kPaint, 40, 50, 0, 0, 20, 25}}}};
        copied.items.back().coating = 0;  // 醇酸
        auto* data = new QMimeData;
        data->setData("application/x-tolvara-list", QByteArray::fromStdString(takeoff::WriteList(copied)));
        QApplication::clipboard()->setMimeData(data);
        PressIn(Grid(window), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Rows().size(), size_t(2));
        QCOMPARE(Rows()[1].material, std::string("碳钢"));
        QCOMPARE(Rows()[1].price, 4500.0);
        QCOMPARE(Rows()[1].note, std::string("甲"));
        QCOMPARE(Rows()[1].coating, takeoff::kFollowsDefault);  // a system this list lacks: its default
    }

    // Every export that fails says so in the export's box, naming the file once.
    void aFailedExportSaysSoOnce_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("csv") << int(exports::Format::kCsv);
        QTest::newRow("xlsx") << int(exports::Format::kXlsx);
        QTest::newRow("pdf") << int(exports::Format::kPdf);
    }
    void aFailedExportSaysSoOnce() {
        QFETCH(int, format);
        AddPlate();
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        const std::string_view extension = exports::Info(exports::Format(format)).extension;
        const QString path = DataFolder() + "/没有这个文件夹/清单." +
                             QString::fromLatin1(extension.data(), qsizetype(extension.size()));
        QVERIFY(!window->Export(exports::Format(format), path));
        QCOMPARE(boxes->seen.size(), size_t(1));
        const Box& box = boxes->seen.front();
        QCOMPARE(box.title, QString("导出材料清单"));
        QCOMPARE(box.text.count(path), 1);
        QVERIFY2(box.text.startsWith("无法导出“" + path + "”：文件夹“"), qPrintable(box.text));
        QVERIFY(!QFile::exists(path));
    }

    // A right click on a row opens its menu; 插入行 puts a row by hand before it and
    // edits its 类型, 下移 moves the row. Alt+Down in a 材质 cell being edited opens its
    // list instead of moving the row.
    void theRowsMenuAndTheComboCells() {
        takeoff::FrmList* window = ShowList();
        QVERIFY(window);
        QWidget* line = Named<QWidget>(window, "TxtQuickEntry");
        EnterLines(line, {"GL1 HN400*200*8*13 6000 2", "SC1 [20a 4500 3", "WT3 -10*200*300 8"});
        QCOMPARE(Rows().size(), size_t(3));
        QTableView* grid = Grid(window);
        const auto pick = [&](int row, const QString& item) {
            QStringList seen;
            auto* poll = new QTimer(qApp);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, [poll, &seen, item] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return;
                poll->stop();
                poll->deleteLater();
                for (QAction* a : menu->actions())
                    if (!a->isSeparator()) seen << a->text();
                for (QAction* a : menu->actions())
                    if (a->text() == item) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            });
            poll->start();
            const QRect cell = grid->visualRect(grid->model()->index(row, kNumber));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            if (CompositorKeyboard* keyboard = RealKeyboard()) {
                // Under Wayland a menu opens as a popup only on a real input event's serial:
                // the menu key, as the compositor's keyboard presses it.
                QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window && Focused() == grid; }));
                QVERIFY(keyboard->Press({QStringLiteral("Menu")}));
            } else {
                // The right click through the window, as the window system delivers it.
                QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                                  grid->viewport()->mapTo(window, cell.center()));
            }
            QVERIFY(QTest::qWaitFor([&seen] { return !seen.isEmpty() && !QApplication::activePopupWidget(); }));
            QCOMPARE(seen, QStringList({"复制", "粘贴", "插入行", "删除行", "上移", "下移"}));
        };
        pick(1, "插入行");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Rows().size(), size_t(4));
        QCOMPARE(Rows()[1].kind, std::string("构件"));
        QCOMPARE(Rows()[2].mark, std::string("SC1"));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);  // its 类型 is being edited
        QTest::keyClick(editor, Qt::Key_Escape);
        pick(0, "下移");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Rows()[1].mark, std::string("GL1"));
        QCOMPARE(Rows().size(), size_t(4));

        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, kMaterial));
        PressIn(grid, Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(box);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([box] { return box->view()->isVisible(); }));
        QCOMPARE(Rows()[1].mark, std::string("GL1"));  // not moved
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(boxes->seen.empty());
    }
};

QTEST_MAIN(TakeoffTest)
#include "takeoff_test.moc"
