// The bill of materials while the program runs: the list, its undo stack, the
// file it belongs to, the autosave that keeps it through a crash, and its window.
// Made when the list is first used, never at start-up.
#pragma once

#include "core/takeoff/list.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLockFile;
class QUndoStack;
class QWidget;

namespace tolvara::takeoff {

class Autosaver;
class FrmList;
class ItemsModel;

class ListSession : public QObject {
    Q_OBJECT
public:
    // Takes an autosave slot and brings back the list it holds; a list that
    // cannot be read is kept aside and told about over messageParent.
    explicit ListSession(QWidget* messageParent);
    ~ListSession() override;

    ItemsModel* model() const { return model_; }
    QUndoStack* undoStack() const { return undo_; }

    struct Added {
        int number = 0;       // 1-based, as 序号 shows it
        double weight = 0;    // kg, of the row's material
        std::string refused;  // why nothing was added (a figure beyond what a list holds)
    };
    // Appends item with the default material (the table's first) and its price.
    Added Add(Item item, const QString& undoText);

    // The list window, made on first call; shown, raised and activated.
    FrmList* ShowWindow();
    FrmList* window() const;  // nullptr until first shown

    // ---- the document
    QString path() const { return path_; }  // empty while untitled
    bool IsModified() const;
    void SetClean(const QString& path);       // after a save to path
    void Reset(List list, const QString& path);  // 新建 or 打开: a new undo history
    QString AutosavePath() const;             // empty when no slot could be taken
    // Waits until the autosave holds the list as it is now.
    void FlushAutosave();

signals:
    void documentChanged();  // the path or the modified state

private:
    void Restore(QWidget* messageParent);
    void ScheduleAutosave();

    QUndoStack* undo_;
    ItemsModel* model_;
    QString path_;
    // Brought back from an autosave of a list never saved: modified until saved.
    bool restoredUnsaved_ = false;
    std::unique_ptr<QLockFile> lock_;
    QString autosavePath_;
    std::unique_ptr<Autosaver> autosaver_;
    bool autosavePending_ = false;
    QPointer<FrmList> window_;
};

}  // namespace tolvara::takeoff
