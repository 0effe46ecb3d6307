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

class CalculatorTest : public WindowTest {
    Q_OBJECT

    void ExpectErrorBoxOnce() { ExpectOneBox(*boxes, kErrorText, "错误的输入"); }

private slots:
    void startsWithThePlateChosen() {
        QVERIFY(calc->isActiveWindow());
        QVERIFY(calc->OptGB->isChecked());
        QCOMPARE(BackColor(calc->OptGB), kRed);
        QCOMPARE(Focused(), calc->TxtGBthick);
        QCOMPARE(Caption(calc->LblXH), QString("钢板"));
        for (auto* l : {calc->LblGG, calc->Lblnum, calc->LblDWeight, calc->Lblzweight, calc->LblOther}) QCOMPARE(Caption(l), QString());
        QCOMPARE(Text(calc->ComboYG), QString("请选择圆钢规格(外径)"));
        QCOMPARE(Text(calc->ComboHG), QString("请选择"));
        QCOMPARE(Text(calc->ComboCaoGLX), QString("请选择类型"));
        QCOMPARE(Text(calc->ComboBJG), QString("请选择规格"));
        const std::pair<QComboBox*, int> counts[] = {
            {calc->ComboYG, 69}, {calc->ComboDJG, 20}, {calc->ComboHWB, 3}, {calc->ComboHWBthick, 10}, {calc->ComboHG, 31},
            {calc->ComboBJG, 19}, {calc->ComboCaoGLX, 2}, {calc->ComboDJGthick, 0}, {calc->ComboBJGthick, 0},
            {calc->ComboHGJM, 0}, {calc->ComboCaoG, 0}};
        for (auto [list, count] : counts) QCOMPARE(list->count(), count);
        QCOMPARE(calc->ComboYG->itemText(0), QString("圆钢外径 5.5 mm "));
        QCOMPARE(calc->ComboCaoGLX->itemText(1), QString("轻型槽钢"));
        QCOMPARE(calc->windowTitle(), QString("Tolvara"));
        QCOMPARE(calc->objectName(), QString("FrmTools"));
        QVERIFY(boxes->seen.empty());
    }

    void tabOrderFollowsTheDesign() {
        const char* order[] = {"OptGB", "OptYG", "ComboYG", "OptGG", "OptCaoG", "ComboCaoG", "OptCG", "OptHG",
                               "ComboHG", "TxtGBwide", "TxtGBthick", "OptDJG", "ComboDJG", "OptBJG", "ComboBJG",
                               "OptHWB", "ComboHWB", "TxtLong", "TxtNum", "CmdOk", "Command2", "ComboHWBthick",
                               "ComboBJGthick", "ComboDJGthick", "ComboHGJM", "TxtWide", "ComboCaoGLX", "TxtCG",
                               "TxtCG2", "TxtCG3", "TxtGG", "TxtGG2", "Cgx", "Command1"};
        QWidget* at = calc->OptGB;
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
        QCOMPARE(Caption(calc->LblGG), QString("6*1500"));
        QCOMPARE(Caption(calc->LblDWeight), QString("70.65 Kg/m"));
        QCOMPARE(Caption(calc->Lblnum), QString("2"));
        QCOMPARE(Caption(calc->Lblzweight), QString("847.8千克"));
        QCOMPARE(Focused(), calc->TxtNum);
        QVERIFY(boxes->seen.empty());
        PressEnter();  // again: the same result
        QCOMPARE(Caption(calc->Lblzweight), QString("847.8千克"));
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
            QCOMPARE(Focused(), calc->TxtGBthick);
            QCOMPARE(SelectedText(calc->TxtGBthick), thick);
            return;
        }
        QCOMPARE(Focused(), calc->TxtGBwide);
        Type(wide);
        PressEnter();
        if (refusedIn == "wide") {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), calc->TxtGBwide);
            QCOMPARE(SelectedText(calc->TxtGBwide), wide);
            return;
        }
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Focused(), calc->TxtLong);
        QCOMPARE(Caption(calc->LblGG), thick + "*" + wide);
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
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
        ClickOn(calc->TxtGBwide);
        Type(wide);
        ClickOn(calc->TxtLong);
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
        QVERIFY(calc->DWeight >= 0);
        QVERIFY(boxes->seen.empty());
    }

    void thicknessFieldClearsTheUnitWeight() {
        Type("10");
        PressEnter();
        Type("1000");
        PressEnter();
        QCOMPARE(double(calc->DWeight), 78.5);
        ClickOn(calc->TxtGBthick);
        QCOMPARE(double(calc->DWeight), 0.0);
        Retype("20");
        ClickOn(calc->TxtGBwide);
        ClickOn(calc->TxtLong);
        QCOMPARE(Caption(calc->LblDWeight), QString("157 Kg/m"));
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
        EnterInto(calc->TxtNum, "5");  // the quantity, waiting to be selected
        boxes->Clear();
        EnterInto(calc->TxtLong, length);
        if (accepted) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Focused(), calc->TxtNum);
            QCOMPARE(SelectedText(calc->TxtNum), QString("5"));
        } else {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), calc->TxtLong);
            QCOMPARE(SelectedText(calc->TxtLong), length);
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
        calc->DWeight = 10;
        ClickOn(calc->TxtLong);
        Type("1000");
        EnterInto(calc->TxtNum, quantity);
        if (accepted) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Caption(calc->Lblnum), quantity);
            QCOMPARE(Caption(calc->Lblzweight), QString("3千克"));
            QCOMPARE(Focused(), calc->TxtNum);
        } else {
            ExpectErrorBoxOnce();
            QCOMPARE(Caption(calc->Lblzweight), QString());
            QCOMPARE(SelectedText(calc->TxtNum), quantity);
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
        calc->DWeight = unit;
        EnterInto(calc->TxtLong, length);
        Type("10");
        PressEnter();
        QCOMPARE(Caption(calc->Lblzweight), total);
        QVERIFY(boxes->seen.empty());
    }

    void calculationPutsTheLeadingZeroBeforeAPoint() {
        calc->LblDWeight->SetCaption(".889 Kg/m");
        ClickOn(calc->CmdOk);
        QCOMPARE(Caption(calc->LblDWeight), QString("0.889 Kg/m"));
    }

    void computeButtonUsesEmptyFieldsAsZero() {
        calc->DWeight = 5;
        ClickOn(calc->CmdOk);
        QCOMPARE(Caption(calc->Lblnum), QString());
        QCOMPARE(Caption(calc->Lblzweight), QString("0千克"));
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
        calc->DWeight = 5;
        ClickOn(calc->TxtLong);
        Type(length);
        ClickOn(calc->TxtNum);
        Type(quantity);
        ClickOn(calc->CmdOk);
        ExpectErrorBoxOnce();
        QCOMPARE(Focused()->objectName(), refusedIn);
        QCOMPARE(SelectedText(Focused()), refusedIn == "TxtLong" ? length : quantity);
        QCOMPARE(Caption(calc->Lblzweight), QString());
    }

    void quantityEnterRefusesANegativeLength() {
        calc->DWeight = 5;
        ClickOn(calc->TxtLong);
        Type("-6000");
        EnterInto(calc->TxtNum, "2");
        ExpectErrorBoxOnce();
        QCOMPARE(Focused(), calc->TxtLong);
        QCOMPARE(Caption(calc->Lblzweight), QString());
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
        for (ui::TextBox* field : calc->TypedFields()) field->setText("7");
        calc->ComboDJG->setEditText(" 5#");
        calc->DWeight = 12.5;
        calc->LblGG->SetCaption("x");
        auto* chosen = calc->findChild<ui::OptionButton*>(option);
        ClickOn(chosen);
        QVERIFY(chosen->isChecked());
        for (ui::OptionButton* o : calc->Options()) {
            QCOMPARE(o->isChecked(), o == chosen);
            QCOMPARE(BackColor(o), o == chosen ? kRed : calc->palette().color(QPalette::Button));
        }
        for (ui::TextBox* field : calc->TypedFields()) QCOMPARE(Text(field), QString());
        QCOMPARE(Text(calc->ComboDJG), QString("请选择规格"));
        QCOMPARE(Text(calc->ComboYG), QString("请选择圆钢规格(外径)"));
        QCOMPARE(calc->ComboDJG->count(), 20);
        QCOMPARE(Caption(calc->LblXH), type);
        QCOMPARE(Caption(calc->LblOther), standard);
        QCOMPARE(Caption(calc->LblGG), QString());
        QCOMPARE(Focused()->objectName(), target);
        // Every switch leaves no unit weight: itself, or its first field on getting the focus.
        QCOMPARE(double(calc->DWeight), 0.0);
        QVERIFY(boxes->seen.empty());
    }

    void resetReturnsToThePlate() {
        ClickOn(calc->OptDJG);
        ClickOn(calc->Command2);
        QVERIFY(calc->OptGB->isChecked());
        QCOMPARE(BackColor(calc->OptGB), kRed);
        QCOMPARE(BackColor(calc->OptDJG), calc->palette().color(QPalette::Button));
        QCOMPARE(Caption(calc->LblXH), QString(" 钢板 "));
        QCOMPARE(Caption(calc->LblOther), QString());
        QCOMPARE(Focused(), calc->TxtGBthick);

        ClickOn(calc->Command2);  // with the plate already chosen
        QCOMPARE(Caption(calc->LblXH), QString("钢板"));
        QVERIFY(calc->OptGB->isChecked());
    }

    void optionReachedByKeyboardIsChosen() {
        // Tab stops only at the chosen option of the group.
        calc->OptGB->setFocus(Qt::OtherFocusReason);  // already chosen: nothing happens
        QCOMPARE(Focused(), calc->OptGB);
        Tab();
        QCOMPARE(Focused(), calc->ComboYG);
        QVERIFY(calc->OptGB->isChecked());
        // An arrow key moves to the next option, which the focus arrival chooses.
        calc->OptGB->setFocus(Qt::OtherFocusReason);
        PressKey(Qt::Key_Down);
        QVERIFY(calc->OptYG->isChecked());
        QCOMPARE(Focused(), calc->ComboYG);
        QCOMPARE(Caption(calc->LblXH), QString("圆钢"));
    }

    void tabStopsAtTheOptionChosenFromCode() {
        ClickOn(calc->TxtCG);  // its arrival chooses the C-section from code
        QVERIFY(calc->OptCG->isChecked());
        calc->ComboCaoG->setFocus(Qt::OtherFocusReason);
        Tab();
        QCOMPARE(Focused(), calc->OptCG);
        QVERIFY(calc->OptCG->isChecked());
        QVERIFY(!calc->OptGB->isChecked());
    }

    void downAfterResetPicksTheFirstEntry() {
        ClickOn(calc->OptDJG);
        PickByKeys(calc->ComboDJG, " 5#");
        ClickOn(calc->Command2);
        QCOMPARE(Text(calc->ComboDJG), QString("请选择规格"));
        ClickOn(calc->ComboDJG);
        PressKey(Qt::Key_Down);
        QCOMPARE(Text(calc->ComboDJG), calc->ComboDJG->itemText(0));
        QVERIFY(calc->OptDJG->isChecked());
        QCOMPARE(Focused(), calc->ComboDJGthick);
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
        ClickOn(calc->OptDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        PickByMouse(calc->ComboDJGthick, "50*4");
        EnterEach({"6000"});
        Type("1");
        QCOMPARE(Focused(), calc->TxtNum);
        const QStringList before = Snapshot(*calc);
        boxes->answers.push_back(Answer(answer));
        QVERIFY(!calc->close());
        Settle();
        QCOMPARE(boxes->seen.size(), size_t(1));
        const Box& box = boxes->seen.front();
        QCOMPARE(box.text, QString("您是否确定退出工具箱？"));
        QCOMPARE(box.title, QString("请确定您的操作"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(calc->isVisible());
        QCOMPARE(Snapshot(*calc), before);
        QCOMPARE(Focused(), calc->TxtNum);
        Type("0");
        PressEnter();
        QCOMPARE(Caption(calc->Lblzweight), QString("183.54千克"));
    }

    void exitQuestionYesEndsTheProgram() {
        boxes->answers.push_back(Answer::Yes);
        QEventLoop loop;  // stands for the application's own loop
        QTimer::singleShot(0, calc.get(), [this] { calc->close(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!calc->isVisible());
    }
};

QTEST_MAIN(CalculatorTest)
#include "calculator_test.moc"
