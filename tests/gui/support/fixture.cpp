#include "support/fixture.h"

#include "calculator/app.h"
#include "takeoff/frm_list.h"
#include "toolkit/platform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

namespace tolvara::test {

BoxWatcher::BoxWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
}

void BoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("answered").toBool()) return;
    // A user answers what is on the screen and, where a window manager or the
    // compositor hands out the keyboard, once the box has it. Answered earlier, a
    // click can be lost (X11), or the box is gone before the compositor activates
    // it and the activations of the window come after the handler has gone on.
    if (!box->windowHandle() || !box->windowHandle()->isExposed()) return;
    if (ui::WindowManagerActivates() && QApplication::activeWindow() != box) return;
    box->setProperty("answered", true);
    QMap<QMessageBox::StandardButton, QString> words;
    for (QAbstractButton* b : box->buttons()) words.insert(box->standardButton(b), b->text());
    seen.push_back({box->text(), box->windowTitle(), box->icon(), box->standardButtons(), words});
    const Answer answer = answers.empty() ? Answer::Enter : answers.front();
    if (!answers.empty()) answers.pop_front();
    // A button the box does not have: the user closes it with Escape instead.
    auto button = [box](QMessageBox::StandardButton b) {
        if (QAbstractButton* w = box->button(b)) QTest::mouseClick(w, Qt::LeftButton);
        else QTest::keyClick(box, Qt::Key_Escape);
    };
    switch (answer) {
    case Answer::Enter:
    case Answer::Escape: {
        const Qt::Key key = answer == Answer::Enter ? Qt::Key_Return : Qt::Key_Escape;
        QTest::keyPress(box, key);
        // The release comes after the handler that opened the box has gone on.
        QTimer::singleShot(0, [key] {
            if (QWidget* w = QApplication::focusWidget()) QTest::keyRelease(w, key);
        });
        break;
    }
    case Answer::Ok: button(QMessageBox::Ok); break;
    case Answer::Cancel: button(QMessageBox::Cancel); break;
    case Answer::Yes: button(QMessageBox::Yes); break;
    case Answer::No: button(QMessageBox::No); break;
    }
    // Each answer clicks its button before it returns; the box still stands.
    seen.back().pressed = box->standardButton(box->clickedButton());
}

QString DataFolder() {
    // The autosave and its locks go to a folder of the test run's own, never the user's.
    static QTemporaryDir dir;
    return dir.path();
}

void InitApplication() {
    qputenv("XDG_DATA_HOME", DataFolder().toLocal8Bit());
    // What the windows remember (column widths, where they stand) goes there too,
    // and is forgotten with the list.
    qputenv("XDG_CONFIG_HOME", (DataFolder() + "/config").toLocal8Bit());
    ConfigureApplication(*qApp);
    // A popup ignores a release that follows its opening within the double-click
    // interval; a test clicks at once.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
}

void WindowTest::initTestCase() { InitApplication(); }

void WindowTest::init() {
    ForgetTheList();
    boxes = std::make_unique<BoxWatcher>();
    lists = std::make_unique<takeoff::ListOwner>();
    calc = StartCalculator(*lists);
}

void WindowTest::cleanup() {
    calc.reset();
    lists.reset();
    boxes.reset();
}

void ForgetTheList() {
    QDir(DataFolder()).removeRecursively();
    QDir().mkpath(DataFolder());
}

std::unique_ptr<FrmTools> StartCalculator(takeoff::ListOwner& lists) {
    auto window = std::make_unique<FrmTools>(lists);
    window->Load();
    window->Start();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("calculator window not exposed");
    Settle();
    return window;
}

FrmHsteel* OpenWorksheet(FrmTools& calculator) {
    ClickOn(calculator.Command1);
    return ShownWorksheet();
}

FrmHsteel* ShownWorksheet() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<FrmHsteel*>(top); sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
}

FrmHsteel* WorksheetAnalysedWithWelds(FrmTools& calculator) {
    FrmHsteel* sheet = OpenWorksheet(calculator);
    if (!sheet) return nullptr;
    ClickOn(sheet->OptBH);
    EnterEach({"400", "200", "8", "13"});
    Retype("6");
    PressEnter();
    return sheet;
}

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void PressIn(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(w, key, modifiers);
    Settle();
}

takeoff::FrmList* WindowTest::ShowList() {
    PressIn(Focused(), Qt::Key_L, Qt::ControlModifier);
    takeoff::FrmList* window = lists->Window();
    if (window && !QTest::qWaitFor([window] { return window->isVisible() && window->windowHandle()->isExposed(); }))
        qWarning("list window not exposed");
    return window;
}

QWidget* Focused() { return QApplication::focusWidget(); }

void Type(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(Focused(), c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    Settle();
}

void Retype(const QString& text) {
    QWidget* w = Focused();
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    Type(text);
}

void PressKey(Qt::Key key) {
    QTest::keyPress(Focused(), key);
    QTest::keyRelease(Focused(), key);
    Settle();
}

void PressEnter() { PressKey(Qt::Key_Return); }

void Tab() {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    Settle();
}

void ClickOn(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    Settle();
}

void EnterInto(QWidget* w, const QString& text) {
    ClickOn(w);
    Retype(text);
    PressEnter();
}

void EnterEach(std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        Type(QString::fromUtf8(t));
        PressEnter();
    }
}

void EnterLines(QWidget* w, std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        // Latin text key by key; Chinese as an input method commits it, a word at a time.
        const QString text = QString::fromUtf8(line);
        for (qsizetype at = 0; at < text.size();) {
            const bool latin = text[at].unicode() < 128;
            qsizetype end = at;
            while (end < text.size() && (text[end].unicode() < 128) == latin) ++end;
            if (latin) {
                QTest::keyClicks(w, text.mid(at, end - at));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(text.mid(at, end - at));
                QApplication::sendEvent(w, &commit);
            }
            at = end;
        }
        QTest::keyClick(w, Qt::Key_Return);
        Settle();
    }
}

void ExpectOneBox(BoxWatcher& boxes, const QString& text, const QString& title, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons) {
    QCOMPARE(boxes.seen.size(), size_t(1));
    const Box& box = boxes.seen.front();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, buttons);
    boxes.Clear();
}

namespace {
int IndexOf(QComboBox* list, const QString& entry) {
    const int index = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) qWarning("no entry '%s' in %s", qPrintable(entry), qPrintable(list->objectName()));
    return index;
}

void WaitForPopup(QComboBox* list) {
    if (!QTest::qWaitForWindowExposed(list->view()->window()))
        qWarning("popup of %s not exposed", qPrintable(list->objectName()));
}

// Under Wayland a popup opened without real input is a window of its own (Qt
// needs an input event's serial for a popup), which the compositor activates;
// the list's window is Qt's active one again a little after it has closed.
void WaitUntilActiveAgain(QComboBox* list) {
    if (!ui::WindowManagerActivates()) return;
    if (!QTest::qWaitFor([list] { return QApplication::activeWindow() == list->window(); }))
        qWarning("the window of %s is not active again", qPrintable(list->objectName()));
}
}  // namespace

CompositorKeyboard::CompositorKeyboard(QString tool, QString display)
    : tool_(std::move(tool)), display_(std::move(display)) {
    qApp->installEventFilter(this);
}

bool CompositorKeyboard::eventFilter(QObject* o, QEvent* e) {
    // Counted where the window system delivers it, before any handler runs.
    if (e->type() == watchedType_ && o->isWindowType()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == watched_ && !k->isAutoRepeat()) ++seen_;
    }
    return false;
}

bool CompositorKeyboard::Run(const QStringList& arguments, QEvent::Type type, int lastKey) {
    watchedType_ = type;
    watched_ = lastKey;
    const int before = seen_;
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    xdotool.setProcessEnvironment(env);
    xdotool.start(tool_, arguments);
    // The program goes on handling events meanwhile, as it does for a user.
    if (!QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 20000)) return false;
    const bool arrived = QTest::qWaitFor([&] { return seen_ > before; }, 10000);
    Settle();
    return arrived && xdotool.exitCode() == 0;
}

namespace {
int KeyOf(const QString& name) {
    const QString last = name.section('+', -1);
    if (last == "Return") return Qt::Key_Return;
    if (last == "Down") return Qt::Key_Down;
    if (last == "Up") return Qt::Key_Up;
    if (last == "Escape") return Qt::Key_Escape;
    if (last == "Menu") return Qt::Key_Menu;
    return Qt::Key_unknown;
}
}  // namespace

bool CompositorKeyboard::Press(const QStringList& keys) {
    return Run(QStringList{"key", "--delay", "60"} + keys, QEvent::KeyRelease, KeyOf(keys.last()));
}

bool CompositorKeyboard::TypeAndEnter(const QString& text) {
    QProcess type;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    type.setProcessEnvironment(env);
    type.start(tool_, {"type", "--delay", "60", text});
    if (!QTest::qWaitFor([&type] { return type.state() == QProcess::NotRunning; }, 20000)) return false;
    return Press({"Return"});
}

bool CompositorKeyboard::OpenPopup(QComboBox* list) {
    // Pressed and released as a user does; held, the key would repeat into the
    // popup, and Alt+Down again closes it. Now and then the compositor dismisses a
    // popup at once (its grab came a key event late): pressed again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Press({QStringLiteral("alt+Down")});
        if (QTest::qWaitFor([list] { return list->view()->isVisible(); }, 3000)) return true;
    }
    return false;
}

CompositorKeyboard* RealKeyboard() {
    static std::unique_ptr<CompositorKeyboard> keyboard = [] {
        const QString display = qEnvironmentVariable("TOLVARA_COMPOSITOR_X_DISPLAY");
        const QString tool = QStandardPaths::findExecutable("xdotool");
        if (!QGuiApplication::platformName().startsWith("wayland") || display.isEmpty() || tool.isEmpty())
            return std::unique_ptr<CompositorKeyboard>();
        return std::make_unique<CompositorKeyboard>(tool, display);
    }();
    return keyboard.get();
}

namespace {
// Under Wayland Qt makes a list's popup a popup only with the serial of a real
// input event; one opened by QTest is a window of its own that the compositor
// places and activates in its own time. There a pick is made as the keyboard
// makes it, with the compositor's keys: Alt+Down, the arrows, Enter.
bool PickWithRealKeys(QComboBox* list, int index) {
    CompositorKeyboard* keyboard = RealKeyboard();
    if (!keyboard) return false;
    if (Focused() != list) list->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([list] { return QApplication::activeWindow() == list->window() && Focused() == list; }))
        qWarning("%s has not the keyboard", qPrintable(list->objectName()));
    // The popup opens on the list's entry, or on the first when the text is none.
    const int steps = index - std::max(0, list->currentIndex());
    // Alt+Down first, alone: an arrow that came before the popup had opened would
    // pick from the closed list.
    if (!keyboard->OpenPopup(list)) qWarning("the popup of %s did not open", qPrintable(list->objectName()));
    QStringList keys;
    for (int i = 0; i < std::abs(steps); ++i) keys << (steps > 0 ? QStringLiteral("Down") : QStringLiteral("Up"));
    keys << QStringLiteral("Return");
    if (!keyboard->Press(keys)) qWarning("the compositor passed on no Enter in %s", qPrintable(list->objectName()));
    WaitUntilActiveAgain(list);
    Settle();
    return true;
}
}  // namespace

void PickByMouse(QComboBox* list, const QString& entry) {
    if (IndexOf(list, entry) < 0) return;
    ClickOn(list);
    const int index = IndexOf(list, entry);  // entering a list may rebuild it
    if (index < 0 || PickWithRealKeys(list, index)) return;
    list->showPopup();
    QAbstractItemView* view = list->view();
    WaitForPopup(list);
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    WaitUntilActiveAgain(list);
    Settle();
}

void PickByKeys(QComboBox* list, const QString& entry) {
    if (IndexOf(list, entry) < 0) return;
    if (Focused() != list) ClickOn(list);
    const int index = IndexOf(list, entry);  // entering a list may rebuild it
    if (index < 0 || Focused() != list || PickWithRealKeys(list, index)) return;
    QAbstractItemView* view = list->view();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);  // opens the popup
    WaitForPopup(list);
    while (view->currentIndex().row() != index) {
        const int before = view->currentIndex().row();
        QTest::keyClick(view, before < index ? Qt::Key_Down : Qt::Key_Up);
        if (view->currentIndex().row() == before) break;
    }
    QTest::keyClick(view, Qt::Key_Return);
    WaitUntilActiveAgain(list);
    Settle();
}

QStringList Snapshot(const FrmTools& w) {
    QStringList lines;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty()) continue;
        if (auto* list = qobject_cast<const QComboBox*>(c)) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
            lines << name + " = " + list->currentText() + " [" + entries.join('|') + "]";
        } else if (auto* edit = qobject_cast<const QLineEdit*>(c)) {
            lines << name + " = " + edit->text();
        } else if (auto* option = qobject_cast<const ui::OptionButton*>(c)) {
            lines << name + (option->isChecked() ? " chosen" : "");
        } else if (auto* label = qobject_cast<const ui::Label*>(c)) {
            lines << name + " = " + Caption(label);
        }
    }
    return lines;
}

bool IsInput(const QObject* o) {
    return qobject_cast<const ui::TextBox*>(o) || qobject_cast<const ui::ComboBox*>(o) ||
           qobject_cast<const ui::OptionButton*>(o) || qobject_cast<const ui::CommandButton*>(o);
}

QString SelectedText(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->lineEdit()->selectedText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->selectedText();
    return {};
}

QString Caption(const ui::Label* label) { return text::FromUtf8(label->Caption()); }

QString Text(const QWidget* w) {
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    return {};
}

QColor BackColor(const QWidget* w) { return w->palette().color(w->backgroundRole()); }

}  // namespace tolvara::test
