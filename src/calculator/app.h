// What main does, shared with the tests so that they start the program the same way.
#pragma once

class QApplication;

namespace tolvara {

// Application-wide settings: style, the 宋体 substitution, the default font, the
// icon and the desktop file the windows belong to.
void ConfigureApplication(QApplication& app);

}  // namespace tolvara
