#include "toolkit/msgbox.h"

#include "toolkit/events.h"
#include "toolkit/text.h"

#include <QMessageBox>
#include <QPointer>

namespace tolvara::ui {

namespace {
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
    QMessageBox box(window);
    box.setWindowTitle(Q(message.title));
    box.setText(Q(message.text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(message.icon));
    SetButtons(box, message.buttons);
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
