// What main does, shared with the tests so that they start the program the same way.
#pragma once

class QApplication;
class QCoreApplication;
class QString;

namespace tolvara {

// Application-wide settings: Qt's own words in Chinese, style, the 宋体
// substitution, the default font, the icon and the desktop file the windows
// belong to.
void ConfigureApplication(QApplication& app);

// Qt's own words (standard buttons, a field's menu, the file and print dialogs)
// in Chinese, from qtbase_zh_CN.qm in folder. Without that file nothing is
// installed and nothing said: Qt's words stay English. The translator is app's
// child.
bool InstallQtTranslation(QCoreApplication& app, const QString& folder);

}  // namespace tolvara
