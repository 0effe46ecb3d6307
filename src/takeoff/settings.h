// Where the windows of the list keep what the user chose (column widths, where a
// window stands): the program's settings file in the user's configuration folder.
#pragma once

#include <QSettings>

namespace tolvara::takeoff {

inline QSettings Settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("tolvara"), QStringLiteral("tolvara"));
}

}  // namespace tolvara::takeoff
