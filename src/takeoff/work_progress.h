// Progress for work that may take a while (an export, a print, opening a long
// list): a dialog with 取消, shown once the work has gone on for half a second, so
// that quick work shows nothing.
#pragma once

#include "core/progress.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace tolvara::takeoff {

class WorkProgress {
public:
    WorkProgress(QWidget* parent, const QString& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // What the work calls; false once the user has pressed 取消.
    const Progress& progress() const { return progress_; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer clock_;
    Progress progress_;
};

}  // namespace tolvara::takeoff
