// Drives the real windows through real events, as a user at the keyboard and
// mouse would, and answers the message boxes they open.
#pragma once

#include "calculator/frm_tools.h"
#include "hbeam/frm_hsteel.h"
#include "takeoff/list_owner.h"

#include <QMessageBox>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

namespace tolvara::test {

// A message box as the user saw it.
struct Box {
    QString text, title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMap<QMessageBox::StandardButton, QString> words = {};  // each button's text as drawn
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;  // the answer's button
};

enum class Answer { Enter, Escape, Ok, Cancel, Yes, No };

// Records every modal message box and answers it: by the queued answers first,
// then by pressing Enter. The release of a key that closes a box reaches the
// control that has the focus afterwards, as it does on a real desktop.
class BoxWatcher : public QObject {
public:
    BoxWatcher();
    std::vector<Box> seen;
    std::deque<Answer> answers;
    void Clear() { seen.clear(); }

private:
    void Poll();
    QTimer timer_;
};

// Settings of main, once per test program; the program's data (the list's
// autosave) go to a folder of the test program's own.
void InitApplication();
QString DataFolder();
// Empties that folder: the next list starts empty.
void ForgetTheList();

// What every test class of the windows shares: the application set up as main
// sets it up, then for each test function a box watcher and the calculator
// started as main starts it. A class that needs more in init or cleanup
// declares its own and calls these.
class WindowTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<BoxWatcher> boxes;
    // The program's list, as main keeps it, and the calculator over it.
    std::unique_ptr<takeoff::ListOwner> lists;
    std::unique_ptr<FrmTools> calc;

protected slots:
    void initTestCase();
    void init();
    void cleanup();  // the calculator takes an open worksheet with it

protected:
    // Ctrl+L in the focused control, as the user opens the list; the list's window
    // once it is on the screen, or nullptr when none opened.
    takeoff::FrmList* ShowList();
};

// The calculator started as main starts it: shown, active, OptGB focused.
std::unique_ptr<FrmTools> StartCalculator(takeoff::ListOwner& lists);

// The widget of that type and object name inside parent, or nullptr.
template <typename T>
T* Named(const QObject* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Opens the H-beam worksheet with the calculator's button, as the user does;
// nullptr when none shows.
FrmHsteel* OpenWorksheet(FrmTools& calculator);
// The worksheet on the screen, or nullptr.
FrmHsteel* ShownWorksheet();
// Opens the worksheet and analyses 400*200*8*13, 6 m long, with welds of 8 mm,
// typed as the user does; nullptr when no worksheet shows.
FrmHsteel* WorksheetAnalysedWithWelds(FrmTools& calculator);

// Lets queued events (key releases, timers) run.
void Settle();
// A key pressed and released in w, and what it queued run.
void PressIn(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

QWidget* Focused();
// Typing goes to the control that has the focus.
void Type(const QString& text);
// Replaces the focused control's text by typing, as after selecting it all.
void Retype(const QString& text);
void PressEnter();  // press and release in the focused control
void PressKey(Qt::Key key);
void Tab();
void ClickOn(QWidget* w);  // a mouse click in the middle of w
// Moves the focus by clicking into w, then types text and presses Enter.
void EnterInto(QWidget* w, const QString& text);
// Types each text into the focused control and presses Enter after it.
void EnterEach(std::initializer_list<const char*> texts);
// Types each line into w (a quick-entry line) and presses Enter there after it; its
// Chinese words arrive as an input method commits them.
void EnterLines(QWidget* w, std::initializer_list<const char*> lines);
// Exactly one box was shown since the last check, as given; forgets it.
void ExpectOneBox(BoxWatcher& boxes, const QString& text, const QString& title,
                  QMessageBox::Icon icon = QMessageBox::Critical,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel);
// The keyboard of a user at the compositor: keys pressed on the X display that
// weston's X11 backend reads (xdotool), which weston passes on as the keys of
// its seat. Only under the wayland platform, with TOLVARA_COMPOSITOR_X_DISPLAY
// naming that display (scripts/lib.sh: run_under_weston); nullptr elsewhere.
class CompositorKeyboard : public QObject {
public:
    CompositorKeyboard(QString tool, QString display);
    // Presses the keys (xdotool's names) one after the other and returns once the
    // release of the last one has been handled; false when it never came.
    bool Press(const QStringList& keys);
    // Types the text and presses Enter.
    bool TypeAndEnter(const QString& text);
    // Opens the list's popup with Alt+Down; false when it did not show.
    bool OpenPopup(QComboBox* list);

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool Run(const QStringList& arguments, QEvent::Type type, int lastKey);
    QString tool_, display_;
    int seen_ = 0, watched_ = 0;
    QEvent::Type watchedType_ = QEvent::KeyRelease;
};
CompositorKeyboard* RealKeyboard();

// Picks the entry from the list's popup with the mouse.
void PickByMouse(QComboBox* list, const QString& entry);
// Picks the entry with the keyboard: Alt+Down opens the popup, the arrow keys
// walk to the entry, Enter picks it.
void PickByKeys(QComboBox* list, const QString& entry);

// Everything of the calculator a user can see or has typed: every field, every
// list's text and entries, every option and every panel caption, one line each.
QStringList Snapshot(const FrmTools& w);

// A field, list, option or button of the windows: what takes input.
bool IsInput(const QObject* o);

QString SelectedText(QWidget* w);
QString Caption(const ui::Label* label);
QString Text(const QWidget* w);
QColor BackColor(const QWidget* w);

}  // namespace tolvara::test
