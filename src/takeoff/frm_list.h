// The 材料清单 window: the rows and the summary, the totals, the document's
// commands, exports and printing. It can stay open beside the calculator;
// closing it only hides it.
#pragma once

#include <QMainWindow>

#include <vector>

class QAction;
class QLineEdit;
class QLabel;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace tolvara::takeoff {

class FrmAddSection;
class ListSession;
class QuickEntryLine;
class SummaryModel;

class FrmList : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmList(ListSession* session);

    void ShowAndRaise();
    // A line in the status bar after an autosave failed (or worked again: empty).
    void ShowAutosaveProblem(const QString& error);

    QuickEntryLine* TxtQuickEntry;
    QLabel* LblQuickEntryError;
    QTableView* GridList;
    QTableView* GridSummary;
    QLabel* LblListTotal;
    QTabWidget* Tabs;

    // ---- the commands, as the menus and the toolbar offer them
    bool New();
    bool Open(const QString& path = {});
    bool Save();
    bool SaveAs(const QString& path = {});
    bool ExportCsv(const QString& path = {});
    bool ExportXlsx(const QString& path = {});
    bool ExportPdf(const QString& path = {});
    void PrintPreview();
    void Copy();
    void Paste();
    void DeleteRows();
    void AddHandMadeRow();
    void MoveCurrent(int by);
    void ClearList();
    void EditMaterials();
    void EditProject();
    // A typed line as a row; false, and why under the line, when it gives none.
    bool EnterLine(const QString& line);
    // Lines of text (a schedule from a spreadsheet or a drawing) through the preview.
    void PasteLines(const QString& text);
    FrmAddSection* ShowAddSection();

    // Source rows of the selection, ascending; the current row when nothing is selected.
    std::vector<int> SelectedRows() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildActions();
    void UpdateTitle();
    void UpdateTotals();
    void RefreshSummary();
    void FitColumns();
    void UpdateActions();
    bool AskToSave();
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix, bool save);
    QString BaseName() const;
    bool WriteBytes(const QString& path, const std::string& bytes);
    void Refused(const class QModelIndex& index, const QString& message);
    void Error(const QString& text);

    ListSession* session_;
    QSortFilterProxyModel* proxy_;
    SummaryModel* summary_;
    bool summaryStale_ = true;
    FrmAddSection* addSection_ = nullptr;
    QAction *actSave_, *actUndo_, *actRedo_, *actDelete_, *actUp_, *actDown_, *actCopy_;
};

}  // namespace tolvara::takeoff
