// A long random walk of real events over the windows: typed texts from a pool of
// good, bad, huge, blank and non-ASCII ones, Enter, Tab, arrows, clicks, list picks,
// the worksheet opened and closed, the exit question refused, rows added to the
// bill of materials and its window walked (cells typed into, undo, redo, delete,
// move, copy, paste, exports), and every message box answered in every way. After
// each event the invariants a user relies on are checked. The walk is
// reproducible from its seed:
//   TOLVARA_SOAK_SEED=N TOLVARA_SOAK_EVENTS=M soak_test
#include "support/fixture.h"

#include "core/number.h"
#include "core/takeoff/autosave.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/format.h"
#include "takeoff/frm_list.h"
#include "takeoff/frm_paste_preview.h"
#include "takeoff/list_session.h"
#include "toolkit/platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>
#include <random>

using namespace tolvara;
using namespace tolvara::test;

namespace {

quint64 EnvNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// What the user types, by kind; a kind is drawn first, so that the rarer kinds
// come up as often as the good texts. Never "inf" or "nan" as words, so that any
// label showing them has made them up itself.
const QList<QStringList>& Kinds() {
    static const QList<QStringList> kinds = {
        // good
        {"6", "1500", "6000", "2", "10", "400", "200", "8", "13", "1", "0.5", ".5", "3.0", "1e3", "114", "4", "160",
         "60", "20", "2.5", "1250", "0.3", " 5#", "50*4", "5", "14a", "36b", "10/8", "11/7", "400*400", "12.5",
         " 12.5#"},
        // bad and near misses
        {"abc", "12abc", "&H", "&HFF", "&O17", "&H7FFFFFFF", "1,5", " 6 ", "5#", "05", "14A", "100*100 ", "0", "0.0",
         "1e", "e5", "--1", "+3", "1d2", "..5", "3.", "*", "6m"},
        // negative
        {"-1", "-0", "-6000", "-0.5", "-1E308", "-2147483648.5", "-&H10", " - 3"},
        // huge and tiny
        {"1E308", "1E999", "1E-320", "2147483647.5", "2147483646.5", "9999999999999999", "4.9E-324",
         "1.7976931348623157E308", "&H7FFFFFFF", QString(300, '9'), "0." + QString(200, '0') + "1"},
        // empty and blank
        {"", " ", "   ", "\t", QString(100, ' ') + "7"},
        // non-ASCII
        {"钢板", "５", "①", "é", "六", "😀", "1２", "　6"},
    };
    return kinds;
}

// The boxes the program may show: text, title, icon and buttons.
bool IsSystemBox(const Box& box) {
    constexpr auto kError = QMessageBox::Critical;
    const auto okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    static const QList<Box> known = {
        {"您的输入的错误", "错误的输入", kError, okCancel},
        {"您是否确定退出工具箱？", "请确定您的操作", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {"H型钢长度输入错误", "错误的输入", kError, okCancel},
        {"不存在此种规格的角钢", "错误的规格", kError, okCancel},
        {"请选择花纹板的规格", "错误的操作", QMessageBox::Information, okCancel},
        {"您选择的规格不存在", "错误的选择", kError, okCancel},
        {"您选择的槽钢规格不存在。", "错误的选择", kError, okCancel},
        {"您输入的规格不存在。", "错误的输入", kError, okCancel},
        {"不存在此种规格的型钢", "错误的型号", kError, okCancel},
        {"请先计算总重，再加入清单", "加入清单", QMessageBox::Information, QMessageBox::Ok},
        {"请先输入花纹板宽度", "加入清单", QMessageBox::Information, QMessageBox::Ok},
        {"请先进行数据分析，再加入清单", "加入清单", QMessageBox::Information, QMessageBox::Ok},
    };
    for (const Box& k : known) {
        if (box.text == k.text && box.title == k.title && box.icon == k.icon && box.buttons == k.buttons) return true;
    }
    // A cell refused in the list window names the row and the column.
    static const QRegularExpression refusedCell("^第 [0-9]+ 项的“[^”]+”：.+，未作修改。$");
    if (box.title == "材料清单" && box.icon == QMessageBox::Warning && box.buttons == QMessageBox::Ok &&
        refusedCell.match(box.text).hasMatch())
        return true;
    if (box.title == "加入清单" && box.icon == QMessageBox::Warning && box.text.startsWith("不能加入清单："))
        return true;
    if (box.text == "清空材料清单中的全部构件吗？（可以撤销）" && box.title == "材料清单" &&
        box.icon == QMessageBox::Question)
        return true;
    static const QRegularExpression missing("^数据筐 [1-6] 未输入数据$");
    return box.title == "Tolvara" && box.icon == QMessageBox::NoIcon && box.buttons == QMessageBox::Ok &&
           missing.match(box.text).hasMatch();
}

// A weight as a label shows it: a number, never negative, never "inf" or "nan".
bool IsWeightText(const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    return !text.trimmed().startsWith('-') && !text.contains("inf", Qt::CaseInsensitive) &&
           !text.contains("nan", Qt::CaseInsensitive) &&
           TextToNumber(text::ToUtf8(text)) >= 0;  // a caption made only of a unit reads as 0
}

// The resident set, to see that a long session does not grow.
QString Resident() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return QString::fromLatin1(line.mid(6).simplified());
    return {};
}

}  // namespace

class SoakTest : public WindowTest {
    Q_OBJECT
    std::mt19937_64 rng;
    quint64 seed = 0;
    long step = 0;
    std::deque<QString> trail;  // the last actions, for the failure report
    std::deque<std::function<void()>> plan;  // the rest of a road under way
    // How deep the walk went: boxes answered, worksheets opened, totals and reports shown.
    long boxCount = 0, sheetCount = 0, totalCount = 0, reportCount = 0, listEvents = 0, previewCount = 0;
    QString lastTotal, lastReport, exportFailed;
    QTimer previewWatcher;

    // Ctrl+V of plain text in the list shows what it would add and waits for an
    // answer: 加入 or Escape, once the preview is on the screen and active, as for
    // a box. Should the window manager or compositor not activate it (the walk's
    // keys are synthetic and may reach a window that does not hold the keyboard),
    // it is answered after a second all the same rather than waited on for ever.
    QElapsedTimer previewShown;
    void AnswerPastePreview() {
        auto* preview = qobject_cast<takeoff::FrmPastePreview*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible() || preview->property("answered").toBool()) return;
        if (!preview->windowHandle() || !preview->windowHandle()->isExposed()) return;
        if (!preview->property("exposed").toBool()) {
            preview->setProperty("exposed", true);
            previewShown.start();
        }
        if (ui::WindowManagerActivates() && QApplication::activeWindow() != preview && previewShown.elapsed() < 1000)
            return;
        preview->setProperty("answered", true);
        ++previewCount;
        // 加入 is disabled when no line gave a row: then only Escape answers.
        auto* add = Named<QAbstractButton>(preview, "CmdPasteAdd");
        if (add->isEnabled() && Chance(50)) {
            Note(QString("paste preview: %1").arg(add->text()));
            QTest::mouseClick(add, Qt::LeftButton);
        } else {
            Note("paste preview: Escape");
            QTest::keyClick(preview, Qt::Key_Escape);
        }
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T> const T& AnyOf(const QList<T>& list) { return list[Below(int(list.size()))]; }

    void Note(const QString& action) {
        trail.push_back(QString::number(step) + ": " + action);
        if (trail.size() > 25) trail.pop_front();
    }

    QString Failure(const QString& what) const {
        QString report = QString("%1 after event %2, seed %3 (rerun with TOLVARA_SOAK_SEED=%3)\nlast events:\n")
                             .arg(what)
                             .arg(step)
                             .arg(seed);
        for (const QString& line : trail) report += "  " + line + "\n";
        return report;
    }

    // The window that takes the user's events now.
    QWidget* Front() {
        if (FrmHsteel* sheet = ShownWorksheet()) return sheet;
        return calc.get();
    }

    QList<QWidget*> Controls(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractButton*>(w);
            // A list's own line edit is reached through the list.
            if (control && !w->objectName().isEmpty() && w->isVisible() && w->isEnabled()) controls << w;
        }
        return controls;
    }

    void SendText(QWidget* target, const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.unicode() < 128 && c.isPrint()) {
                QTest::keyClick(target, c.toLatin1());
            } else {
                // One event per character, a surrogate pair included.
                const int n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
                i += n - 1;
            }
        }
    }

    void TypeSomething(bool mostlyGood = false) {
        QWidget* target = Focused();
        if (!target) return;
        const QStringList& kind = mostlyGood && Chance(70) ? Kinds().front() : AnyOf(Kinds());
        const QString text = AnyOf(kind);
        const bool replace = mostlyGood || Chance(60);
        Note(QString("type %1\"%2\" into %3")
                 .arg(replace ? "over " : "")
                 .arg(text.size() > 20 ? text.left(8) + "…(" + QString::number(text.size()) + ")" : text)
                 .arg(target->objectName()));
        if (replace) {
            QTest::keyClick(target, Qt::Key_Home);
            QTest::keyClick(target, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClick(target, Qt::Key_Delete);
        }
        SendText(target, text);
        Settle();
    }

    void PressSomeKey() {
        QWidget* target = Focused();
        if (!target) return;
        static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Return, {}}, {Qt::Key_Return, {}}, {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Tab, {}},    {Qt::Key_Tab, {}},    {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Up, {}},     {Qt::Key_Down, {}},   {Qt::Key_Left, {}},   {Qt::Key_Right, {}},
            {Qt::Key_Home, {}},   {Qt::Key_End, {}},    {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}},
            {Qt::Key_Space, {}},  {Qt::Key_Escape, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_Down, Qt::AltModifier},
        };
        const auto [key, modifiers] = AnyOf(keys);
        Note(QString("key %1 in %2").arg(QKeySequence(key | modifiers).toString()).arg(target->objectName()));
        QTest::keyPress(target, key, modifiers);
        // The release goes where the focus is now, as on a real keyboard.
        if (QWidget* now = Focused()) QTest::keyRelease(now, key, modifiers);
        Settle();
    }

    void ClickSomething() {
        const QList<QWidget*> controls = Controls(Front());
        if (controls.isEmpty()) return;
        QWidget* target = AnyOf(controls);
        Note("click " + target->objectName());
        ClickOn(target);
    }

    void PickSomething() {
        QList<QComboBox*> lists;
        for (QWidget* w : Controls(Front()))
            if (auto* list = qobject_cast<QComboBox*>(w); list && list->count() > 0) lists << list;
        if (lists.isEmpty()) return;
        QComboBox* list = AnyOf(lists);
        const QString entry = list->itemText(Below(list->count()));
        const bool byMouse = Chance(50);
        Note(QString("pick \"%1\" from %2 by %3").arg(entry, list->objectName(), byMouse ? "mouse" : "keys"));
        if (byMouse) PickByMouse(list, entry);
        else PickByKeys(list, entry);
    }

    // Whatever the user does with a list's popup left open.
    void HandlePopup(QWidget* popup) {
        static const QList<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape};
        const Qt::Key key = AnyOf(keys);
        Note(QString("key %1 in the open list").arg(QKeySequence(key).toString()));
        QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(target, key);
        Settle();
    }

    void ToggleWorksheet() {
        if (FrmHsteel* sheet = ShownWorksheet()) {
            Note("close the worksheet");
            sheet->close();
            Settle();
        } else {
            Note("open the worksheet");
            ClickOn(calc->Command1);
            ++sheetCount;
        }
    }

    void RefuseToExit() {
        static const QList<Answer> refusals = {Answer::No, Answer::Cancel, Answer::Escape};
        const Answer answer = AnyOf(refusals);
        Note(QString("close the calculator, answer %1").arg(int(answer)));
        boxes->answers = {answer};
        calc->close();
        Settle();
    }

    void PressEnter() {
        if (QWidget* target = Focused()) {
            Note("Enter in " + target->objectName());
            tolvara::test::PressEnter();
        }
    }

    // A user's road: a section chosen, then texts typed or picked with Enter after
    // each, which walks through the fields to the total or the report. Each step
    // is one event of the walk, checked like any other.
    void PlanRoad() {
        if (FrmHsteel* sheet = ShownWorksheet()) {
            QPointer<QWidget> first = sheet->Text[0];
            plan.push_back([this, first] {
                if (first && first->isVisible()) {
                    Note("click Text(0)");
                    ClickOn(first);
                }
            });
            if (Chance(50)) plan.push_back([this] { ClickSomething(); });
            for (int i = 0; i < 5; ++i) {
                plan.push_back([this] { TypeSomething(true); });
                plan.push_back([this] { LeaveField(); });
            }
            return;
        }
        const std::vector<ui::OptionButton*> options = calc->Options();
        QPointer<QWidget> option = options[size_t(Below(int(options.size())))];
        plan.push_back([this, option] {
            if (option && option->isVisible()) {
                Note("click " + option->objectName());
                ClickOn(option);
            }
        });
        for (int i = 0, n = 2 + Below(6); i < n; ++i) {
            plan.push_back([this] {
                auto* list = qobject_cast<QComboBox*>(Focused());
                if (list && list->count() > 0 && Chance(60)) {
                    const QString entry = list->itemText(Below(list->count()));
                    Note(QString("pick \"%1\" from %2 by keys").arg(entry, list->objectName()));
                    PickByKeys(list, entry);
                } else {
                    TypeSomething(true);
                }
            });
            plan.push_back([this] { LeaveField(); });
        }
        if (Chance(30)) {
            plan.push_back([this] {
                Note("click CmdOk");
                ClickOn(calc->CmdOk);
            });
        }
    }

    takeoff::FrmList* ListWindow() {
        takeoff::FrmList* window = lists->Window();
        return window && window->isVisible() ? window : nullptr;
    }

    // The bill of materials: a row added from the window in front, the list
    // window brought up, or one thing done in it.
    void ListEvent() {
        ++listEvents;
        takeoff::FrmList* window = ListWindow();
        if (!window || Chance(35)) {
            QWidget* target = Focused() ? Focused() : Front();
            const bool add = Chance(70);
            Note(QString("%1 in %2").arg(add ? "F9" : "Ctrl+L", target->objectName()));
            QTest::keyClick(target, add ? Qt::Key_F9 : Qt::Key_L, add ? Qt::NoModifier : Qt::ControlModifier);
            Settle();
            return;
        }
        auto* grid = Named<QTableView>(window, "GridList");
        const int rows = grid->model()->rowCount();
        const int roll = Below(100);
        if (roll < 30 && rows > 0) {
            const int row = Below(rows), column = Below(int(takeoff::kItemColumns.size()));
            const QString text = AnyOf(AnyOf(Kinds()));
            Note(QString("edit row %1 column %2 to \"%3\"").arg(row).arg(column).arg(text.left(20)));
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, column));
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            if (editor && editor != grid) {
                if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
                SendText(editor, text);
                QTest::keyClick(editor, Chance(80) ? Qt::Key_Return : Qt::Key_Escape);
            }
        } else if (roll < 70) {
            static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
                {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Delete, {}},
                {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Up, Qt::AltModifier}, {Qt::Key_Down, Qt::AltModifier},
                {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Down, {}},
                {Qt::Key_Up, {}}, {Qt::Key_Escape, {}}};
            const auto [key, modifiers] = AnyOf(keys);
            if (rows > 0 && Chance(50)) grid->selectRow(Below(rows));
            Note(QString("key %1 in the list").arg(QKeySequence(key | modifiers).toString()));
            grid->setFocus();
            QTest::keyClick(grid, key, modifiers);
        } else if (roll < 80) {
            const int column = Below(int(takeoff::kItemColumns.size()));
            Note(QString("sort the list by column %1").arg(column));
            grid->sortByColumn(column, Chance(50) ? Qt::AscendingOrder : Qt::DescendingOrder);
            if (Chance(50)) grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        } else if (roll < 88) {
            Note("switch the list's tab");
            auto* tabs = Named<QTabWidget>(window, "Tabs");
            tabs->setCurrentIndex(1 - tabs->currentIndex());
        } else if (roll < 95) {
            const auto format = rows <= 200 ? AnyOf(QList<exports::Format>{exports::Format::kCsv, exports::Format::kXlsx,
                                                                            exports::Format::kPdf})
                                             : exports::Format::kCsv;
            const std::string_view extension = exports::Info(format).extension;
            const QString path = DataFolder() + "/soak-export." + QString::fromLatin1(extension.data(), qsizetype(extension.size()));
            Note("export " + path);
            if (!window->Export(format, path)) exportFailed = path;
        } else {
            Note("close the list window");
            window->close();
        }
        Settle();
    }

    // Enter mostly; sometimes the field is left with Tab, its text unchecked.
    void LeaveField() {
        if (Chance(80)) return PressEnter();
        if (QWidget* target = Focused()) {
            Note("Tab from " + target->objectName());
            Tab();
        }
    }

    void OneEvent() {
        // How the next box is answered: any way at all, the exit question excepted.
        static const QList<Answer> answers = {Answer::Enter, Answer::Escape, Answer::Ok, Answer::Cancel};
        boxes->answers = {AnyOf(answers)};
        if (QWidget* popup = QApplication::activePopupWidget()) return HandlePopup(popup);
        if (!plan.empty()) {
            const auto next = plan.front();
            plan.pop_front();
            return next();
        }
        const int roll = Below(1000);
        if (roll < 60) return PlanRoad();
        if (roll < 120) return ListEvent();
        if (roll < 330) TypeSomething();
        else if (roll < 640) PressSomeKey();
        else if (roll < 880) ClickSomething();
        else if (roll < 970) PickSomething();
        else if (roll < 995) ToggleWorksheet();
        else if (!ShownWorksheet()) RefuseToExit();
    }

    // Returns what is wrong, or nothing.
    QString Broken() {
        for (const Box& box : boxes->seen) {
            if (!IsSystemBox(box)) return QString("a box not of the program: \"%1\" titled \"%2\"").arg(box.text, box.title);
        }
        boxCount += long(boxes->seen.size());
        boxes->Clear();
        FrmHsteel* sheet = ShownWorksheet();
        if (!sheet && !calc->isVisible()) return "neither window is visible";
        if (sheet && calc->isVisible()) return "both windows are visible";
        if (!exportFailed.isEmpty()) return "the export to " + exportFailed + " failed";
        if (takeoff::ListSession* session = calc->ListIfMade()) {
            const takeoff::List& list = session->list();
            const QString totals = text::FromUtf8(takeoff::TotalsLine(takeoff::ComputeTotals(list)));
            const auto* shown = Named<QLabel>(lists->Window(), "LblListTotal");
            if (shown && shown->text() != totals)
                return QString("the totals line says \"%1\" where the rows make \"%2\"").arg(shown->text(), totals);
            // What a crash now would bring back is the list as shown.
            session->FlushAutosave();
            QFile file(session->AutosavePath());
            // Before the first change there is nothing to keep: the next start begins empty too.
            if (!file.exists() && list == takeoff::NewList()) return {};
            if (!file.open(QIODevice::ReadOnly)) return "no autosave of the list";
            const QByteArray bytes = file.readAll();
            const auto read = takeoff::ReadAutosave(std::string_view(bytes.constData(), size_t(bytes.size())), "autosave");
            if (!read.list) return "the autosave does not read: " + text::FromUtf8(read.error);
            if (*read.list != list) return "the autosave holds another list than the one shown";
        }
        for (QWidget* window : {static_cast<QWidget*>(calc.get()), static_cast<QWidget*>(sheet)}) {
            if (!window) continue;
            for (auto* label : window->findChildren<QLabel*>()) {
                const auto* own = qobject_cast<const ui::Label*>(label);
                const QString caption = own ? Caption(own) : label->text();
                if (caption.contains("inf", Qt::CaseInsensitive) || caption.contains("nan", Qt::CaseInsensitive))
                    return QString("%1 shows \"%2\"").arg(label->objectName(), caption);
            }
        }
        for (auto* label : {calc->LblDWeight, calc->Lblzweight}) {
            if (!IsWeightText(Caption(label))) return QString("%1 shows \"%2\"").arg(label->objectName(), Caption(label));
        }
        if (const QString total = Caption(calc->Lblzweight); total != lastTotal) {
            lastTotal = total;
            totalCount += !total.isEmpty();
        }
        if (sheet) {
            if (const QString report = Caption(sheet->Label5); report != lastReport) {
                lastReport = report;
                reportCount += !report.isEmpty();
            }
            for (auto* report : {sheet->Label3, sheet->Label5}) {
                // Each line ends with its weight after "为"; the length before it is as typed.
                for (const QString& line : Caption(report).split(QChar(13))) {
                    const QString weight = line.section(QString("为"), -1);
                    if (line.contains(QString("为")) && !IsWeightText(weight))
                        return QString("%1 shows the line \"%2\"").arg(report->objectName(), line);
                }
            }
        }
        return {};
    }

private slots:
    void randomWalk() {
        seed = EnvNumber("TOLVARA_SOAK_SEED", 20261216);
        const long events = long(EnvNumber("TOLVARA_SOAK_EVENTS", 5000));
        rng.seed(seed);
        qInfo("soak: %ld events, seed %llu", events, static_cast<unsigned long long>(seed));
        previewWatcher.setInterval(5);
        connect(&previewWatcher, &QTimer::timeout, this, [this] { AnswerPastePreview(); });
        previewWatcher.start();
        QElapsedTimer clock;
        clock.start();
        for (step = 1; step <= events; ++step) {
            OneEvent();
            if (const QString wrong = Broken(); !wrong.isEmpty()) QFAIL(qPrintable(Failure(wrong)));
            if (step % 10000 == 0)
                qInfo("soak: %ld events, %.0f s, %s", step, clock.elapsed() / 1000.0, qPrintable(Resident()));
        }
        const takeoff::ListSession* session = calc->ListIfMade();
        qInfo("soak: %ld events in %.1f s, no failure; %ld boxes answered, the worksheet opened %ld times, "
              "%ld new totals and %ld new reports shown, %ld events of the list, %ld paste previews, %d rows at the end",
              events, clock.elapsed() / 1000.0, boxCount, sheetCount, totalCount, reportCount, listEvents, previewCount,
              session ? int(session->list().items.size()) : 0);
        if (FrmHsteel* sheet = ShownWorksheet()) sheet->close();
        Settle();
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
