// The quick-entry line of the list window: a line of a drawing's schedule typed
// as it stands ("L50*4 6000 10"), Enter, and it is a row. Up and Down walk the
// lines entered before; a popup offers the catalogue's sizes as the
// size is typed.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include <functional>

class QCompleter;
class QStringListModel;

namespace tolvara::takeoff {

class QuickEntryLine : public QLineEdit {
    Q_OBJECT
public:
    explicit QuickEntryLine(QWidget* parent);

    // Called with the line on Enter; true when it became a row (the line is then
    // emptied and kept in the history).
    std::function<bool(const QString&)> Entered;
    // Called instead of pasting into the line when the clipboard holds several
    // lines or cells: a schedule goes into the list, not into one line.
    std::function<void()> PastedSchedule;

    QCompleter* completer() const { return completer_; }
    const QStringList& history() const { return history_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Undo and redo where the line has nothing of its own to take back: the list's,
    // so that Ctrl+Z right after a row was entered removes that row.
    bool event(QEvent* e) override;

private:
    void Offer();
    void Complete(const QString& size);
    void Recall(int step);

    QCompleter* completer_;
    QStringListModel* sizes_;
    QStringList history_;
    int recalled_ = 0;  // how far back Up has gone; 0 at the line being typed
    QString typing_;    // the line being typed, kept while walking the history
};

}  // namespace tolvara::takeoff
