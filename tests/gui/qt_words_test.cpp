// The words Qt draws itself, through real events: the standard buttons of the
// program's boxes, a field's menu, the list's print preview and file dialogs read
// Chinese whatever the desktop's language, while the program's own texts and the
// boxes' keys stay as they were. Without Qt's translation they read English and
// nothing is said.
#include "support/fixture.h"

#include "calculator/app.h"
#include "takeoff/frm_list.h"
#include "takeoff/items_model.h"
#include "takeoff/list_session.h"
#include "toolkit/events.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

#include <functional>

using namespace tolvara;
using namespace tolvara::test;

namespace {

using Words = QMap<QMessageBox::StandardButton, QString>;

// A text as read, without its mnemonic: "是(&Y)" and "&Yes" read 是 and Yes.
QString Read(QString text) {
    return text.section('\t', 0, 0).remove(QRegularExpression(QStringLiteral("\\(&.\\)|&(?=.)")));
}

Words Read(const Words& words) {
    Words read;
    for (auto it = words.begin(); it != words.end(); ++it) read.insert(it.key(), Read(it.value()));
    return read;
}

bool HasLatinLetters(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))); }

// Once a T opens (a modal dialog or a popup menu), hands it to answer, from a
// timer, as the user at the screen would.
template <class T> void WhenOpen(std::function<void(T*)> answer) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        for (QWidget* top : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            auto* opened = qobject_cast<T*>(top);
            if (!opened || !opened->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            answer(opened);
            return;
        }
    });
    poll->start();
}

// What a file dialog shows in Qt's words: its labels, its buttons' texts and
// the tool buttons' tips.
struct FileDialogWords {
    QString title, lookIn, fileName, fileType, accept, reject;
    QStringList tips;
};

FileDialogWords ReadFileDialog(QFileDialog* dialog) {
    FileDialogWords seen;
    seen.title = dialog->windowTitle();
    auto label = [dialog](const char* name) {
        const auto* l = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? Read(l->text()) : QStringLiteral("(none)");
    };
    seen.lookIn = label("lookInLabel");
    seen.fileName = label("fileNameLabel");
    seen.fileType = label("fileTypeLabel");
    if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) seen.accept = Read(b->text());
            if (box->buttonRole(b) == QDialogButtonBox::RejectRole) seen.reject = Read(b->text());
        }
    }
    for (const QToolButton* b : dialog->findChildren<QToolButton*>())
        if (b->isVisible()) seen.tips << b->toolTip();
    return seen;
}

}  // namespace

class QtWordsTest : public WindowTest {
    Q_OBJECT

    takeoff::ListSession& List() { return calc->TheList(); }

    // A plate in the list, and the list's window shown with Ctrl+L.
    takeoff::FrmList* ListWithAPlate() {
        EnterEach({"6", "1500", "6000", "2"});
        PressIn(Focused(), Qt::Key_F9);
        return ShowList();
    }

    // Refuses a plate 0.19 mm thick with the error box, answered with Enter.
    void RefuseAThinPlate() {
        QCOMPARE(Focused(), calc->TxtGBthick);
        Type("0.19");
        PressEnter();
        QCOMPARE(boxes->seen.size(), size_t(1));
        const Box& box = boxes->seen.front();
        QCOMPARE(box.text, QString("您的输入的错误"));
        QCOMPARE(box.title, QString("错误的输入"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.pressed, QMessageBox::Ok);  // Enter presses 确定, the default, as before
        // The field is refused as before: the focus back in it, its text selected.
        QCOMPARE(Focused(), calc->TxtGBthick);
        QCOMPARE(SelectedText(calc->TxtGBthick), QString("0.19"));
    }

private slots:
    void theErrorBoxButtonsAreChinese() {
        RefuseAThinPlate();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(boxes->seen.front().words.value(QMessageBox::Ok), QString("确定"));
        QCOMPARE(boxes->seen.front().words.value(QMessageBox::Cancel), QString("取消"));
        // What the language decides about the buttons' places.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    void theExitQuestionAsksInChinese() {
        boxes->answers.push_back(Answer::Escape);
        QVERIFY(!calc->close());
        Settle();
        QCOMPARE(boxes->seen.size(), size_t(1));
        const Box& asked = boxes->seen.front();
        QCOMPARE(asked.text, QString("您是否确定退出工具箱？"));
        QCOMPARE(asked.title, QString("请确定您的操作"));
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(Read(asked.words),
                 Words({{QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}, {QMessageBox::Cancel, "取消"}}));
        QCOMPARE(asked.pressed, QMessageBox::Cancel);  // Escape, as before
        QVERIFY(calc->isVisible());

        // Enter answers 是 and ends the program, as before.
        boxes->Clear();
        boxes->answers.push_back(Answer::Enter);
        // The application's own loop: the exit ends it, and later boxes and
        // dialogs still get loops of their own (a bare QEventLoop would leave the
        // exit standing for every later one).
        QTimer::singleShot(0, calc.get(), [this] { calc->close(); });
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        fallback.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(boxes->seen.size(), size_t(1));
        QCOMPARE(boxes->seen.front().pressed, QMessageBox::Yes);
        QVERIFY(!calc->isVisible());
    }

    void aFieldsMenuIsChinese() {
        QLineEdit* field = calc->TxtGBthick;
        QCOMPARE(Focused(), field);
        Type("6");
        QStringList items;
        WhenOpen<QMenu>([&items](QMenu* menu) {
            for (const QAction* a : menu->actions())
                if (!a->isSeparator()) items << Read(a->text());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        // A right click, delivered through the window as the window system delivers it.
        QWindow* window = calc->windowHandle();
        QTest::mouseClick(window, Qt::RightButton, {}, field->mapTo(calc.get(), field->rect().center()));
        QVERIFY(QTest::qWaitFor([&items] { return !items.isEmpty() && !QApplication::activePopupWidget(); }));
        QVERIFY2(items.contains("复制") && items.contains("粘贴"), qPrintable(items.join(", ")));
        // One word for undo, as the program's own menus write it.
        QVERIFY2(items.contains("撤销") && items.contains("重做") && !items.contains("撤消"), qPrintable(items.join(", ")));
        for (const QString& item : items) QVERIFY2(!HasLatinLetters(item), qPrintable(items.join(", ")));
        // The menu was no focus move: the field keeps the focus and its text, no box.
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == calc.get(); }));
        QCOMPARE(Focused(), field);
        QCOMPARE(Text(field), QString("6"));
        QVERIFY(boxes->seen.empty());
    }

    void thePrintPreviewIsChinese() {
        takeoff::FrmList* window = ListWithAPlate();
        QVERIFY(window);
        QString title;
        QStringList actions;
        WhenOpen<QPrintPreviewDialog>([&title, &actions](QPrintPreviewDialog* preview) {
            title = preview->windowTitle();
            for (const QAction* a : preview->findChildren<QAction*>())
                if (!a->isSeparator() && !a->text().isEmpty()) actions << Read(a->text());
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        PressIn(Named<QWidget>(window, "GridList"), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(title, QString("打印预览: 材料清单"));
        QVERIFY2(actions.contains("打印") && actions.contains("打印设置"), qPrintable(actions.join(", ")));
        for (const QString& action : actions) QVERIFY2(!HasLatinLetters(action), qPrintable(actions.join(", ")));
        QVERIFY(boxes->seen.empty());
    }

    void theFileDialogsAreChinese() {
        takeoff::FrmList* window = ListWithAPlate();
        QVERIFY(window);
        // A new list while this one is unsaved asks first; Escape keeps it.
        boxes->answers.push_back(Answer::Escape);
        PressIn(Named<QWidget>(window, "GridList"), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(boxes->seen.size(), size_t(1));
        QCOMPARE(boxes->seen.front().title, QString("材料清单"));
        QCOMPARE(Read(boxes->seen.front().words),
                 Words({{QMessageBox::Save, "保存"}, {QMessageBox::Discard, "丢弃"}, {QMessageBox::Cancel, "取消"}}));
        QCOMPARE(boxes->seen.front().pressed, QMessageBox::Cancel);
        QCOMPARE(int(List().list().items.size()), 1);
        boxes->Clear();

        // Save as: the name typed into the dialog, Enter saves.
        const QString path = DataFolder() + "/words.tolvara";
        FileDialogWords save;
        WhenOpen<QFileDialog>([&save, path](QFileDialog* dialog) {
            save = ReadFileDialog(dialog);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return dialog->reject();
            // Without a window manager nothing activates the dialog; the user's click would.
            QApplication::setActiveWindow(dialog);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        PressIn(Named<QWidget>(window, "GridList"), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(save.title, QString("另存材料清单"));
        QCOMPARE(save.lookIn, QString("查找范围："));
        QCOMPARE(save.fileName, QString("文件名称："));
        QCOMPARE(save.fileType, QString("文件类型："));
        QCOMPARE(save.accept, QString("保存"));
        QCOMPARE(save.reject, QString("取消"));
        QVERIFY(!save.tips.isEmpty());
        for (const QString& tip : save.tips) QVERIFY2(!HasLatinLetters(tip), qPrintable(save.tips.join(", ")));
        QCOMPARE(List().path(), path);

        // Open: 取消 clicked leaves the list as it was. The user is back in the
        // list's window first (a window manager activates it; off screen nothing does).
        ui::Activate(window);
        FileDialogWords open;
        WhenOpen<QFileDialog>([&open](QFileDialog* dialog) {
            open = ReadFileDialog(dialog);
            auto* box = dialog->findChild<QDialogButtonBox*>();
            QAbstractButton* cancel = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
            if (!cancel) return dialog->reject();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        PressIn(Named<QWidget>(window, "GridList"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(open.title, QString("打开材料清单"));
        QCOMPARE(open.lookIn, QString("查找范围："));
        QCOMPARE(open.accept, QString("打开"));
        QCOMPARE(open.reject, QString("取消"));
        QCOMPARE(List().path(), path);
        QCOMPARE(int(List().list().items.size()), 1);
        QVERIFY(boxes->seen.empty());
    }

    // Last: it takes the translation away for its own time.
    void withoutTheTranslationQtSpeaksEnglishAndSaysNothing() {
        // Qt's words, and the program's own for undo and redo asked before them.
        const QList<QTranslator*> installed = qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(installed.size(), qsizetype(2));
        for (QTranslator* t : installed) QVERIFY(QCoreApplication::removeTranslator(t));
        struct PutBack {
            QList<QTranslator*> translators;
            ~PutBack() {
                for (QTranslator* t : translators) QCoreApplication::installTranslator(t);
            }
        } putBack{installed};

        static QStringList said;
        said.clear();
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { said << m; });
        const QTemporaryDir noTranslations;
        const bool found = InstallQtTranslation(*qApp, noTranslations.path());
        qInstallMessageHandler(before);
        QVERIFY(!found);
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
        QCOMPARE(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), qsizetype(2));

        // The calculator starts as before and its box reads Qt's English.
        calc.reset();
        calc = StartCalculator(*lists);
        RefuseAThinPlate();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(Read(boxes->seen.front().words), Words({{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Cancel"}}));
    }
};

QTEST_MAIN(QtWordsTest)
#include "qt_words_test.moc"
