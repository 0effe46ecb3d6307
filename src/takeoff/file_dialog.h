// The file dialog of the list's windows: Qt's own, the same on every desktop (and
// reachable by the tests), opening beside the list's file.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace tolvara::takeoff {

// A file to open or to save as; empty when the user cancelled. near: the list's
// file, whose folder the dialog opens in and, saving, whose name it offers unless a
// name is given.
QString ChooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix, bool save,
                   const QString& near, const QString& name = {});

// An export's name, without its suffix: the project's ("二号厂房-材料清单"), else the
// list file's, and what it is, so that the list, the plan and the sheets' drawings are
// told apart.
QString ExportName(const std::string& project, const QString& listPath, const QString& what);

}  // namespace tolvara::takeoff
