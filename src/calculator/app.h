// What main does, shared with the tests so that they start the program the same way.
#pragma once

class QApplication;
class QCoreApplication;
class QString;

namespace tolvara {

// Before any Qt object: Qt's note that XDG_RUNTIME_DIR is not set (as under su, cron
// or a bare ssh session) is not printed, for Qt then uses a folder of its own and
// nothing is wrong; every other message goes where it went.
void QuietRuntimeDirNote();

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
