// What assistive technology says of the controls.
#pragma once

#include <initializer_list>
#include <string_view>

class QWidget;

namespace tolvara::ui {

// Registers the program's accessible interfaces with Qt; once, at start-up.
void InstallAccessibility();

// A control's name and, for one that shows a result, a sentence on what it
// shows. A list's own line edit and popup carry the list's name; a label keeps
// giving what it shows as its value and text.
struct AccessibleText {
    QWidget* control;
    std::string_view name;
    std::string_view description = {};
};
void SetAccessibleTexts(std::initializer_list<AccessibleText> table);

}  // namespace tolvara::ui
