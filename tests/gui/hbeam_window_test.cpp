// The H-beam worksheet through real events, opened from the calculator: entry by
// Enter, the analysis and its messages, the weld option and the reset, closing.
#include "support/fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>

using namespace tolvara;
using namespace tolvara::test;

namespace {
const QColor kRed(255, 0, 0);

// The two reports of the worked example 400*200*8*13, 6 m long, lines joined by 13.
QString Report(const char* lines[4]) {
    QStringList all;
    for (int i = 0; i < 4; ++i) all << QString::fromUtf8(lines[i]);
    return all.join(QChar(13));
}
const char* kUnitNoWelds[4] = {"  H 钢单位重量为 64 千克/米", "     翼板单位重量为41 千克/米",
                               "     腹板单位重量为23 千克/米", "     焊缝单位重量为0 千克/米"};
const char* kLongNoWelds[4] = {"  H 钢6米 重量为 386 千克", "     翼板6米 重量为245 千克",
                               "     腹板6米 重量为141 千克", "     焊缝6米 重量为0 千克"};
const char* kUnitWelds[4] = {"  H 钢单位重量为 65 千克/米", "     翼板单位重量为41 千克/米",
                             "     腹板单位重量为23 千克/米", "     焊缝单位重量为1 千克/米"};
const char* kLongWelds[4] = {"  H 钢6米 重量为 392 千克", "     翼板6米 重量为245 千克",
                             "     腹板6米 重量为141 千克", "     焊缝6米 重量为6 千克"};
const char* kLongLetter[4] = {"  H 钢6m米 重量为 386 千克", "     翼板6m米 重量为245 千克",
                              "     腹板6m米 重量为141 千克", "     焊缝6m米 重量为0 千克"};

bool Opaque(const QLabel* report) { return report->autoFillBackground() && BackColor(report) == kRed; }

}  // namespace

class HBeamWindowTest : public WindowTest {
    Q_OBJECT
    FrmHsteel* w = nullptr;

    // Opens the worksheet with the calculator's button, as the user does.
    void Open() {
        ClickOn(calc->Command1);
        w = ShownWorksheet();
        QVERIFY(w);
    }

    void Fill(const QStringList& dims, const QString& length) {
        for (int k = 0; k < 4; ++k) w->Text[k]->setText(dims[k]);
        w->TxtHlength->setText(length);
    }
    QStringList Dims() const {
        QStringList texts;
        for (ui::TextBox* field : w->Text) texts << Text(field);
        return texts;
    }

    void ExpectBoxOnce(const QString& text, const QString& title, QMessageBox::Icon icon,
                       QMessageBox::StandardButtons buttons) {
        ExpectOneBox(*boxes, text, title, icon, buttons);
    }

    void ExpectFresh() {
        QVERIFY(w->isActiveWindow());
        QCOMPARE(Focused(), w->Text[0]);
        QCOMPARE(Dims(), QStringList({"", "", "", ""}));
        QCOMPARE(Text(w->TxtHlength), QString());
        QVERIFY(w->OptH->isChecked());
        QVERIFY(!w->OptBH->isChecked());
        QCOMPARE(Text(w->TxtHanJao), QString("8"));
        QVERIFY(!w->TxtHanJao->isEnabled());
        QVERIFY(!w->Label6->isEnabled());
        for (ui::Label* report : {w->Label3, w->Label5}) {
            QCOMPARE(Caption(report), QString());
            QVERIFY(!report->autoFillBackground());
        }
        QVERIFY(w->state == HBeamState{});
    }

private slots:
    void cleanup() {
        WindowTest::cleanup();
        w = nullptr;
    }

    void opensInPlaceOfTheCalculator() {
        Open();
        QVERIFY(!calc->isVisible());
        QCOMPARE(w->objectName(), QString("frmHsteel"));
        QCOMPARE(w->windowTitle(), QString("普通钢结构制作--试件设计"));
        for (int k = 0; k < 4; ++k) QCOMPARE(w->Text[k]->objectName(), QString("Text(%1)").arg(k));
        ExpectFresh();
        QVERIFY(boxes->seen.empty());
    }

    void tabOrderFollowsTheDesign_data() {
        QTest::addColumn<bool>("welds");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("without welds") << false
            << QStringList{"Text(1)", "Text(2)", "Text(3)", "Command1", "TxtHlength", "Command2", "OptH", "Text(0)"};
        QTest::newRow("with welds") << true
            << QStringList{"Text(1)", "Text(2)", "Text(3)", "Command1", "TxtHlength", "Command2", "OptBH",
                           "TxtHanJao", "Text(0)"};
    }
    void tabOrderFollowsTheDesign() {
        QFETCH(bool, welds);
        QFETCH(QStringList, order);
        Open();
        if (welds) ClickOn(w->OptBH);
        QCOMPARE(Focused(), w->Text[0]);
        for (const QString& name : order) {
            Tab();
            QCOMPARE(Focused()->objectName(), name);
        }
        QCOMPARE(w->OptBH->isChecked(), welds);
    }

    void typingRoadAnalyses_data() {
        QTest::addColumn<bool>("welds");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("unitReport");
        QTest::addColumn<QString>("longReport");
        QTest::newRow("without welds") << false << "6" << Report(kUnitNoWelds) << Report(kLongNoWelds);
        QTest::newRow("with welds, W 8") << true << "6" << Report(kUnitWelds) << Report(kLongWelds);
        QTest::newRow("length with a letter") << false << "6m" << Report(kUnitNoWelds) << Report(kLongLetter);
    }
    void typingRoadAnalyses() {
        QFETCH(bool, welds);
        QFETCH(QString, length);
        QFETCH(QString, unitReport);
        QFETCH(QString, longReport);
        Open();
        if (welds) ClickOn(w->OptBH);
        const char* dims[4] = {"400", "200", "8", "13"};
        for (int k = 0; k < 3; ++k) {
            Type(dims[k]);
            PressEnter();
            QCOMPARE(Focused(), w->Text[k + 1]);
            QCOMPARE(SelectedText(w->Text[k + 1]), QString());
        }
        Type(dims[3]);
        PressEnter();
        QCOMPARE(Focused(), w->TxtHlength);
        QCOMPARE(Text(w->TxtHlength), QString("1"));
        QCOMPARE(SelectedText(w->TxtHlength), QString("1"));
        QCOMPARE(Caption(w->Label3), QString());

        Type(length);
        PressEnter();
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Dims(), QStringList({"400", "200", "8", "13"}));
        QCOMPARE(Caption(w->Label3), unitReport);
        QCOMPARE(Caption(w->Label5), longReport);
        QVERIFY(Opaque(w->Label3));
        QVERIFY(Opaque(w->Label5));
        QCOMPARE(Focused(), w->TxtHlength);
    }

    void emptyDimensionIsNamed_data() {
        QTest::addColumn<QStringList>("dims");
        QTest::addColumn<int>("named");
        QTest::newRow("A") << QStringList{"", "200", "8", "13"} << 0;
        QTest::newRow("C") << QStringList{"400", "200", "", "13"} << 2;
        QTest::newRow("D") << QStringList{"400", "200", "8", ""} << 3;
        QTest::newRow("B and D: the first") << QStringList{"400", "", "8", ""} << 1;
    }
    void emptyDimensionIsNamed() {
        QFETCH(QStringList, dims);
        QFETCH(int, named);
        Open();
        Fill(dims, "6");
        ClickOn(w->Command1);
        ExpectBoxOnce(QString("数据筐 %1 未输入数据").arg(named + 1), "Tolvara", QMessageBox::NoIcon, QMessageBox::Ok);
        QCOMPARE(Focused(), w->Text[named]);
        QCOMPARE(Dims(), dims);
        QCOMPARE(Caption(w->Label3), QString());
        QVERIFY(!w->Label3->autoFillBackground());
    }

    void sizesBelowZeroAreRefused_data() {
        QTest::addColumn<QStringList>("dims");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("arranged");
        QTest::newRow("web height below 0") << QStringList{"8", "13", "400", "200"} << "6"
                                            << QStringList{"13", "200", "8", "400"};
        QTest::newRow("negative length") << QStringList{"200", "400", "13", "8"} << "-6"
                                         << QStringList{"400", "200", "8", "13"};
    }
    void sizesBelowZeroAreRefused() {
        QFETCH(QStringList, dims);
        QFETCH(QString, length);
        QFETCH(QStringList, arranged);
        Open();
        Fill({"400", "200", "8", "13"}, "6");
        ClickOn(w->Command1);
        const HBeamState before = w->state;
        Fill(dims, length);
        ClickOn(w->Command1);
        ExpectBoxOnce("您的输入的错误", "错误的输入", QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(Dims(), arranged);
        QCOMPARE(Focused(), w->Text[0]);
        QCOMPARE(SelectedText(w->Text[0]), arranged[0]);
        QCOMPARE(Caption(w->Label3), Report(kUnitNoWelds));
        QCOMPARE(Caption(w->Label5), Report(kLongNoWelds));
        QVERIFY(w->state == before);
    }

    void weldOptionAndResetEmptyTheSheet_data() {
        QTest::addColumn<QString>("chosenBefore");  // option chosen before the analysis
        QTest::addColumn<QString>("reset");         // what is clicked after it
        QTest::addColumn<bool>("weldField");
        QTest::newRow("with welds") << "" << "OptBH" << true;
        QTest::newRow("without welds again") << "OptBH" << "OptH" << false;
        QTest::newRow("重新输入 with welds") << "OptBH" << "Command2" << true;
        QTest::newRow("重新输入 without welds") << "" << "Command2" << false;
    }
    void weldOptionAndResetEmptyTheSheet() {
        QFETCH(QString, chosenBefore);
        QFETCH(QString, reset);
        QFETCH(bool, weldField);
        Open();
        if (!chosenBefore.isEmpty()) ClickOn(w->findChild<QWidget*>(chosenBefore));
        Fill({"400", "200", "8", "13"}, "6");
        ClickOn(w->Command1);
        QVERIFY(!Caption(w->Label3).isEmpty());
        QVERIFY(w->state.YBWeight > 0);

        ClickOn(w->findChild<QWidget*>(reset));
        QCOMPARE(Dims(), QStringList({"", "", "", ""}));
        QCOMPARE(Text(w->TxtHlength), QString());
        QCOMPARE(Focused(), w->Text[0]);
        for (ui::Label* report : {w->Label3, w->Label5}) {
            QCOMPARE(Caption(report), QString());
            QVERIFY(Opaque(report));  // opaque since the analysis, and staying so
        }
        QVERIFY(w->state == HBeamState{});
        QCOMPARE(w->OptBH->isChecked(), weldField);
        QCOMPARE(w->TxtHanJao->isEnabled(), weldField);
        QCOMPARE(w->Label6->isEnabled(), weldField);
        QCOMPARE(Text(w->TxtHanJao), QString("8"));
        QVERIFY(boxes->seen.empty());
    }

    void lengthEnterRefusesNoLength_data() {
        QTest::addColumn<QString>("length");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
        QTest::newRow("no number") << "m6";
    }
    void lengthEnterRefusesNoLength() {
        QFETCH(QString, length);
        Open();
        Fill({"400", "200", "8", "13"}, "");
        ClickOn(w->TxtHlength);
        Type(length);
        PressEnter();
        ExpectBoxOnce("H型钢长度输入错误", "错误的输入", QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(Focused(), w->TxtHlength);
        QCOMPARE(SelectedText(w->TxtHlength), QString("1"));
        QCOMPARE(Caption(w->Label5), QString());
        PressEnter();  // the 1 put back is a length
        QVERIFY(Caption(w->Label5).startsWith("  H 钢1米 重量为 64 千克"));
        QVERIFY(boxes->seen.empty());
    }

    void closingBringsBackTheCalculatorAsItWas() {
        EnterEach({"6", "1500"});  // a plate with its unit weight shown
        Type("60");                 // and a half-typed length
        const QStringList before = Snapshot(*calc);
        Open();
        ClickOn(w->OptBH);
        Fill({"400", "200", "8", "13"}, "6");
        ClickOn(w->Command1);
        QPointer<FrmHsteel> first = w;
        QVERIFY(w->close());
        Settle();
        QVERIFY(calc->isVisible());
        QVERIFY(calc->isActiveWindow());
        QCOMPARE(Snapshot(*calc), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());

        // The calculator takes focus moves again: the width's handlers run.
        ClickOn(calc->TxtGBwide);
        Retype("1200");
        PressEnter();
        QCOMPARE(Focused(), calc->TxtLong);
        QCOMPARE(Caption(calc->LblDWeight), QString("56.52 Kg/m"));

        Open();
        ExpectFresh();
        QVERIFY(boxes->seen.empty());
    }

    void exitQuestionYesEndsTheProgramAfterTheSheet() {
        Open();
        QVERIFY(w->close());
        Settle();
        boxes->answers.push_back(Answer::Yes);
        QEventLoop loop;  // stands for the application's own loop
        QTimer::singleShot(0, calc.get(), [this] { calc->close(); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(boxes->seen.size(), size_t(1));
        QCOMPARE(boxes->seen.front().text, QString("您是否确定退出工具箱？"));
        QVERIFY(!calc->isVisible());
    }
};

QTEST_MAIN(HBeamWindowTest)
#include "hbeam_window_test.moc"
