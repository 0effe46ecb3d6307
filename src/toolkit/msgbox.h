// The one way the windows ask or tell the user something: a real modal box.
#pragma once

#include <string_view>

class QWidget;

namespace tolvara::ui {

enum class Icon { None, Error, Question, Information };
enum class Buttons { Ok, OkCancel, YesNoCancel };

// Answers; a box closed without a button counts as Cancel.
constexpr int vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7;

inline constexpr std::string_view kAppTitle = "Tolvara";

// Shows the box modally over owner's window and gives that window its
// activation back when the box closes, so that later focus moves are delivered.
int MsgBox(QWidget* owner, std::string_view text, Buttons buttons, Icon icon,
           std::string_view title = kAppTitle);

}  // namespace tolvara::ui
