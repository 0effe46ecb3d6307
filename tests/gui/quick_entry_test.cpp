// Sections typed as drawings write them, through the list window's real widgets:
// the quick-entry line with its history and completion, a schedule pasted from a
// spreadsheet through its preview, and the 添加构件 dialog.
#include "support/fixture.h"

#include "core/sections/quick_entry.h"
#include "core/takeoff/columns.h"
#include "takeoff/frm_add_section.h"
#include "takeoff/frm_list.h"
#include "takeoff/frm_paste_preview.h"
#include "takeoff/list_session.h"
#include "takeoff/quick_entry_line.h"
#include "takeoff/section_drawing.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;
class QuickEntryTest : public WindowTest {
    Q_OBJECT

    takeoff::FrmList* window = nullptr;
    takeoff::QuickEntryLine* line = nullptr;
    QLabel* error = nullptr;
    takeoff::ListSession& List() { return calc->TheList(); }
    const std::vector<takeoff::Item>& Rows() { return List().list().items; }

    void Enter(const QString& line) {
        QWidget* at = Focused();
        QTest::keyClicks(at, line);
        QTest::keyClick(at, Qt::Key_Return);
        Settle();
    }

    // The unit weight the catalogue gives, for the expected figures.
    static double UnitWeight(const char* spec) {
        const auto read = sections::ParseQuickEntry(spec);
        return read ? read.entry->section.unitWeight : -1;
    }

private slots:
    void init() {
        WindowTest::init();
        window = ShowList();
        line = Named<takeoff::QuickEntryLine>(window, "TxtQuickEntry");
        error = Named<QLabel>(window, "LblQuickEntryError");
    }

    void typedLinesBecomeRowsAndMistakesStay() {
        QVERIFY(window);
        QCOMPARE(Focused(), line);  // ready as the window opens
        Enter("L50*4 6000 10");
        QCOMPARE(Rows().size(), size_t(1));
        const takeoff::Item& item = Rows().front();
        QCOMPARE(item.kind, std::string("热轧等边角钢"));
        QCOMPARE(item.size, std::string("L50*4"));
        QCOMPARE(item.standard, std::string("GB/T 706-2016"));
        QCOMPARE(item.unit_weight, UnitWeight("L50*4"));
        QCOMPARE(item.length_mm, 6000.0);
        QCOMPARE(item.pieces, 10.0);
        QCOMPARE(line->text(), QString());

        Enter("I21 6000");
        QCOMPARE(Rows().size(), size_t(1));
        QCOMPARE(line->text(), QString("I21 6000"));
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QString("I21 不存在；相近：I20a, I20b, I22a"));
        QVERIFY(boxes->seen.empty());

        // The line corrected: the mistake's message goes as the line is typed into.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        Enter("[20a 6m 4 Q235");
        QCOMPARE(Rows().size(), size_t(2));
        QVERIFY(!error->isVisible());
        QCOMPARE(Rows()[1].size, std::string("[20a"));
        QCOMPARE(Rows()[1].material, std::string("碳钢"));

        // Up walks back through what was entered, Down forward again.
        QTest::keyClick(line, Qt::Key_Up);
        QCOMPARE(line->text(), QString("[20a 6m 4 Q235"));
        QTest::keyClick(line, Qt::Key_Up);
        QCOMPARE(line->text(), QString("L50*4 6000 10"));
        QTest::keyClick(line, Qt::Key_Down);
        QTest::keyClick(line, Qt::Key_Down);
        QCOMPARE(line->text(), QString());
        // One add, one undo.
        QVERIFY(List().CanUndo());
        List().Undo();
        QCOMPARE(Rows().size(), size_t(1));
    }

    void completionOffersTheCatalogueSizes() {
        QVERIFY(window);
        QTest::keyClicks(line, "HN40");
        Settle();
        QAbstractItemView* popup = line->completer()->popup();
        QVERIFY(popup->isVisible());
        const QAbstractItemModel* offered = popup->model();
        QVERIFY(offered->rowCount() > 0);
        for (int row = 0; row < offered->rowCount(); ++row)
            QVERIFY2(offered->index(row, 0).data().toString().startsWith("HN40"),
                     qPrintable(offered->index(row, 0).data().toString()));
        const QString first = offered->index(0, 0).data().toString();
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        Settle();
        QCOMPARE(line->text(), first + " ");
        Enter("12000 2");
        QCOMPARE(Rows().size(), size_t(1));
        QCOMPARE(Rows().front().size, first.toStdString());
    }

    void aPastedScheduleIsPreviewedAndAddedInOneStep() {
        QVERIFY(window);
        // 30 lines as a spreadsheet copies them, and 3 that no catalogue has.
        const QStringList good = {"L50*4", "L63*5", "L75*6", "L100*63*6", "[10", "[20a", "[28b", "I20a",
                                  "I32b", "I56c", "HN400*200", "HW200*200*8*12", "HM294*200", "□100*4",
                                  "□200*100*6", "-10*200", "-20*1500", "扁50*5", "Φ20", "Φ114*4", "无缝Φ89*6",
                                  "钢筋Φ25", "HRB400Φ16", "方钢20", "六角20", "八角20", "C160*60*20*2.5",
                                  "BH600*300*10*16", "H400*200*8*13", "花纹板4.5*1500"};
        QStringList lines;
        for (int i = 0; i < good.size(); ++i) lines << QString("%1\t%2\t%3\t\t第 %4 行").arg(good[i]).arg(6000 + i).arg(i + 1).arg(i);
        lines.insert(5, "I21\t6000\t2");
        lines.insert(12, "L49*4\t6000\t2");
        lines.insert(20, "XYZ\t6000\t1");
        QApplication::clipboard()->setText(lines.join("\r\n") + "\r\n");

        int shown = -1, refused = -1;
        QString refusedText;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto* preview = qobject_cast<takeoff::FrmPastePreview*>(QApplication::activeModalWidget());
            if (!preview) return;
            poll->stop();
            auto* table = Named<QTableWidget>(preview, "TablePaste");
            shown = table->rowCount();
            refused = preview->Refused();
            refusedText = table->item(5, 1)->text();
            QTest::mouseClick(Named<QPushButton>(preview, "CmdPasteAdd"), Qt::LeftButton);
        });
        poll->start(20);
        auto* grid = Named<QWidget>(window, "GridList");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        Settle();
        QCOMPARE(shown, 33);
        QCOMPARE(refused, 3);
        QVERIFY2(refusedText.contains("I21 不存在"), qPrintable(refusedText));
        QCOMPARE(Rows().size(), size_t(30));
        for (int i = 0; i < good.size(); ++i) {
            const takeoff::Item& item = Rows()[size_t(i)];
            QCOMPARE(item.length_mm, 6000.0 + i);
            QCOMPARE(item.pieces, double(i + 1));
            QCOMPARE(item.note, QString("第 %1 行").arg(i).toStdString());
            const double weight = UnitWeight(good[i].toUtf8().constData()) * (6000.0 + i) / 1000 * (i + 1);
            QVERIFY2(qAbs(List().Figures(i).weight - weight) < 1e-9 * weight, qPrintable(good[i]));
        }
        List().Undo();  // the whole paste at once
        QCOMPARE(Rows().size(), size_t(0));
    }

    void aCancelledPasteAddsNothing() {
        QVERIFY(window);
        QApplication::clipboard()->setText("L50*4 6000 10\nI20a 6000 2\n");
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll] {
            if (auto* preview = qobject_cast<takeoff::FrmPastePreview*>(QApplication::activeModalWidget())) {
                poll->stop();
                preview->reject();
            }
        });
        poll->start(20);
        // Pasted into the quick-entry line, several lines go through the preview too.
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        Settle();
        QCOMPARE(Rows().size(), size_t(0));
        QCOMPARE(line->text(), QString());
    }

    void theAddDialogDrawsWeighsAndAdds() {
        QVERIFY(window);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
        auto* dialog = window->findChild<takeoff::FrmAddSection*>("FrmAddSection");
        QVERIFY(dialog && dialog->isVisible());
        auto* sizes = Named<QListWidget>(dialog, "ListSizes");
        auto* size = Named<QLineEdit>(dialog, "TxtSize");
        auto* unitWeight = Named<QLabel>(dialog, "LblUnitWeight");
        auto* pieces = Named<QLineEdit>(dialog, "TxtPieces");
        Named<QComboBox>(dialog, "ComboFamily")->setCurrentText("热轧工字钢");
        QCOMPARE(size->text(), QString("I"));
        // Only the family's sizes: no I-beam size begins like another family's.
        QCOMPARE(sizes->count(), int(sections::kIBeamRows.size()));
        const QList<QListWidgetItem*> found = sizes->findItems("I20a", Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, sizes->visualItemRect(found.front()).center());
        QCOMPARE(size->text(), QString("I20a"));
        QVERIFY(sizes->count() > 1);  // a pick does not narrow the list
        QVERIFY2(unitWeight->text().contains("GB/T 706-2016"), qPrintable(unitWeight->text()));
        auto* drawing = Named<takeoff::SectionDrawing>(dialog, "SectionDrawing");
        QCOMPARE(drawing->accessibleDescription(), QString("热轧工字钢 I20a"));
        // The drawing labels the table's dimensions of I20a: 200, 100, 7, 11.4.
        QCOMPARE(sections::ParseQuickEntry("I20a").entry->section.dims, (std::vector<double>{200, 100, 7, 11.4}));
        Named<QLineEdit>(dialog, "TxtLength")->setText("6m");
        pieces->setText("2");
        QTest::mouseClick(Named<QPushButton>(dialog, "CmdAddSection"), Qt::LeftButton);
        QCOMPARE(Rows().size(), size_t(1));
        QCOMPARE(Rows().front().size, std::string("I20a"));
        QCOMPARE(Rows().front().length_mm, 6000.0);
        QCOMPARE(Rows().front().pieces, 2.0);
        QVERIFY(dialog->isVisible());  // open for the next one
        pieces->setText("0");
        QVERIFY(!dialog->Add());
        QCOMPARE(Named<QLabel>(dialog, "LblResult")->text(), QString("未加入：件数必须大于 0"));
        QCOMPARE(Rows().size(), size_t(1));
        // A negative length says what zero says, and the length keeps the focus.
        pieces->setText("2");
        auto* length = Named<QLineEdit>(dialog, "TxtLength");
        length->setText("-6000");
        QTest::mouseClick(Named<QPushButton>(dialog, "CmdAddSection"), Qt::LeftButton);
        QCOMPARE(Named<QLabel>(dialog, "LblResult")->text(), QString("未加入：长度必须大于 0"));
        // The dialog's own focus: a window manager may leave the list window active.
        QCOMPARE(dialog->focusWidget(), length);
        QCOMPARE(Rows().size(), size_t(1));
    }

    // A mark before the size and a pair of angles, typed; Ctrl+Z right after a line
    // takes its row back (the emptied line has nothing of its own to undo).
    void aMarkAndAPairAreTypedAndCtrlZTakesARowBack() {
        QVERIFY(window);
        Enter("GL1 HN400*200*8*13 6000 2");
        Enter("ZC2 2L50*5 3000 6");
        QCOMPARE(Rows().size(), size_t(2));
        QCOMPARE(Rows()[0].mark, std::string("GL1"));
        const takeoff::Item& pair = Rows()[1];
        QCOMPARE(pair.mark, std::string("ZC2"));
        QCOMPARE(pair.members, 2);
        QCOMPARE(pair.pieces, 6.0);
        auto* grid = Named<QTableView>(window, "GridList");
        const auto cell = [grid](int row, const char* key) {
            return grid->model()->index(row, takeoff::ItemColumnIndex(key)).data().toString();
        };
        QCOMPARE(cell(0, "mark"), QString("GL1"));
        QCOMPARE(cell(1, "mark"), QString("ZC2"));
        QCOMPARE(cell(1, "size"), QString("2L50*5"));
        QCOMPARE(cell(1, "pieces"), QString("6"));
        QCOMPARE(cell(1, "unit_weight"), QString("7.540"));   // both angles a metre
        QCOMPARE(cell(1, "weight"), QString("135.720"));      // 3.77 × 3 × 6 × 2
        QCOMPARE(Focused(), line);
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows().size(), size_t(1));
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Rows().empty());
        QTest::keyClick(line, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Rows().size(), size_t(1));
        QVERIFY(boxes->seen.empty());
    }
};

QTEST_MAIN(QuickEntryTest)
#include "quick_entry_test.moc"
