// The bill of materials while the program runs, and the one way in to it: the list,
// its undo history, the file it belongs to and the autosave that keeps it through a
// crash. Every window and every change goes through here: an add, an edit, a paste,
// a move, a removal, opening, saving and exporting. Each change is one undo step;
// windows hear of changes by the signals. Made when the list is first used.
#pragma once

#include "core/messages.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/list.h"
#include "exports/exports.h"
#include "exports/list_printer.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractItemModel;
class QAction;
class QLockFile;
class QMimeData;
class QPagedPaintDevice;
class QUndoStack;
class QWidget;

namespace tolvara::takeoff {

class Autosaver;
class ItemsModel;

// The value a cell of the list's table sorts by: numbers as numbers.
inline constexpr int kSortRole = Qt::UserRole + 1;

class ListSession : public QObject {
    Q_OBJECT
public:
    // Takes an autosave slot and brings back the list it holds; a list that cannot
    // be read is kept aside and told about over messageParent.
    explicit ListSession(QWidget* messageParent);
    ~ListSession() override;

    // ---- what the list holds
    const List& list() const;
    // Counts every change, by any route (an undo too): what was made from the list at
    // one count is out of date at another.
    std::uint64_t Revision() const { return revision_; }
    const Totals& totals() const;
    RowFigures Figures(int row) const;
    // The rows as a table for views; an edit made in a view is Edit.
    QAbstractItemModel* table() const;

    // ---- changes: each one undo step named by its text
    struct Added {
        int number = 0;       // 1-based, as 序号 shows it, of the first row added
        int count = 0;        // rows added
        double weight = 0;    // kg, of the rows' materials
        std::string refused;  // why nothing was added (a figure beyond what a list holds)
    };
    // Appended rows. A row without a material of this list takes the list's first
    // material, at that material's price; one naming a coating system this list lacks
    // takes the list's default.
    Added Add(std::vector<Item> items, const QString& undoText);
    // The same, before row at (0-based; the end where it is past the last).
    Added Insert(int at, std::vector<Item> items, const QString& undoText);
    // The rows of a list copied from a list (a .tolvara file's bytes), appended as Add does.
    Added Paste(std::string_view copied);
    // The typed text for a cell; why the cell keeps its value, else nothing. An edit
    // made in a view that is refused is told by `refused`.
    std::optional<QString> Edit(int row, int column, const QString& text);
    void Remove(std::vector<int> rows, const QString& undoText);
    void Clear();
    bool Move(int from, int to);  // false when either row is not in the list
    void SetMaterials(std::vector<Material> materials, Renames renames);
    // The coating systems and the default (empty: none); why they are refused, else nothing.
    std::optional<std::string> SetCoatings(std::vector<CoatingSystem> coatings, std::string defaultCoating,
                                           Renames renames);
    void SetProject(std::string project);
    // How the sections are cut, kept in the list's file (as the settings check them).
    void SetCutting(CuttingSettings settings);

    void Undo();
    void Redo();
    bool CanUndo() const;
    int UndoSteps() const;
    // Actions for a window's menu and keys that follow the history.
    QAction* CreateUndoAction(QObject* parent) const;
    QAction* CreateRedoAction(QObject* parent) const;

    // ---- the document
    // A box to show: its kind and its text.
    struct Failure {
        Message box;
        std::string text;
        bool cancelled = false;  // the user stopped it: nothing to show but that
    };
    QString path() const { return path_; }  // empty while untitled
    bool IsModified() const;
    void New();
    // Long work tells progress how far it is, and stops when progress says so.
    std::optional<Failure> Open(const QString& path, const Progress& progress = {});  // as it was when it fails
    std::optional<Failure> Save();                                                    // to path(), which must be set
    std::optional<Failure> SaveAs(const QString& path);
    std::optional<Failure> Export(const QString& path, exports::Format format, const Progress& progress = {});
    // The chosen rows (0-based, in their order; every row when none) as the clipboard
    // carries them: the list's own form for a list to paste, tab-separated text for a
    // spreadsheet, an HTML table. The caller owns what is returned.
    QMimeData* Copy(const std::vector<int>& rows) const;
    // Whether data holds rows copied from a list, and their bytes for Paste.
    static bool HoldsRows(const QMimeData* data);
    static std::string CopiedRows(const QMimeData* data);
    // The list on the device's pages, as the PDF export prints it.
    // Turns the paper the way the list's table fits (upright where it can), before a
    // print dialog offers the user's own choice.
    void FitOrientation(QPagedPaintDevice& device) const;
    exports::PaintResult Print(QPagedPaintDevice& device, const Progress& progress = {}) const;
    QString AutosavePath() const;  // empty when no slot could be taken
    // Waits until the autosave holds the list as it is now.
    void FlushAutosave();

signals:
    void changed();                                             // the rows, the materials or the project, by any route
    void documentChanged();                                     // the path or the modified state
    void refused(int row, int column, const QString& message);  // an edit made in a view
    void autosaveProblem(const QString& error);                 // empty: it works again

private:
    void Restore(QWidget* messageParent);
    void Reset(List list, const QString& path);
    void SetClean(const QString& path);
    void ScheduleAutosave();

    QUndoStack* undo_;
    ItemsModel* model_;
    std::uint64_t revision_ = 0;
    QString path_;
    // Brought back from an autosave of a list never saved: modified until saved.
    bool restoredUnsaved_ = false;
    std::unique_ptr<QLockFile> lock_;
    QString autosavePath_;
    std::unique_ptr<Autosaver> autosaver_;
    bool autosavePending_ = false;
};

}  // namespace tolvara::takeoff
