#include "toolkit/msgbox.h"

#include "toolkit/events.h"
#include "text/qt_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include <algorithm>

namespace tolvara::ui {

using text::FromUtf8;

namespace {
// The title bar shows the whole title only over a box wide enough: the title is
// centred, with the window icon on its left and three buttons on its right. Qt
// draws that bar itself under a compositor without server-side decorations
// (weston): a 14-pixel font, and 80 pixels for the buttons' side; an X11 window
// manager needs about as much. QMessageBox sizes itself to its text and buttons
// only, and a short text left "错误的输入" cut to "错误的输".
constexpr int kTitleBarSide = 80;
constexpr int kTitlePixelSize = 14;

void KeepTitleReadable(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = box.font();
    font.setPixelSize(std::max(kTitlePixelSize, QFontInfo(font).pixelSize()));
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 2 * kTitleBarSide;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

void SetButtons(QMessageBox& box, MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
}
}  // namespace

int MsgBox(QWidget* owner, const Message& message) {
    QPointer<QWidget> window = owner ? owner->window() : nullptr;
    // The box is its window's transient child (under Wayland xdg_toplevel's
    // parent): Qt centres it over the window on X11, and a compositor that places
    // dialogs over their parents does so.
    QMessageBox box(window);
    box.setWindowTitle(FromUtf8(message.title));
    box.setText(FromUtf8(message.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(message.icon));
    SetButtons(box, message.buttons);
    // Last: QMessageBox rebuilds its layout when its parts change.
    KeepTitleReadable(box);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());

    // The owner must be active again for the handler's next focus move to count.
    if (window && window->isVisible()) Activate(window);
    switch (pressed) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Yes:
    case QMessageBox::Save: return vbYes;
    case QMessageBox::No:
    case QMessageBox::Discard: return vbNo;
    default: return vbCancel;
    }
}

void Refuse(QWidget* field, const Message& message, Selection selection) {
    MsgBox(field, message);
    field->setFocus(Qt::OtherFocusReason);
    if (selection == Selection::Select) SelectFieldText();
}

}  // namespace tolvara::ui
