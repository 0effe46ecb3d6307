#include "takeoff/column_fitter.h"

#include "takeoff/settings.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace tolvara::takeoff {

namespace {
// Rows measured when none are laid out (the window not shown yet).
constexpr int kFirstRows = 100;
// Rows that arrived at once and are measured for it: a paste of thousands needs no more.
constexpr int kArrivedRows = 100;
}  // namespace

ColumnFitter::ColumnFitter(QTableView* view, const QString& group, QStringList keys)
    : QObject(view), view_(view), group_(group), keys_(std::move(keys)) {
    QHeaderView* header = view_->horizontalHeader();
    header->setStretchLastSection(true);
    // The widths a user gave the columns before.
    QSettings settings = Settings();
    for (int c = 0; c < keys_.size(); ++c) {
        const int width = settings.value(group_ + '/' + keys_[c], 0).toInt();
        if (width <= 0 || c == keys_.size() - 1) continue;
        user_.insert(c);
        fitting_ = true;
        header->resizeSection(c, width);
        fitting_ = false;
    }
    connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::Resized);
    QAbstractItemModel* model = view_->model();
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::Fit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::Schedule);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::Schedule);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        firstNew_ = firstNew_ < 0 ? first : std::min(firstNew_, first);
        lastNew_ = std::max(lastNew_, last);
        Schedule();
    });
}

void ColumnFitter::Schedule() {
    if (scheduled_) return;
    // Many changes of one event (a paste) make one fit, once the view has them.
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        Grow();
    });
}

void ColumnFitter::Fit() { Apply(true); }
void ColumnFitter::Grow() { Apply(false); }

void ColumnFitter::Apply(bool shrink) {
    QAbstractItemModel* model = view_->model();
    const int rows = model->rowCount();
    // The rows in view; while the view is hidden its viewport has no real size, so
    // the first ones.
    int first = 0, last = std::min(rows, kFirstRows) - 1;
    if (view_->isVisible()) {
        first = std::max(0, view_->rowAt(0));
        last = view_->rowAt(view_->viewport()->height() - 1);
        if (last < 0) last = std::min(rows, first + kFirstRows) - 1;
    }
    QHeaderView* header = view_->horizontalHeader();
    const int columns = model->columnCount();
    fitting_ = true;
    for (int c = 0; c + 1 < columns; ++c) {  // the last one stretches
        if (user_.count(c)) continue;
        int width = header->sectionSizeHint(c);
        const auto measure = [&](int from, int to) {
            for (int r = std::max(0, from); r <= to && r < rows; ++r)
                width = std::max(width, view_->sizeHintForIndex(model->index(r, c)).width());
        };
        measure(first, last);
        if (firstNew_ >= 0) measure(std::max(firstNew_, lastNew_ - kArrivedRows + 1), lastNew_);
        width += 2 * view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
        if (shrink || width > header->sectionSize(c)) header->resizeSection(c, width);
    }
    fitting_ = false;
    firstNew_ = lastNew_ = -1;
}

void ColumnFitter::Resized(int column, int, int newSize) {
    // The stretched last column follows the others and the window.
    if (fitting_ || column >= keys_.size() || column == view_->model()->columnCount() - 1) return;
    user_.insert(column);
    Settings().setValue(group_ + '/' + keys_[column], newSize);
}

}  // namespace tolvara::takeoff
