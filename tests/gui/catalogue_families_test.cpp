// The catalogue families with two lists (equal-leg angle, H-section, channel,
// unequal-leg angle) through real picks, typing and focus moves in the window.
//
// The message boxes are answered with Enter unless a test says otherwise; the
// release of that Enter reaches the list that has the focus afterwards, so a
// box that is seen exactly once also shows that closing it made nothing act again.
#include "support/fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <algorithm>

using namespace tolvara;
using namespace tolvara::test;

namespace {
const QColor kRed(255, 0, 0);
const QString kNoAngle = "不存在此种规格的角钢";
const QString kBadSize = "错误的规格";
const QString kInputError = "您的输入的错误";
const QString kInputTitle = "错误的输入";
const QString kNoSection = "不存在此种规格的型钢";
const QString kNoChannelType = "您选择的槽钢规格不存在。";
const QString kNoChannelNumber = "您输入的规格不存在。";

// Latin text is typed key by key; Chinese arrives as an input method commits it.
void Rewrite(const QString& text) {
    const bool latin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (latin) {
        Retype(text);
        return;
    }
    Retype("");
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(Focused(), &commit);
    Settle();
}

QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}
}  // namespace

class CatalogueFamiliesTest : public WindowTest {
    Q_OBJECT

    template <class T = QWidget> T* Named(const QString& name) {
        T* found = name.isEmpty() ? nullptr : calc->findChild<T*>(name);
        if (!name.isEmpty() && !found) qWarning("no control %s", qPrintable(name));
        return found;
    }

    // how: "mouse", "keys", or "typed" (the text followed by Enter).
    void Choose(const QString& listName, const QString& entry, const QString& how) {
        auto* list = Named<ui::ComboBox>(listName);
        if (how == "mouse") {
            PickByMouse(list, entry);
        } else if (how == "keys") {
            PickByKeys(list, entry);
        } else {
            if (Focused() != list) ClickOn(list);
            Rewrite(entry);
            PressEnter();
        }
    }

    void ExpectBoxOnce(const QString& text, const QString& title) { ExpectOneBox(*boxes, text, title); }

    void ExpectPanel(const QString& type, const QString& size, const QString& unitWeight) {
        QCOMPARE(Caption(calc->LblXH), type);
        QCOMPARE(Caption(calc->LblGG), size);
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
    }

private slots:
    void cleanup() {
        QCOMPARE(calc->SpecFound, 0);  // never left set after a handling
        WindowTest::cleanup();
    }

    void typicalRoad() {
        ClickOn(calc->OptDJG);
        QCOMPARE(Caption(calc->LblXH), QString("等边角钢"));
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r GB 9787-88"));
        QCOMPARE(Focused(), calc->ComboDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        QCOMPARE(Entries(calc->ComboDJGthick), QStringList({"50*3", "50*4", "50*5", "50*6"}));
        QCOMPARE(Focused(), calc->ComboDJGthick);
        PickByMouse(calc->ComboDJGthick, "50*4");
        QCOMPARE(calc->DWeight, 3.059);
        QCOMPARE(Focused(), calc->TxtLong);
        Type("6000");
        PressEnter();
        QCOMPARE(Focused(), calc->TxtNum);
        Type("10");
        PressEnter();
        QCOMPARE(Caption(calc->LblDWeight), QString("3.059 Kg/m"));
        QCOMPARE(Caption(calc->LblGG), QString("50*4"));
        QCOMPARE(Caption(calc->Lblnum), QString("10"));
        QCOMPARE(Caption(calc->Lblzweight), QString("183.54千克"));
        QVERIFY(boxes->seen.empty());
    }

    // The option is clicked first; the model (or channel type) is picked, then
    // the size (or number) picked or typed. Afterwards the focus
    // arriving in `clearedBy` clears the unit weight and nothing else.
    void mainPath_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("modelList");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("modelHow");
        QTest::addColumn<QString>("sizeList");
        QTest::addColumn<QString>("waiting");  // the size list's text after the model pick
        QTest::addColumn<QStringList>("firstEntries");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("sizeHow");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shownSize");
        QTest::addColumn<QString>("unitWeight");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("clearedBy");

        const QStringList five = {"50*3", "50*4", "50*5", "50*6"};
        auto equal = [&](const char* name, const char* model, const char* modelHow, const QStringList& entries,
                         const char* size, const char* sizeHow, const char* unit, double weight) {
            QTest::newRow(name) << "OptDJG" << "ComboDJG" << model << modelHow << "ComboDJGthick" << "待选择" << entries
                                << int(entries.size()) << size << sizeHow << "等边角钢" << size << unit << weight
                                << "ComboDJG";
        };
        equal("angle, mouse", " 5#", "mouse", five, "50*4", "mouse", "3.059 Kg/m", 3.059);
        equal("angle, keys", " 2#", "keys", {"20*3", "20*4"}, "20*3", "keys", "0.889 Kg/m", 0.889);
        equal("angle, typed key", "5", "typed", five, "50*6", "typed", "4.465 Kg/m", 4.465);
        equal("angle, typed list text", " 12.5#", "typed", {"125*8", "125*10", "125*12", "125*14"}, "125*14",
              "typed", "26.193 Kg/m", 26.193);
        equal("angle, typed 12.5", "12.5", "typed", {"125*8", "125*10", "125*12", "125*14"}, "125*8", "mouse",
              "15.504 Kg/m", 15.504);
        equal("angle, last entry", " 20#", "keys", {"200*14", "200*16", "200*18", "200*20", "200*24"}, "200*24",
              "mouse", "71.168 Kg/m", 71.168);
        equal("angle, another model's size", " 5#", "mouse", five, "200*24", "typed", "71.168 Kg/m",
              71.168);

        auto h = [&](const char* name, const char* model, const char* modelHow, const QStringList& entries,
                     const char* section, const char* sectionHow, const char* size, const char* unit, double weight) {
            QTest::newRow(name) << "OptHG" << "ComboHG" << model << modelHow << "ComboHGJM" << "待选择" << entries
                                << int(entries.size()) << section << sectionHow << QString("H钢型号") + model << size
                                << unit << weight << "ComboHG";
        };
        h("H, mouse", "200*100", "mouse", {"198*99", "200*100"}, "200*100", "mouse", "200*100*5.5*8", "21.7 Kg/m",
          21.7);
        h("H, keys", "300*300", "keys", {"300*300", "300*305"}, "300*305", "keys", "300*305*15*15", "106 Kg/m", 106);
        h("H, typed", "200*100", "typed", {"198*99", "200*100"}, "198*99", "typed", "198*99*4.5*7", "18.5 Kg/m",
          18.5);
        h("H, another model's section", "100*50", "typed", {"100*50"}, "700*300", "typed", "700*300*13*24",
          "185 Kg/m", 185);
        h("H 400*200, keys", "400*200", "keys", {"396*199", "400*200"}, "396*199", "mouse",
          "396*199*7*11", "56.7 Kg/m", 56.7);

        auto channel = [&](const char* name, const char* type, const char* typeHow, const QStringList& first,
                           int count, const char* number, const char* numberHow, const char* dimension,
                           const char* unit, double weight) {
            QTest::newRow(name) << "OptCaoG" << "ComboCaoGLX" << type << typeHow << "ComboCaoG" << "待选" << first
                                << count << number << numberHow << QString::fromUtf8(type) + " " + number + "#" << dimension
                                << unit << weight << "ComboCaoG";
        };
        const QStringList hot = {"5", "6.3", "8", "10", "12.6", "14a", "14b", "16a", "16"};
        const QStringList light = {"5", "6.5", "8", "10", "12", "14", "14a", "16", "16a"};
        // The type decides the table: "5" names a different section in each.
        channel("channel 5, mouse", "槽钢", "mouse", hot, 30, "5", "mouse", "50*37*4.5", "5.438Kg/m", 5.438);
        channel("light channel 5, keys", "轻型槽钢", "keys", light, 22, "5", "keys", "50*32*4.4", "4.84Kg/m", 4.84);
        channel("channel 5, typed", "槽钢", "keys", hot, 30, "5", "typed", "50*37*4.5", "5.438Kg/m", 5.438);
        channel("light channel 5, typed", "轻型槽钢", "mouse", light, 22, "5", "typed", "50*32*4.4", "4.84Kg/m", 4.84);
        channel("channel 18", "槽钢", "mouse", hot, 30, "18", "typed", "180*70*9.0", "23Kg/m", 23);
        channel("light channel 22", "轻型槽钢", "mouse", light, 22, "22", "mouse", "220*82*5.4", "21Kg/m", 21);
        channel("channel 14a", "槽钢", "keys", hot, 30, "14a", "typed", "140*58*6.0", "14.535Kg/m", 14.535);
        channel("channel 36b", "槽钢", "mouse", hot, 30, "36b", "keys", "360*98*11.0", "53.466Kg/m", 53.466);

        auto unequal = [&](const char* name, const char* model, const char* modelHow, const QStringList& entries,
                           const char* size, const char* sizeHow, const char* unit, double weight) {
            QTest::newRow(name) << "OptBJG" << "ComboBJG" << model << modelHow << "ComboBJGthick" << "待选择"
                                << entries << int(entries.size()) << size << sizeHow << "不等边角钢" << size << unit
                                << weight << "ComboBJG";
        };
        unequal("unequal, mouse", "5/3.2", "mouse", {"50*32*3", "50*32*4"}, "50*32*4", "mouse", "2.494 Kg/m", 2.494);
        unequal("unequal, keys", "2.5/1.6", "keys", {"25*16*3", "25*16*4"}, "25*16*3", "keys", "0.912 Kg/m", 0.912);
        unequal("unequal 10/8", "10/8", "mouse", {"100*80*6", "100*80*7", "100*80*8", "100*80*10"}, "100*80*6",
                "mouse", "8.35 Kg/m", 8.35);
        unequal("unequal 11/7, same weight", "11/7", "keys", {"110*70*6", "110*70*7", "110*70*8", "110*70*10"},
                "110*70*6", "keys", "8.35 Kg/m", 8.35);
        unequal("unequal, last entry", "20/12.5", "mouse", {"200*125*12", "200*125*14", "200*125*16", "200*125*18"},
                "200*125*18", "mouse", "43.588 Kg/m", 43.588);
    }
    void mainPath() {
        QFETCH(QString, option);
        QFETCH(QString, modelList);
        QFETCH(QString, model);
        QFETCH(QString, modelHow);
        QFETCH(QString, sizeList);
        QFETCH(QString, waiting);
        QFETCH(QStringList, firstEntries);
        QFETCH(int, entryCount);
        QFETCH(QString, size);
        QFETCH(QString, sizeHow);
        QFETCH(QString, type);
        QFETCH(QString, shownSize);
        QFETCH(QString, unitWeight);
        QFETCH(double, weight);
        QFETCH(QString, clearedBy);
        auto* sizes = Named<ui::ComboBox>(sizeList);

        ClickOn(Named(option));
        QCOMPARE(Focused(), Named(modelList));
        Choose(modelList, model, modelHow);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Focused(), sizes);
        QCOMPARE(Text(sizes), waiting);
        QCOMPARE(sizes->count(), entryCount);
        QCOMPARE(Entries(sizes).mid(0, int(firstEntries.size())), firstEntries);
        QCOMPARE(calc->DWeight, 0.0);
        QCOMPARE(Caption(calc->LblGG), QString());
        QCOMPARE(Caption(calc->LblDWeight), QString());

        Choose(sizeList, size, sizeHow);
        QVERIFY(boxes->seen.empty());
        QCOMPARE(calc->DWeight, weight);
        ExpectPanel(type, shownSize, unitWeight);
        QCOMPARE(Focused(), calc->TxtLong);
        QVERIFY(Named<ui::OptionButton>(option)->isChecked());

        // Entering the first list clears the unit weight held, not the one shown.
        ClickOn(Named(clearedBy));
        QCOMPARE(calc->DWeight, 0.0);
        ExpectPanel(type, shownSize, unitWeight);
        QVERIFY(boxes->seen.empty());
    }

    // A text typed and confirmed with Enter that is no key of the catalogue.
    void typedMissIsRefused_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("before");  // "list=entry" picked first, if any
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");

        // The model list: no key at all, or the prompt.
        for (const char* text : {" 5", "5#", "05", "5.0", "5 ", "12.5#", "abc"})
            QTest::addRow("angle model '%s'", text)
                << "OptDJG" << "" << "ComboDJG" << text << kNoAngle << kBadSize << "ComboDJG" << "";
        for (const char* text : {"请选择规格", ""})
            QTest::addRow("angle model '%s'", text)
                << "OptDJG" << "" << "ComboDJG" << text << kInputError << kInputTitle << "ComboDJG" << text;
        for (const char* text : {"50x4", "50 * 4", "50*4 ", "20*3*"})
            QTest::addRow("angle size '%s'", text) << "OptDJG" << "ComboDJG= 5#" << "ComboDJGthick" << text
                                                            << kInputError << kInputTitle << "ComboDJGthick" << text;

        for (const char* text : {"100*100 ", " 100*100", "100X100", "请选择", "198*99"})
            QTest::addRow("H model '%s'", text)
                << "OptHG" << "" << "ComboHG" << text << kInputError << kInputTitle << "ComboHG" << text;
        for (const char* text : {"198*98", "200*100 ", "200*100*5.5*8"})
            QTest::addRow("H section '%s'", text)
                << "OptHG" << "ComboHG=200*100" << "ComboHGJM" << text << kNoSection << "错误的型号" << "ComboHGJM" << "";

        for (const char* text : {"14A", " 14a", "14a ", "14.0", "14", "6.5", "24", "27", ""})
            QTest::addRow("channel number '%s'", text) << "OptCaoG" << "ComboCaoGLX=槽钢" << "ComboCaoG" << text
                                                       << kNoChannelNumber << kInputTitle << "ComboCaoG" << text;
        for (const char* text : {"14b", "6.3", "12.6", "25a"})
            QTest::addRow("light channel number '%s'", text) << "OptCaoG" << "ComboCaoGLX=轻型槽钢" << "ComboCaoG" << text
                                                             << kNoChannelNumber << kInputTitle << "ComboCaoG" << text;
        QTest::newRow("channel number without a type")
            << "OptCaoG" << "" << "ComboCaoG" << "5" << kNoChannelType << "错误的选择" << "ComboCaoGLX" << "请选择类型";
    }
    void typedMissIsRefused() {
        QFETCH(QString, option);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, boxText);
        QFETCH(QString, boxTitle);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        ClickOn(Named(option));
        if (!before.isEmpty()) Choose(before.section('=', 0, 0), before.section('=', 1), "mouse");
        QVERIFY(boxes->seen.empty());
        Choose(field, text, "typed");
        ExpectBoxOnce(boxText, boxTitle);
        QCOMPARE(Focused(), Named(focus));
        QCOMPARE(SelectedText(Focused()), selected);
        QCOMPARE(calc->DWeight, 0.0);
        QVERIFY(Named<ui::OptionButton>(option)->isChecked());
    }

    // What a refused model leaves in the size list: untouched after
    // the prompt check, emptied and waiting after a text that is no key.
    void refusedModelLeavesTheSizeList_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("sizeText");
        const QStringList five = {"50*3", "50*4", "50*5", "50*6"};
        QTest::newRow("no key") << "5#" << QStringList() << "待选择";
        QTest::newRow("prompt") << "请选择规格" << five << "请选择规格";
        QTest::newRow("empty") << "" << five << "请选择规格";
    }
    void refusedModelLeavesTheSizeList() {
        QFETCH(QString, model);
        QFETCH(QStringList, entries);
        QFETCH(QString, sizeText);
        ClickOn(calc->OptDJG);
        PickByMouse(calc->ComboDJG, " 5#");
        ClickOn(calc->OptDJG);  // chosen again: the lists show their prompts, the entries stay
        Choose("ComboDJG", model, "typed");
        QCOMPARE(boxes->seen.size(), size_t(1));
        QCOMPARE(Entries(calc->ComboDJGthick), entries);
        QCOMPARE(Text(calc->ComboDJGthick), sizeText);
    }

    void refusedHModelLeavesTheSectionListEmpty() {
        ClickOn(calc->OptHG);
        PickByMouse(calc->ComboHG, "200*100");
        ClickOn(calc->ComboHG);
        Retype("100*100 ");
        PressEnter();
        ExpectBoxOnce(kInputError, kInputTitle);
        QCOMPARE(calc->ComboHGJM->count(), 0);
        QCOMPARE(Text(calc->ComboHGJM), QString("待选择"));
    }

    void hSectionMissShowsNotFound() {
        ClickOn(calc->OptHG);
        PickByMouse(calc->ComboHG, "200*100");
        Retype("198*98");
        PressEnter();
        ExpectBoxOnce(kNoSection, "错误的型号");
        for (auto* l : {calc->LblXH, calc->LblGG, calc->LblDWeight, calc->Lblzweight, calc->Lblnum})
            QCOMPARE(Caption(l), QString("不存在"));
        QCOMPARE(Caption(calc->LblOther), kNoSection);
        QCOMPARE(Focused(), calc->ComboHGJM);

        // A later successful pick does not write the note back.
        PickByMouse(calc->ComboHGJM, "200*100");
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Caption(calc->LblGG), QString("200*100*5.5*8"));
        QCOMPARE(Caption(calc->LblDWeight), QString("21.7 Kg/m"));
        QCOMPARE(Caption(calc->LblOther), kNoSection);
        QCOMPARE(Focused(), calc->TxtLong);
        // Only an option writes it again.
        ClickOn(calc->OptHG);
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r GB/T 11263-1998"));
    }

    // Entering the second list before the first one holds a model.
    void enteringSecondListBeforeAModel_data() {
        QTest::addColumn<QString>("option");  // "" leaves the plate chosen
        QTest::addColumn<QString>("emptied");  // a list whose text is deleted first
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("listText");
        QTest::newRow("angle") << "OptDJG" << "" << "ComboDJGthick" << kNoAngle << kBadSize << "ComboDJG" << ""
                               << "OptDJG" << "请选择规格";
        QTest::newRow("angle, plate chosen") << "" << "" << "ComboDJGthick" << kNoAngle << kBadSize << "ComboDJG"
                                             << "" << "OptDJG" << "请选择规格";
        QTest::newRow("angle, model list emptied") << "OptDJG" << "ComboDJG" << "ComboDJGthick" << kNoAngle
                                                   << kBadSize << "ComboDJG" << "" << "OptDJG" << "请选择规格";
        QTest::newRow("H") << "OptHG" << "" << "ComboHGJM" << kInputError << kInputTitle << "ComboHG" << "请选择"
                           << "OptHG" << "待选择";
        QTest::newRow("H, plate chosen") << "" << "" << "ComboHGJM" << kInputError << kInputTitle << "ComboHG"
                                         << "请选择" << "OptHG" << "待选择";
    }
    void enteringSecondListBeforeAModel() {
        QFETCH(QString, option);
        QFETCH(QString, emptied);
        QFETCH(QString, list);
        QFETCH(QString, boxText);
        QFETCH(QString, boxTitle);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        QFETCH(QString, chosen);
        QFETCH(QString, listText);
        if (!option.isEmpty()) ClickOn(Named(option));
        if (!emptied.isEmpty()) {
            ClickOn(Named(emptied));
            Retype("");
        }
        ClickOn(Named(list));
        ExpectBoxOnce(boxText, boxTitle);
        QCOMPARE(Focused(), Named(focus));
        QCOMPARE(SelectedText(Focused()), selected);
        QVERIFY(Named<ui::OptionButton>(chosen)->isChecked());
        QCOMPARE(Text(Named(list)), listText);
        QCOMPARE(Named<QComboBox>(list)->count(), 0);
    }

    // A pick made while another kind is chosen switches to its kind and is
    // used at once: the plate is chosen at start-up.
    void firstPickWhileAnotherKindIsChosen_data() {
        QTest::addColumn<QString>("modelList");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("sizeList");
        QTest::addColumn<int>("entryCount");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("unitWeight");
        QTest::newRow("angle, mouse") << "ComboDJG" << " 5#" << "mouse" << "OptDJG" << " GB 9787-88" << "ComboDJGthick"
                                      << 4 << "50*4" << "3.059 Kg/m";
        QTest::newRow("angle, typed") << "ComboDJG" << "5" << "typed" << "OptDJG" << " GB 9787-88" << "ComboDJGthick"
                                      << 4 << "50*5" << "3.77 Kg/m";
        QTest::newRow("H, keys") << "ComboHG" << "200*100" << "keys" << "OptHG" << " GB/T 11263-1998" << "ComboHGJM"
                                 << 2 << "198*99" << "18.5 Kg/m";
        QTest::newRow("H, typed") << "ComboHG" << "300*300" << "typed" << "OptHG" << " GB/T 11263-1998"
                                  << "ComboHGJM" << 2 << "300*300" << "94.5 Kg/m";
        QTest::newRow("channel, mouse") << "ComboCaoGLX" << "轻型槽钢" << "mouse" << "OptCaoG" << " GB 707-88"
                                        << "ComboCaoG" << 22 << "5" << "4.84Kg/m";
        QTest::newRow("unequal, mouse") << "ComboBJG" << "5/3.2" << "mouse" << "OptBJG" << " GB 9788-88"
                                        << "ComboBJGthick" << 2 << "50*32*4" << "2.494 Kg/m";
    }
    void firstPickWhileAnotherKindIsChosen() {
        QFETCH(QString, modelList);
        QFETCH(QString, model);
        QFETCH(QString, how);
        QFETCH(QString, option);
        QFETCH(QString, standard);
        QFETCH(QString, sizeList);
        QFETCH(int, entryCount);
        QFETCH(QString, size);
        QFETCH(QString, unitWeight);
        QVERIFY(calc->OptGB->isChecked());
        Choose(modelList, model, how);
        QVERIFY(boxes->seen.empty());
        auto* chosen = Named<ui::OptionButton>(option);
        QVERIFY(chosen->isChecked());
        QCOMPARE(BackColor(chosen), kRed);
        QCOMPARE(BackColor(calc->OptGB), calc->palette().color(QPalette::Button));
        QCOMPARE(Caption(calc->LblOther), " 采用标准：\r" + standard);
        QCOMPARE(Text(Named(modelList)), model);
        QCOMPARE(Focused(), Named(sizeList));
        QCOMPARE(Named<QComboBox>(sizeList)->count(), entryCount);
        Choose(sizeList, size, "mouse");
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Caption(calc->LblDWeight), unitWeight);
        QCOMPARE(Focused(), calc->TxtLong);
    }

    // Typing in the type list does nothing by itself; the number lookup reads
    // both texts, and they outlive the switch it makes.
    void channelNumberTypedWhileAnotherKindIsChosen() {
        ClickOn(calc->ComboCaoGLX);
        Rewrite("槽钢");
        PressEnter();
        QCOMPARE(calc->ComboCaoG->count(), 0);
        QVERIFY(calc->OptGB->isChecked());
        EnterInto(calc->ComboCaoG, "25b");
        QVERIFY(boxes->seen.empty());
        QVERIFY(calc->OptCaoG->isChecked());
        QCOMPARE(Caption(calc->LblOther), QString(" 采用标准：\r GB 707-88"));
        ExpectPanel("槽钢 25b#", "250*80*9.0", "31.335Kg/m");
        QCOMPARE(Focused(), calc->TxtLong);
    }

    // The type is read from the type list's text, not from the entries the
    // last type pick left in the number list.
    void channelTypeIsReadFromItsText() {
        ClickOn(calc->OptCaoG);
        PickByMouse(calc->ComboCaoGLX, "槽钢");
        PickByMouse(calc->ComboCaoGLX, "槽钢");
        QCOMPARE(calc->ComboCaoG->count(), 30);
        ClickOn(calc->ComboCaoGLX);
        Rewrite("轻型槽钢");
        EnterInto(calc->ComboCaoG, "5");
        QVERIFY(boxes->seen.empty());
        ExpectPanel("轻型槽钢 5#", "50*32*4.4", "4.84Kg/m");
        QCOMPARE(calc->ComboCaoG->count(), 30);
        PickByKeys(calc->ComboCaoGLX, "轻型槽钢");
        QCOMPARE(Entries(calc->ComboCaoG).mid(0, 3), QStringList({"5", "6.5", "8"}));
        QCOMPARE(calc->ComboCaoG->count(), 22);
    }

    void channelTypePickEmptiesTheFieldsAndNumberPickDoesNot() {
        ClickOn(calc->OptCaoG);
        PickByMouse(calc->ComboCaoGLX, "槽钢");
        PickByMouse(calc->ComboCaoG, "10");
        Type("6000");
        PressEnter();
        Type("2");
        PressEnter();
        QCOMPARE(Caption(calc->Lblzweight), QString("120.084千克"));
        PickByMouse(calc->ComboCaoG, "12.6");
        QCOMPARE(Text(calc->TxtLong), QString("6000"));
        QCOMPARE(SelectedText(calc->TxtLong), QString("6000"));
        QCOMPARE(Text(calc->TxtNum), QString("2"));
        QCOMPARE(Caption(calc->Lblzweight), QString("120.084千克"));
        PickByMouse(calc->ComboCaoGLX, "轻型槽钢");
        QCOMPARE(Text(calc->TxtLong), QString());
        QCOMPARE(Text(calc->TxtNum), QString());
        for (auto* l : {calc->LblGG, calc->LblDWeight, calc->Lblzweight, calc->Lblnum}) QCOMPARE(Caption(l), QString());
        QCOMPARE(Caption(calc->LblXH), QString("轻型槽钢"));
        QCOMPARE(Text(calc->ComboCaoG), QString("待选"));
        QCOMPARE(calc->DWeight, 0.0);
    }

    // Neither unequal-leg list acts on Enter, and a typed text is never looked up.
    void unequalAngleIgnoresEnter() {
        ClickOn(calc->OptBJG);
        Retype("5/3.2");
        PressEnter();
        QCOMPARE(Focused(), calc->ComboBJG);
        QCOMPARE(calc->ComboBJGthick->count(), 0);
        QCOMPARE(Text(calc->ComboBJGthick), QString("请选择规格"));

        PickByMouse(calc->ComboBJG, "5/3.2");
        PickByMouse(calc->ComboBJGthick, "50*32*4");
        EnterInto(calc->ComboBJGthick, "50*32*3");
        QCOMPARE(calc->DWeight, 2.494);
        ExpectPanel("不等边角钢", "50*32*4", "2.494 Kg/m");
        QCOMPARE(Focused(), calc->ComboBJGthick);
        QVERIFY(boxes->seen.empty());
    }

    // Re-entering the equal-angle size list runs the model pick again:
    // the accepted size and the calculation are cleared, the list is
    // filled afresh (once, although the pick runs twice).
    void equalAngleSizeListRefillsOnEntry_data() {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("click") << false;
        QTest::newRow("tab") << true;  // from the unequal-leg list, which precedes it
    }
    void equalAngleSizeListRefillsOnEntry() {
        QFETCH(bool, byTab);
        ClickOn(calc->OptDJG);
        PickByKeys(calc->ComboDJG, " 7#");
        PickByKeys(calc->ComboDJGthick, "70*6");
        Type("6000");
        PressEnter();
        Type("2");
        PressEnter();
        QCOMPARE(Caption(calc->Lblzweight), QString("76.872千克"));
        if (byTab) {
            ClickOn(calc->ComboBJGthick);
            Tab();
        } else {
            ClickOn(calc->ComboDJGthick);
        }
        QVERIFY(boxes->seen.empty());
        QCOMPARE(Focused(), calc->ComboDJGthick);
        QCOMPARE(Entries(calc->ComboDJGthick), QStringList({"70*4", "70*5", "70*6", "70*7", "70*8"}));
        QCOMPARE(Text(calc->ComboDJGthick), QString("待选择"));
        QCOMPARE(calc->DWeight, 0.0);
        for (auto* l : {calc->LblGG, calc->LblDWeight, calc->Lblzweight, calc->Lblnum}) QCOMPARE(Caption(l), QString());
        QCOMPARE(Text(calc->TxtLong), QString());
        QCOMPARE(Text(calc->TxtNum), QString());
        QCOMPARE(Caption(calc->LblXH), QString("等边角钢"));
    }

    // The H-section list is rebuilt from the model text each time it is
    // entered, also from a model typed without Enter.
    void hSectionListRebuildsOnEntry() {
        ClickOn(calc->OptHG);
        PickByMouse(calc->ComboHG, "200*100");
        PickByMouse(calc->ComboHGJM, "200*100");
        QCOMPARE(calc->DWeight, 21.7);
        ClickOn(calc->ComboHGJM);
        QCOMPARE(Text(calc->ComboHGJM), QString("待选择"));
        QCOMPARE(Entries(calc->ComboHGJM), QStringList({"198*99", "200*100"}));
        QCOMPARE(calc->DWeight, 0.0);
        ExpectPanel("H钢型号200*100", "", "");

        ClickOn(calc->ComboHG);
        Retype("300*300");  // no Enter: the section list reads the text when entered
        ClickOn(calc->ComboHGJM);
        QCOMPARE(Entries(calc->ComboHGJM), QStringList({"300*300", "300*305"}));
        QCOMPARE(Caption(calc->LblXH), QString("H钢型号300*300"));
        QVERIFY(boxes->seen.empty());
    }

    // The unequal-leg size list keeps its entries through switches,
    // and a pick from it works under any kind without switching.
    void unequalAngleSizesOutliveASwitch() {
        ClickOn(calc->OptBJG);
        PickByMouse(calc->ComboBJG, "5/3.2");
        ClickOn(calc->OptGB);
        QCOMPARE(Text(calc->ComboBJGthick), QString("请选择规格"));
        QCOMPARE(calc->ComboBJGthick->count(), 2);
        PickByMouse(calc->ComboBJGthick, "50*32*4");
        QVERIFY(boxes->seen.empty());
        QCOMPARE(calc->DWeight, 2.494);
        ExpectPanel("钢板", "50*32*4", "2.494 Kg/m");
        QVERIFY(calc->OptGB->isChecked());
        QCOMPARE(Focused(), calc->TxtLong);

        // Entering the list changes nothing; a pick moves to the next size.
        ClickOn(calc->ComboBJGthick);
        QCOMPARE(calc->DWeight, 2.494);
        ClickOn(calc->OptBJG);
        PickByKeys(calc->ComboBJGthick, "50*32*3");
        QCOMPARE(calc->DWeight, 1.908);
        ExpectPanel("不等边角钢", "50*32*3", "1.908 Kg/m");
    }

    // Every way of answering a box only closes it.
    void boxAnswerDoesNotMatter_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Answer::Ok);
        QTest::newRow("Cancel") << int(Answer::Cancel);
        QTest::newRow("Escape") << int(Answer::Escape);
        QTest::newRow("Enter") << int(Answer::Enter);
    }
    void boxAnswerDoesNotMatter() {
        QFETCH(int, answer);
        ClickOn(calc->OptDJG);
        boxes->answers.push_back(Answer(answer));
        Retype("");
        PressEnter();
        ExpectBoxOnce(kInputError, kInputTitle);
        QCOMPARE(Focused(), calc->ComboDJG);
        QCOMPARE(calc->ComboDJGthick->count(), 0);
    }
};

QTEST_MAIN(CatalogueFamiliesTest)
#include "catalogue_families_test.moc"
