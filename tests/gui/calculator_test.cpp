// The calculator window through real events: start-up, the plate, the length and
// quantity fields, the weight calculation, switching, reset and exit.
#include "support/fixture.h"

#include <QEventLoop>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {
const QColor kRed(255, 0, 0);
const char* kErrorText = "您的输入的错误";
}  // namespace

class CalculatorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrmTools> w;
    std::unique_ptr<BoxWatcher> boxes;

    void ExpectErrorBoxOnce() { ExpectOneBox(*boxes, kErrorText, "错误的输入"); }

private slots:
    void initTestCase() { InitApplication(); }
    void init() {
        boxes = std::make_unique<BoxWatcher>();
        w = StartCalculator();
    }
    void cleanup() {
        w.reset();
        boxes.reset();
    }

    void startsWithThePlateChosen() {
        QVERIFY(w->isActiveWindow());
        QVERIFY(w->OptGB->isChecked());
        QCOMPARE(BackColor(w->OptGB), kRed);
        QCOMPARE(Focused(), w->TxtGBthick);
        QCOMPARE(Caption(w->LblXH), QString("钢板"));
        for (auto* l : {w->LblGG, w->Lblnum, w->LblDWeight, w->Lblzweight, w->LblOther}) QCOMPARE(Caption(l), QString());
        QCOMPARE(Text(w->ComboYG), QString("请选择圆钢规格(外径)"));
        QCOMPARE(Text(w->ComboHG), QString("请选择"));
        QCOMPARE(Text(w->ComboCaoGLX), QString("请选择类型"));
        QCOMPARE(Text(w->ComboBJG), QString("请选择规格"));
        const std::pair<QComboBox*, int> counts[] = {
            {w->ComboYG, 69}, {w->ComboDJG, 20}, {w->ComboHWB, 3}, {w->ComboHWBthick, 10}, {w->ComboHG, 31},
            {w->ComboBJG, 19}, {w->ComboCaoGLX, 2}, {w->ComboDJGthick, 0}, {w->ComboBJGthick, 0},
            {w->ComboHGJM, 0}, {w->ComboCaoG, 0}};
        for (auto [list, count] : counts) QCOMPARE(list->count(), count);
        QCOMPARE(w->ComboYG->itemText(0), QString("圆钢外径 5.5 mm "));
        QCOMPARE(w->ComboCaoGLX->itemText(1), QString("轻型槽钢"));
        QCOMPARE(w->windowTitle(), QString("Tolvara"));
        QCOMPARE(w->objectName(), QString("FrmTools"));
        QVERIFY(boxes->seen.empty());
    }

    void tabOrderFollowsTheDesign() {
        const char* order[] = {"OptGB", "OptYG", "ComboYG", "OptGG", "OptCaoG", "ComboCaoG", "OptCG", "OptHG",
                               "ComboHG", "TxtGBwide", "TxtGBthick", "OptDJG", "ComboDJG", "OptBJG", "ComboBJG",
                               "OptHWB", "ComboHWB", "TxtLong", "TxtNum", "CmdOk", "Command2", "ComboHWBthick",
                               "ComboBJGthick", "ComboDJGthick", "ComboHGJM", "TxtWide", "ComboCaoGLX", "TxtCG",
                               "TxtCG2", "TxtCG3", "TxtGG", "TxtGG2", "Cgx", "Command1"};
        QWidget* at = w->OptGB;
        for (std::size_t i = 1; i < std::size(order); ++i) {
            do at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus || at->parentWidget() == nullptr ||
                   qobject_cast<QComboBox*>(at->parentWidget()));
            QCOMPARE(at->objectName(), QString(order[i]));
        }
    }

    void plateRoadGivesTheTotal() {
        for (const char* text : {"6", "1500", "6000", "2"}) {
            Type(text);
            PressEnter();
        }
        QCOMPARE(Caption(w->LblGG), QString("6*1500"));
        QCOMPARE(Caption(w->LblDWeight), QString("70.65 Kg/m"));
        QCOMPARE(Caption(w->Lblnum), QString("2"));
        QCOMPARE(Caption(w->Lblzweight), QString("847.8千克"));
        QCOMPARE(Focused(), w->TxtNum);
        QVERIFY(boxes->seen.empty());
        PressEnter();  // again: the same result
        QCOMPARE(Caption(w->Lblzweight), QString("847.8千克"));
    }

    void plateFieldsCheckTheirMinimumOnEnter_data() {
        QTest::addColumn<QString>("thick");
        QTest::addColumn<QString>("wide");
        QTest::addColumn<QString>("refusedIn");  // "", "thick" or "wide"
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("minimums") << "0.2" << "10" << "" << "0.0157 Kg/m";
        QTest::newRow("thin") << "0.19" << "" << "thick" << "";
        QTest::newRow("narrow") << "10" << "9.9" << "wide" << "";
        QTest::newRow("letters") << "6mm" << "1500" << "" << "70.65 Kg/m";
        QTest::newRow("abc") << "abc" << "" << "thick" << "";
    }
    void plateFieldsCheckTheirMinimumOnEnter() {
        QFETCH(QString, thick);
        QFETCH(QString, wide);
        QFETCH(QString, refusedIn);
        QFETCH(QString, unitWeight);
        Type(thick);
        PressEnter();
        if (refusedIn == "thick") {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), w->TxtGBthick);
            QCOMPARE(SelectedText(w->TxtGBthick), thick);
            return;
        }
        QCOMPARE(Focused(), w->TxtGBwide);
        Type(wide);
        PressEnter();
        if (refusedIn == "wide") {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), w->TxtGBwide);
            QCOMPARE(SelectedText(w->TxtGBwide), wide);
            return;
        }
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Focused(), w->TxtLong);
        QCOMPARE(Caption(w->LblGG), thick + "*" + wide);
        QCOMPARE(Caption(w->LblDWeight), unitWeight);
    }

    void plateWidthLeftWithoutEnterComputesWithoutMinimum_data() {
        QTest::addColumn<QString>("thick");
        QTest::addColumn<QString>("wide");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("empty width") << "10" << "" << "0 Kg/m";
        QTest::newRow("half of 10 mm") << "10" << "5" << "0.3925 Kg/m";
        QTest::newRow("negative thickness") << "-10" << "1000" << "0 Kg/m";
        QTest::newRow("negative width") << "10" << "-1000" << "0 Kg/m";
    }
    void plateWidthLeftWithoutEnterComputesWithoutMinimum() {
        QFETCH(QString, thick);
        QFETCH(QString, wide);
        QFETCH(QString, unitWeight);
        Type(thick);
        Tab();  // the width field follows in the tab order only backwards: click it
        ClickOn(w->TxtGBwide);
        Type(wide);
        ClickOn(w->TxtLong);
        QCOMPARE(Caption(w->LblDWeight), unitWeight);
        QVERIFY(w->DWeight >= 0);
        QVERIFY(boxes->seen.empty());
    }

    void thicknessFieldClearsTheUnitWeight() {
        Type("10");
        PressEnter();
        Type("1000");
        PressEnter();
        QCOMPARE(double(w->DWeight), 78.5);
        ClickOn(w->TxtGBthick);
        QCOMPARE(double(w->DWeight), 0.0);
        Retype("20");
        ClickOn(w->TxtGBwide);
        ClickOn(w->TxtLong);
        QCOMPARE(Caption(w->LblDWeight), QString("157 Kg/m"));
    }

    void lengthFieldChecksItsMinimum_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1.9") << "1.9" << false;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("2abc") << "2abc" << true;
        QTest::newRow("empty") << "" << false;
    }
    void lengthFieldChecksItsMinimum() {
        QFETCH(QString, length);
        QFETCH(bool, accepted);
        EnterInto(w->TxtNum, "5");  // the quantity, waiting to be selected
        boxes->Clear();
        EnterInto(w->TxtLong, length);
        if (accepted) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Focused(), w->TxtNum);
            QCOMPARE(SelectedText(w->TxtNum), QString("5"));
        } else {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), w->TxtLong);
            QCOMPARE(SelectedText(w->TxtLong), length);
        }
    }

    void quantityFieldChecksItsMinimumAndCalculates_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0.3") << "0.3" << true;
        QTest::newRow("0.29") << "0.29" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("abc") << "abc" << false;
    }
    void quantityFieldChecksItsMinimumAndCalculates() {
        QFETCH(QString, quantity);
        QFETCH(bool, accepted);
        w->DWeight = 10;
        ClickOn(w->TxtLong);
        Type("1000");
        EnterInto(w->TxtNum, quantity);
        if (accepted) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Caption(w->Lblnum), quantity);
            QCOMPARE(Caption(w->Lblzweight), QString("3千克"));
            QCOMPARE(Focused(), w->TxtNum);
        } else {
            ExpectErrorBoxOnce();
            QCOMPARE(Caption(w->Lblzweight), QString());
            QCOMPARE(SelectedText(w->TxtNum), quantity);
        }
    }

    void totalsAreRoundedAndWritten_data() {
        QTest::addColumn<double>("unit");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("total");
        QTest::newRow("worked example") << 3.059 << "6000" << "183.54千克";
        QTest::newRow("917.7") << 3.059 << "30000" << "917.7千克";
        QTest::newRow("over 1000 rounds") << 3.059 << "60000" << "1835千克";
        QTest::newRow("exactly 1000") << 1.0 << "100000" << "1000千克";
        QTest::newRow("half to even") << 100.05 << "1000" << "1000千克";
        QTest::newRow("999.99") << 99.999 << "1000" << "999.99千克";
        QTest::newRow("below 1") << 0.05 << "1000" << "0.5千克";
        QTest::newRow("2^31 - 0.5 keeps its fraction") << 214748364.75 << "1000" << "2147483647.5千克";
        QTest::newRow("just below 2^31 - 0.5") << 214748364.74 << "1000" << "2147483647千克";
        QTest::newRow("no unit weight yet") << 0.0 << "6000" << "0千克";
        QTest::newRow("beyond the double range") << 1e300 << "1E300" << "";
    }
    void totalsAreRoundedAndWritten() {
        QFETCH(double, unit);
        QFETCH(QString, length);
        QFETCH(QString, total);
        w->DWeight = unit;
        EnterInto(w->TxtLong, length);
        Type("10");
        PressEnter();
        QCOMPARE(Caption(w->Lblzweight), total);
        QVERIFY(boxes->seen.empty());
    }

    void calculationPutsTheLeadingZeroBeforeAPoint() {
        w->LblDWeight->SetCaption(".889 Kg/m");
        ClickOn(w->CmdOk);
        QCOMPARE(Caption(w->LblDWeight), QString("0.889 Kg/m"));
    }

    void computeButtonUsesEmptyFieldsAsZero() {
        w->DWeight = 5;
        ClickOn(w->CmdOk);
        QCOMPARE(Caption(w->Lblnum), QString());
        QCOMPARE(Caption(w->Lblzweight), QString("0千克"));
        QVERIFY(boxes->seen.empty());
    }

    void computeButtonRefusesANegativeLengthOrQuantity_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("refusedIn");
        QTest::newRow("length") << "-6000" << "2" << "TxtLong";
        QTest::newRow("quantity") << "6000" << "-2" << "TxtNum";
        QTest::newRow("both: length first") << "-1" << "-2" << "TxtLong";
    }
    void computeButtonRefusesANegativeLengthOrQuantity() {
        QFETCH(QString, length);
        QFETCH(QString, quantity);
        QFETCH(QString, refusedIn);
        w->DWeight = 5;
        ClickOn(w->TxtLong);
        Type(length);
        ClickOn(w->TxtNum);
        Type(quantity);
        ClickOn(w->CmdOk);
        ExpectErrorBoxOnce();
        QCOMPARE(Focused()->objectName(), refusedIn);
        QCOMPARE(SelectedText(Focused()), refusedIn == "TxtLong" ? length : quantity);
        QCOMPARE(Caption(w->Lblzweight), QString());
    }

    void quantityEnterRefusesANegativeLength() {
        w->DWeight = 5;
        ClickOn(w->TxtLong);
        Type("-6000");
        EnterInto(w->TxtNum, "2");
        ExpectErrorBoxOnce();
        QCOMPARE(Focused(), w->TxtLong);
        QCOMPARE(Caption(w->Lblzweight), QString());
    }

    void switchingPreparesTheChosenKind_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("standard");
        QTest::newRow("plate") << "OptGB" << "钢板" << "TxtGBthick" << "";
        QTest::newRow("pipe") << "OptGG" << "钢管（焊管）" << "TxtGG" << " 采用标准：\r YB 242-63";
        QTest::newRow("H") << "OptHG" << "H 型钢" << "ComboHG" << " 采用标准：\r GB/T 11263-1998";
        QTest::newRow("equal angle") << "OptDJG" << "等边角钢" << "ComboDJG" << " 采用标准：\r GB 9787-88";
        QTest::newRow("unequal angle") << "OptBJG" << "不等边角钢" << "ComboBJG" << " 采用标准：\r GB 9788-88";
        QTest::newRow("checkered") << "OptHWB" << "花纹板" << "ComboHWB" << " 采用标准：\r GB 3277-91";
        QTest::newRow("round bar") << "OptYG" << "圆钢" << "ComboYG" << " 采用标准：\r GB 702-86、705-89";
        QTest::newRow("C") << "OptCG" << "C 型钢" << "TxtCG" << " 采用标准：\r ";
        QTest::newRow("channel") << "OptCaoG" << "槽钢" << "ComboCaoGLX" << " 采用标准：\r GB 707-88";
    }
    void switchingPreparesTheChosenKind() {
        QFETCH(QString, option);
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, standard);
        for (ui::TextBox* field : w->TypedFields()) field->setText("7");
        w->ComboDJG->setEditText(" 5#");
        w->DWeight = 12.5;
        w->LblGG->SetCaption("x");
        auto* chosen = w->findChild<ui::OptionButton*>(option);
        ClickOn(chosen);
        QVERIFY(chosen->isChecked());
        for (ui::OptionButton* o : w->Options()) {
            QCOMPARE(o->isChecked(), o == chosen);
            QCOMPARE(BackColor(o), o == chosen ? kRed : w->palette().color(QPalette::Button));
        }
        for (ui::TextBox* field : w->TypedFields()) QCOMPARE(Text(field), QString());
        QCOMPARE(Text(w->ComboDJG), QString("请选择规格"));
        QCOMPARE(Text(w->ComboYG), QString("请选择圆钢规格(外径)"));
        QCOMPARE(w->ComboDJG->count(), 20);
        QCOMPARE(Caption(w->LblXH), type);
        QCOMPARE(Caption(w->LblOther), standard);
        QCOMPARE(Caption(w->LblGG), QString());
        QCOMPARE(Focused()->objectName(), target);
        // Every switch leaves no unit weight: itself, or its first field on getting the focus.
        QCOMPARE(double(w->DWeight), 0.0);
        QVERIFY(boxes->seen.empty());
    }

    void resetReturnsToThePlate() {
        ClickOn(w->OptDJG);
        ClickOn(w->Command2);
        QVERIFY(w->OptGB->isChecked());
        QCOMPARE(BackColor(w->OptGB), kRed);
        QCOMPARE(BackColor(w->OptDJG), w->palette().color(QPalette::Button));
        QCOMPARE(Caption(w->LblXH), QString(" 钢板 "));
        QCOMPARE(Caption(w->LblOther), QString());
        QCOMPARE(Focused(), w->TxtGBthick);

        ClickOn(w->Command2);  // with the plate already chosen
        QCOMPARE(Caption(w->LblXH), QString("钢板"));
        QVERIFY(w->OptGB->isChecked());
    }

    void optionReachedByKeyboardIsChosen() {
        // Tab stops only at the chosen option of the group.
        w->OptGB->setFocus(Qt::OtherFocusReason);  // already chosen: nothing happens
        QCOMPARE(Focused(), w->OptGB);
        Tab();
        QCOMPARE(Focused(), w->ComboYG);
        QVERIFY(w->OptGB->isChecked());
        // An arrow key moves to the next option, which the focus arrival chooses.
        w->OptGB->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Down);
        QVERIFY(w->OptYG->isChecked());
        QCOMPARE(Focused(), w->ComboYG);
        QCOMPARE(Caption(w->LblXH), QString("圆钢"));
    }

    void tabStopsAtTheOptionChosenFromCode() {
        ClickOn(w->TxtCG);  // its arrival chooses the C-section from code
        QVERIFY(w->OptCG->isChecked());
        w->ComboCaoG->setFocus(Qt::OtherFocusReason);
        Tab();
        QCOMPARE(Focused(), w->OptCG);
        QVERIFY(w->OptCG->isChecked());
        QVERIFY(!w->OptGB->isChecked());
    }

    void downAfterResetPicksTheFirstEntry() {
        ClickOn(w->OptDJG);
        PickByKeys(w->ComboDJG, " 5#");
        ClickOn(w->Command2);
        QCOMPARE(Text(w->ComboDJG), QString("请选择规格"));
        ClickOn(w->ComboDJG);
        PressKey(Qt::Key_Down);
        QCOMPARE(Text(w->ComboDJG), w->ComboDJG->itemText(0));
        QVERIFY(w->OptDJG->isChecked());
        QCOMPARE(Focused(), w->ComboDJGthick);
    }

    void exitQuestionNoOrCancelChangesNothing_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Answer::No);
        QTest::newRow("Cancel") << int(Answer::Cancel);
        QTest::newRow("Escape") << int(Answer::Escape);
    }
    void exitQuestionNoOrCancelChangesNothing() {
        QFETCH(int, answer);
        // Half way through an angle: picked, a length entered, a quantity half-typed.
        ClickOn(w->OptDJG);
        PickByMouse(w->ComboDJG, " 5#");
        PickByMouse(w->ComboDJGthick, "50*4");
        EnterEach({"6000"});
        Type("1");
        QCOMPARE(Focused(), w->TxtNum);
        const QStringList before = Snapshot(*w);
        boxes->answers.push_back(Answer(answer));
        QVERIFY(!w->close());
        Settle();
        QCOMPARE(boxes->seen.size(), size_t(1));
        const Box& box = boxes->seen.front();
        QCOMPARE(box.text, QString("您是否确定退出工具箱？"));
        QCOMPARE(box.title, QString("请确定您的操作"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(w->isVisible());
        QCOMPARE(Snapshot(*w), before);
        QCOMPARE(Focused(), w->TxtNum);
        Type("0");
        PressEnter();
        QCOMPARE(Caption(w->Lblzweight), QString("183.54千克"));
    }

    void exitQuestionYesEndsTheProgram() {
        boxes->answers.push_back(Answer::Yes);
        QEventLoop loop;  // stands for the application's own loop
        QTimer::singleShot(0, w.get(), [this] { w->close(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
