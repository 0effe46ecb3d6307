// The one way the windows ask or tell the user something: a real modal box.
#pragma once

#include "core/messages.h"

class QWidget;

namespace tolvara::ui {

// Answers; a box closed without a button counts as Cancel.
constexpr int vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7;

// Shows the box modally over owner's window and gives that window its
// activation back when the box closes, so that later focus moves are delivered.
int MsgBox(QWidget* owner, const Message& message);

enum class Selection { Select, Keep };

// Refuses what field holds: the box, then the focus back in the field and, unless
// kept, its whole text selected so that typing replaces it.
void Refuse(QWidget* field, const Message& message, Selection selection = Selection::Select);

}  // namespace tolvara::ui
