// How handlers are run: one at a time, to their end, with the text selection that
// a handler asks for applied once the outermost handler has returned.
#pragma once

#include <functional>

class QWidget;

namespace tolvara::ui {

// Runs a handler. Handlers started from inside it (focus moves, options chosen
// from code) nest; the pending SelectFieldText is applied when the outermost returns.
void Run(const std::function<void()>& handler);

// Selects the whole text of the control that has the focus once the handler
// returns, as Home then Shift+End would.
void SelectFieldText();

// Makes window the active one before returning, so that focus moves inside it
// are delivered from now on. Without a window manager activation comes late, and
// after a modal box closes it does not come at all: there Qt is told. Where a
// window manager or the compositor decides, it is asked, and its answer awaited
// briefly.
void Activate(QWidget* window);

}  // namespace tolvara::ui
