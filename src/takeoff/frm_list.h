// The 材料清单 window: the rows and the summary, the totals, the document's
// commands, exports and printing. It can stay open beside the calculator; closing
// it only hides it. It shows the list and asks the session for every change.
#pragma once

#include "exports/exports.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QLabel;
class QSortFilterProxyModel;
class QSplitter;
class QTabWidget;
class QTableView;

namespace tolvara::takeoff {

class ColumnFitter;
class FrmAddSection;
class FrmCutting;
class ListSession;
class QuickEntryLine;
class CoatingModel;
class GradeModel;
class SummaryModel;

class FrmList : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmList(ListSession* session);

    // The first time beside the window given (the calculator), or where the user put
    // it the last time the program ran.
    void ShowAndRaise(const QWidget* beside = nullptr);

    // ---- the commands, as the menus and the toolbar offer them; a path left empty
    // is asked for with a file dialog
    bool New();
    bool Open(const QString& path = {});
    bool Save();
    bool SaveAs(const QString& path = {});
    bool Export(exports::Format format, const QString& path = {});
    void PrintPreview();
    void Copy();
    void Paste();
    void DeleteRows();
    // A row typed by hand, at the end or (insert) before the current row, its 类型 edited.
    void AddHandMadeRow(bool insert = false);
    void MoveCurrent(int by);
    void ClearList();
    void EditMaterials();
    void EditCoatings();
    void EditProject();
    // A typed line as a row; false, and why under the line, when it gives none.
    bool EnterLine(const QString& line);
    // Lines of text (a schedule from a spreadsheet or a drawing) through the preview.
    void PasteLines(const QString& text);
    FrmAddSection* ShowAddSection();
    // 下料优化: which stock bars to buy and how to cut them (Ctrl+K).
    FrmCutting* ShowCutting();

    // Rows of the selection in the list's order; the current row when nothing is selected.
    std::vector<int> SelectedRows() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildActions();
    void UpdateTitle();
    void UpdateTotals();
    void RefreshSummary();
    QRect Beside(const QRect& other, QSize frame, QSize wanted) const;
    void UpdateActions();
    bool AskToSave();
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix, bool save);
    QString BaseName() const;
    // The session's answer: a box when something went wrong, else the status line.
    template <typename Failure>
    bool Done(const Failure& failure, const QString& done);
    void ShowAutosaveProblem(const QString& error);
    void Refused(int row, int column, const QString& message);
    void ShowRowMenu(const QPoint& at);

    ListSession* session_;
    QuickEntryLine* TxtQuickEntry;
    QLabel* LblQuickEntryError;
    QTabWidget* Tabs;
    QTableView* GridList;
    QSplitter* SummaryPage;
    QTableView* GridSummary;
    QTableView* GridGrades;
    QLabel* LblUnidentified;  // how many rows 汇总 sums by their text
    QTableView* GridCoatings;
    QLabel* LblListTotal;
    QSortFilterProxyModel* proxy_;
    SummaryModel* summary_;
    GradeModel* grades_;
    ColumnFitter *listColumns_, *summaryColumns_;
    bool placed_ = false;  // stands where the user put it, or was placed once
    CoatingModel* coatings_;
    bool summaryStale_ = true;
    FrmAddSection* addSection_ = nullptr;
    FrmCutting* cutting_ = nullptr;
    QAction *actSave_, *actUndo_, *actRedo_, *actDelete_, *actUp_, *actDown_, *actCopy_;
};

}  // namespace tolvara::takeoff
