// Welded pipe, round bar, checkered plate and C-section through the real window.
#include "support/fixture.h"

#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

class FamiliesTest : public WindowTest {
    Q_OBJECT

    void ExpectBoxOnce(const QString& text, const QString& title, QMessageBox::Icon icon = QMessageBox::Critical) {
        ExpectOneBox(*boxes, text, title, icon);
    }
    void ExpectErrorBoxOnce() { ExpectBoxOnce("您的输入的错误", "错误的输入"); }

private slots:
    // ---- welded pipe

    void pipeRoadGivesTheTotal() {
        ClickOn(calc->OptGG);
        QCOMPARE(Focused(), calc->TxtGG);
        EnterEach({"114", "4"});
        QCOMPARE(Caption(calc->LblGG), QString("焊管114*4"));
        QCOMPARE(Caption(calc->LblDWeight), QString("10.8511 Kg/m"));
        QCOMPARE(Focused(), calc->TxtLong);
        EnterEach({"6000", "2"});
        QCOMPARE(Caption(calc->Lblzweight), QString("130.2132千克"));
        QVERIFY(boxes->seen.empty());
    }

    void pipeEnterRefusesSmallAndImpossibleSizes_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("refusedIn");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("minimums") << "5" << "0.5" << "" << "0.0555 Kg/m";
        QTest::newRow("diameter 4.9") << "4.9" << "" << "TxtGG" << "";
        QTest::newRow("wall 0.4") << "114" << "0.4" << "TxtGG2" << "";
        QTest::newRow("solid bar") << "10" << "5" << "" << "0.6165 Kg/m";
        QTest::newRow("wall just over half") << "10" << "5.01" << "TxtGG2" << "";
        QTest::newRow("wall thicker than the diameter") << "10" << "20" << "TxtGG2" << "";
    }
    void pipeEnterRefusesSmallAndImpossibleSizes() {
        QFETCH(QString, diameter);
        QFETCH(QString, wall);
        QFETCH(QString, refusedIn);
        QFETCH(QString, unitWeight);
        ClickOn(calc->OptGG);
        Type(diameter);
        PressEnter();
        if (refusedIn != "TxtGG") {
            QCOMPARE(Focused(), calc->TxtGG2);
            Type(wall);
            PressEnter();
        }
        if (refusedIn.isEmpty()) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Caption(calc->LblDWeight), unitWeight);
            return;
        }
        ExpectErrorBoxOnce();
        QCOMPARE(Focused()->objectName(), refusedIn);
        QCOMPARE(SelectedText(Focused()), refusedIn == "TxtGG" ? diameter : wall);
        QCOMPARE(Caption(calc->LblDWeight), QString());
    }

    void pipeWallLeftWithoutEnterComputesWithoutMinimum_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("empty wall") << "114" << "" << "0 Kg/m";
        QTest::newRow("small") << "3" << "0.2" << "0.0138 Kg/m";
        QTest::newRow("wall over half") << "10" << "6" << "0 Kg/m";
        QTest::newRow("negative") << "-114" << "4" << "0 Kg/m";
    }
    void pipeWallLeftWithoutEnterComputesWithoutMinimum() {
        QFETCH(QString, diameter);
        QFETCH(QString, wall);
        QFETCH(QString, unitWeight);
        ClickOn(calc->OptGG);
        Type(diameter);
        ClickOn(calc->TxtGG2);
        Type(wall);
        Tab();
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
        QCOMPARE(Caption(calc->LblGG), "焊管" + diameter + "*" + wall);
        QVERIFY(boxes->seen.empty());
    }

    void pipeDiameterClickChoosesThePipe() {
        ClickOn(calc->OptDJG);
        ClickOn(calc->TxtGG);
        QVERIFY(calc->OptGG->isChecked());
        QCOMPARE(Caption(calc->LblXH), QString("钢管（焊管）"));
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r YB 242-63"));
        EnterEach({"114", "4", "6000", "2"});
        // A second click keeps the pipe but empties the length and the results.
        ClickOn(calc->TxtGG);
        QCOMPARE(Text(calc->TxtGG), QString("114"));
        QCOMPARE(Text(calc->TxtGG2), QString("4"));
        QCOMPARE(Text(calc->TxtLong), QString());
        QCOMPARE(Caption(calc->Lblzweight), QString());
        QCOMPARE(double(calc->DWeight), 0.0);
    }

    // ---- round bar

    void roundBarLooksUpPicksAndKeys_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("mouse") << "mouse" << "圆钢外径 10 mm " << "0.617Kg/m";
        QTest::newRow("keys") << "keys" << "圆钢外径 5.5 mm " << "0.186Kg/m";
        QTest::newRow("typed 10") << "typed" << "10" << "0.617Kg/m";
        QTest::newRow("typed 18") << "typed" << "18" << "2Kg/m";
        QTest::newRow("typed 250") << "typed" << "250" << "385Kg/m";
    }
    void roundBarLooksUpPicksAndKeys() {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, unitWeight);
        ClickOn(calc->OptYG);
        if (how == "mouse") PickByMouse(calc->ComboYG, text);
        else if (how == "keys") PickByKeys(calc->ComboYG, text);
        else EnterInto(calc->ComboYG, text);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Caption(calc->LblXH), QString("圆钢"));
        QCOMPARE(Caption(calc->LblGG), text);
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
        QCOMPARE(Focused(), calc->TxtLong);
    }

    void roundBarRefusesTextsThatAreNoKey_data() {
        QTest::addColumn<QString>("text");
        for (const char* t : {"37", "6.0", "10 ", "10mm", "圆钢外径 10 mm", "圆钢外径10 mm ", "请选择圆钢规格(外径)", ""})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void roundBarRefusesTextsThatAreNoKey() {
        QFETCH(QString, text);
        ClickOn(calc->OptYG);
        EnterInto(calc->ComboYG, text);
        ExpectBoxOnce("您输入的规格不存在。", "错误的输入");
        QCOMPARE(Focused(), calc->ComboYG);
        QCOMPARE(SelectedText(calc->ComboYG), text);
        QCOMPARE(Caption(calc->LblXH), QString("圆钢"));
        QCOMPARE(Caption(calc->LblDWeight), QString());
        QCOMPARE(double(calc->DWeight), 0.0);
    }

    void roundBarPickedWhileThePlateIsChosenIsUsedAtOnce() {
        PickByMouse(calc->ComboYG, "圆钢外径 20 mm ");
        QVERIFY(calc->OptYG->isChecked());
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Caption(calc->LblDWeight), QString("2.47Kg/m"));
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r GB 702-86、705-89"));
        EnterEach({"6000", "10"});
        QCOMPARE(Caption(calc->Lblzweight), QString("148.2千克"));
    }

    void roundBarTypedWithoutEnterLooksNothingUp() {
        ClickOn(calc->OptYG);
        ClickOn(calc->TxtLong);
        calc->DWeight = 3;
        ClickOn(calc->ComboYG);
        Retype("10");
        ClickOn(calc->TxtLong);
        QCOMPARE(double(calc->DWeight), 0.0);
        QCOMPARE(Caption(calc->LblGG), QString());
    }

    // ---- checkered plate

    void checkeredRoadGivesTheTotal() {
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWB, "菱形");
        QCOMPARE(Caption(calc->LblXH), QString("菱形花纹板"));
        QCOMPARE(Focused(), calc->ComboHWBthick);
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        QCOMPARE(Caption(calc->LblDWeight), QString("25.6 Kg/m2"));
        QCOMPARE(Focused(), calc->TxtWide);
        EnterEach({"1250"});
        QCOMPARE(Focused(), calc->TxtLong);
        QCOMPARE(double(calc->DWeight), 32.0);
        QCOMPARE(Caption(calc->LblGG), QString(" 3.0mm *1250mm"));
        QCOMPARE(Caption(calc->LblDWeight), QString("25.6 Kg/m2"));
        EnterEach({"6000", "2"});
        QCOMPARE(Caption(calc->Lblzweight), QString("384千克"));
        QVERIFY(boxes->seen.empty());

        // Leaving the width again starts from the area weight, not from 32.
        ClickOn(calc->TxtWide);
        ClickOn(calc->TxtLong);
        QCOMPARE(double(calc->DWeight), 32.0);
        ClickOn(calc->TxtWide);
        Retype("1000");
        ClickOn(calc->TxtLong);
        QCOMPARE(double(calc->DWeight), 25.6);
    }

    void checkeredWidthStartsFromWhatAnotherStepSet() {
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWB, "菱形");
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        ClickOn(calc->OptCaoG);  // the empty width gives 0, and so does the switch
        QCOMPARE(double(calc->DWeight), 0.0);
        // The switch's 0, though equal to the width's own last result, is the new base.
        ClickOn(calc->TxtWide);
        Type("1000");
        PressEnter();
        QCOMPARE(double(calc->DWeight), 0.0);
    }

    void checkeredWeightsFollowPatternAndThickness_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("扁豆形 3.0") << "扁豆形" << " 3.0mm " << "24.4 Kg/m2";
        QTest::newRow("圆豆形 3.0") << "圆豆形" << " 3.0mm " << "24.3 Kg/m2";
        QTest::newRow("菱形 7.0") << "菱形" << " 7.0 mm " << "59 Kg/m2";
    }
    void checkeredWeightsFollowPatternAndThickness() {
        QFETCH(QString, pattern);
        QFETCH(QString, thickness);
        QFETCH(QString, unitWeight);
        PickByKeys(calc->ComboHWB, pattern);  // while the plate is chosen: outlives the switch
        QVERIFY(calc->OptHWB->isChecked());
        QCOMPARE(Caption(calc->LblXH), pattern + "花纹板");
        PickByKeys(calc->ComboHWBthick, thickness);
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
        QVERIFY(boxes->seen.empty());
    }

    void checkeredThicknessBeforeAPatternIsRefused() {
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        ExpectBoxOnce("请选择花纹板的规格", "错误的操作", QMessageBox::Information);
        QCOMPARE(Focused(), calc->ComboHWB);
        QCOMPARE(double(calc->DWeight), 0.0);
    }

    void checkeredWidthChecksItsMinimumOnlyOnEnter_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("weight");
        QTest::newRow("0.3 with Enter") << "0.3" << true << false << 25.6 * 0.3 / 1000;
        QTest::newRow("0.2 with Enter") << "0.2" << true << true << 0.0;
        QTest::newRow("empty with Enter") << "" << true << true << 0.0;
        QTest::newRow("abc with Enter") << "abc" << true << true << 0.0;
        QTest::newRow("0.2 left by mouse") << "0.2" << false << false << 25.6 * 0.2 / 1000;
        QTest::newRow("negative left by mouse") << "-1250" << false << false << 0.0;
        QTest::newRow("with a unit") << "1250mm" << true << false << 32.0;
    }
    void checkeredWidthChecksItsMinimumOnlyOnEnter() {
        QFETCH(QString, width);
        QFETCH(bool, enter);
        QFETCH(bool, refused);
        QFETCH(double, weight);
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWB, "菱形");
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        Type(width);
        if (enter) PressEnter();
        else ClickOn(calc->TxtLong);
        if (refused) {
            ExpectErrorBoxOnce();
            QCOMPARE(Focused(), calc->TxtWide);
            QCOMPARE(SelectedText(calc->TxtWide), width);
            return;
        }
        QVERIFY(boxes->seen.empty());
        QCOMPARE(double(calc->DWeight), weight);
        QCOMPARE(Caption(calc->LblGG), " 3.0mm *" + width + "mm");
    }

    void checkeredPatternPickEmptiesTheLengthButTheThicknessPickDoesNot() {
        ClickOn(calc->OptHWB);
        PickByMouse(calc->ComboHWB, "菱形");
        PickByMouse(calc->ComboHWBthick, " 3.0mm ");
        EnterEach({"1250", "6000", "2"});
        PickByMouse(calc->ComboHWBthick, " 4.0mm ");
        QCOMPARE(Text(calc->TxtLong), QString("6000"));
        QCOMPARE(Caption(calc->LblDWeight), QString("33.4 Kg/m2"));
        PickByMouse(calc->ComboHWB, "扁豆形");
        QCOMPARE(Text(calc->TxtLong), QString());
        QCOMPARE(Caption(calc->LblDWeight), QString());
        QCOMPARE(Caption(calc->Lblzweight), QString());
        // The new pattern has no thickness yet: leaving the width gives nothing.
        ClickOn(calc->TxtWide);
        Retype("1000");
        ClickOn(calc->TxtLong);
        QCOMPARE(double(calc->DWeight), 0.0);
    }

    // ---- C-section

    void cSectionRoadGivesTheUnitWeight() {
        ClickOn(calc->OptCG);
        QCOMPARE(Caption(calc->LblXH), QString("C 型钢"));
        EnterEach({"160", "60", "20", "2.5"});
        QCOMPARE(Caption(calc->LblGG), QString("C160*60*2.5"));
        QCOMPARE(Caption(calc->LblDWeight), QString("6.08375 Kg/m"));
        QCOMPARE(Focused(), calc->TxtLong);
        EnterEach({"6000", "10"});
        QCOMPARE(Caption(calc->Lblzweight), QString("365.025千克"));
        QVERIFY(boxes->seen.empty());
    }

    void cSectionEnterChecksItsOddMinimums_data() {
        QTest::addColumn<QStringList>("texts");  // typed with Enter, in field order
        QTest::addColumn<QString>("refusedIn");
        QTest::newRow("height 8") << QStringList{"8"} << "TxtCG";
        QTest::newRow("lip 4") << QStringList{"160", "60", "4"} << "Cgx";
        QTest::newRow("flange 0 passes") << QStringList{"160", "0", "20", "2.5"} << "";
        QTest::newRow("bends over the length") << QStringList{"10", "0", "5", "10"} << "TxtCG3";
    }
    void cSectionEnterChecksItsOddMinimums() {
        QFETCH(QStringList, texts);
        QFETCH(QString, refusedIn);
        ClickOn(calc->OptCG);
        for (const QString& t : texts) {
            Type(t);
            PressEnter();
        }
        if (refusedIn.isEmpty()) {
            QVERIFY(boxes->seen.empty());
            QCOMPARE(Focused(), calc->TxtLong);
            return;
        }
        ExpectErrorBoxOnce();
        QCOMPARE(Focused()->objectName(), refusedIn);
        QCOMPARE(SelectedText(Focused()), texts.last());
    }

    void cSectionFlangeAndThicknessTestTheHeight() {
        ClickOn(calc->OptCG);
        Type("8");
        ClickOn(calc->TxtCG2);
        Type("60");
        PressEnter();
        ExpectErrorBoxOnce();
        QCOMPARE(Focused(), calc->TxtCG2);
        ClickOn(calc->TxtCG3);
        Type("2.5");
        PressEnter();
        ExpectErrorBoxOnce();
        QCOMPARE(Focused(), calc->TxtCG3);
    }

    void cSectionThicknessLeftByMouseComputesWhateverIsChosen() {
        ClickOn(calc->OptCG);
        EnterEach({"160", "60", "20"});
        Type("2.5");
        ClickOn(calc->CmdOk);
        QCOMPARE(Caption(calc->LblDWeight), QString("6.08375 Kg/m"));
        QCOMPARE(Caption(calc->LblGG), QString());
        // With the plate chosen and the C fields emptied, leaving it gives 0.
        ClickOn(calc->OptGB);
        ClickOn(calc->TxtCG3);
        QVERIFY(calc->OptGB->isChecked());
        ClickOn(calc->TxtLong);
        QCOMPARE(Caption(calc->LblDWeight), QString("0 Kg/m"));
    }

    void cSectionHeightClickChoosesIt() {
        ClickOn(calc->TxtCG);
        QVERIFY(calc->OptCG->isChecked());
        QCOMPARE(Caption(calc->LblXH), QString(" C 型钢"));
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r "));
    }
};

QTEST_MAIN(FamiliesTest)
#include "families_test.moc"
