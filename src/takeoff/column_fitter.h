// Keeps a table's columns as wide as what they show: fitted to the rows in view as
// rows arrive (so a list of 100,000 rows costs no more than one screen of them),
// never below its header, and never over a width the user gave a column, which is
// remembered for the next time the window is made.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <set>

class QTableView;

namespace tolvara::takeoff {

class ColumnFitter : public QObject {
    Q_OBJECT
public:
    // keys names each column in the settings (group/key); the last column stretches.
    ColumnFitter(QTableView* view, const QString& group, QStringList keys);

    // All columns the user has not sized, to the rows in view, wider or narrower.
    void Fit();
    // The columns that were a user's.
    const std::set<int>& userSized() const { return user_; }

private:
    void Grow();  // after rows arrived: wider only, so that nothing jumps while typing
    void Schedule();
    void Apply(bool shrink);
    void Resized(int column, int oldSize, int newSize);

    QTableView* view_;
    QString group_;
    QStringList keys_;
    std::set<int> user_;
    int firstNew_ = -1, lastNew_ = -1;  // rows that arrived since the last fit
    bool fitting_ = false, scheduled_ = false;
};

}  // namespace tolvara::takeoff
