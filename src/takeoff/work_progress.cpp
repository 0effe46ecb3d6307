#include "takeoff/work_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include <limits>

namespace tolvara::takeoff {

namespace {
constexpr qint64 kQuietMs = 500;
}  // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& label)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, 0, parent)) {
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(QStringLiteral("材料清单"));
    dialog_->setWindowModality(Qt::WindowModal);
    // Shown by the work itself, once it has gone on long enough.
    dialog_->setMinimumDuration(std::numeric_limits<int>::max());
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->reset();
    clock_.start();
    progress_ = [this](std::size_t done, std::size_t total) {
        if (!dialog_->isVisible() && clock_.elapsed() >= kQuietMs) dialog_->show();
        if (dialog_->isVisible()) {
            const int scale = total > 0 ? 1000 : 0;
            dialog_->setMaximum(scale);
            if (total > 0)
                dialog_->setValue(static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * scale));
            // The dialog's 取消 and the window's painting, while the work goes on.
            QApplication::processEvents();
        }
        return !dialog_->wasCanceled();
    };
}

WorkProgress::~WorkProgress() = default;

}  // namespace tolvara::takeoff
