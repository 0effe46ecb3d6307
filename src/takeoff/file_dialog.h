// The file dialog of the list's windows: Qt's own, the same on every desktop (and
// reachable by the tests), opening beside the list's file.
#pragma once

#include <QString>

class QWidget;

namespace tolvara::takeoff {

// A file to open or to save as; empty when the user cancelled. near: the list's
// file, whose folder the dialog opens in and, saving, whose name it offers.
QString ChooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix, bool save,
                   const QString& near);

}  // namespace tolvara::takeoff
