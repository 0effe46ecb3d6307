#include "takeoff/quick_entry_line.h"

#include "core/sections/completion.h"
#include "text/qt_text.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStringListModel>

namespace tolvara::takeoff {

namespace {
constexpr int kOffered = 15;

// Where the size ends: the first blank.
qsizetype SpecEnd(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text.size() : blank;
}
}  // namespace

QuickEntryLine::QuickEntryLine(QWidget* parent)
    : QLineEdit(parent), completer_(new QCompleter(this)), sizes_(new QStringListModel(this)) {
    setObjectName(QStringLiteral("TxtQuickEntry"));
    setClearButtonEnabled(true);
    // The popup shows what the catalogue offers for what is typed, aliases included
    // ("工20" offers I20a), so Qt must not filter it again by the letters typed.
    completer_->setModel(sizes_);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(kOffered);
    completer_->setWidget(this);
    completer_->popup()->setObjectName(QStringLiteral("QuickEntrySizes"));
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &QuickEntryLine::Complete);
    connect(this, &QLineEdit::textEdited, this, [this] {
        recalled_ = 0;
        Offer();
    });
}

// Offered while the cursor is in the size, and only when something fits.
void QuickEntryLine::Offer() {
    const QString spec = text().left(SpecEnd(text()));
    if (spec.isEmpty() || cursorPosition() > spec.size()) {
        completer_->popup()->hide();
        return;
    }
    QStringList offered;
    for (const std::string& size : sections::CompleteSpec(text::ToUtf8(spec), kOffered))
        offered << text::FromUtf8(size);
    if (offered.isEmpty() || (offered.size() == 1 && offered.front() == spec)) {
        completer_->popup()->hide();
        return;
    }
    sizes_->setStringList(offered);
    completer_->complete();
}

void QuickEntryLine::Complete(const QString& size) {
    const QString rest = text().mid(SpecEnd(text()));
    setText(size + (rest.isEmpty() ? QStringLiteral(" ") : rest));
    setCursorPosition(size.size() + 1);
}

void QuickEntryLine::Recall(int step) {
    const int to = recalled_ + step;
    if (to < 0 || to > history_.size()) return;
    if (recalled_ == 0) typing_ = text();
    recalled_ = to;
    setText(recalled_ == 0 ? typing_ : history_[history_.size() - recalled_]);
}

bool QuickEntryLine::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->matches(QKeySequence::Undo) && !isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !isRedoAvailable())) {
            e->ignore();  // the window's action takes it
            return false;
        }
    }
    return QLineEdit::event(e);
}

void QuickEntryLine::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) && PastedSchedule) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (pasted.trimmed().contains(QLatin1Char('\n')) || pasted.contains(QLatin1Char('\t'))) {
            PastedSchedule();
            return;
        }
    }
    if (completer_->popup()->isVisible()) {
        // The popup takes its own keys; these reach here only when it lets them through.
        QLineEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up: Recall(1); return;
    case Qt::Key_Down: Recall(-1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString line = text().trimmed();
        if (line.isEmpty() || !Entered) return;
        if (Entered(line)) {
            if (history_.isEmpty() || history_.back() != line) history_ << line;
            recalled_ = 0;
            // Emptied with no undo of its own: the next Ctrl+Z takes the row back.
            setText(QString());
        }
        return;
    }
    default: QLineEdit::keyPressEvent(e);
    }
}

}  // namespace tolvara::takeoff
