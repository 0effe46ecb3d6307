#include "toolkit/msgbox.h"

#include "toolkit/controls.h"
#include "toolkit/events.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace tolvara::ui {

int MsgBox(QWidget* owner, std::string_view text, Buttons buttons, Icon icon, std::string_view title) {
    QPointer<QWidget> window = owner ? owner->window() : nullptr;
    QMessageBox box(window);
    box.setWindowTitle(Q(title));
    box.setText(Q(text));
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());

    // The owner must be active again for the handler's next focus move to count.
    if (window && window->isVisible()) Activate(window);
    switch (pressed) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

}  // namespace tolvara::ui
