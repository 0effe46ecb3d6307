// One undo command per thing the user does to the list.
#pragma once

#include "takeoff/items_model.h"

#include <QUndoCommand>

#include <vector>

namespace tolvara::takeoff {

// Rows added at row: from the calculator, the worksheet, by hand, by pasting.
class AddItems : public QUndoCommand {
public:
    AddItems(ItemsModel* model, int row, std::vector<Item> items, const QString& text);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    int row_;
    std::vector<Item> items_;
};

class RemoveItems : public QUndoCommand {
public:
    RemoveItems(ItemsModel* model, std::vector<int> rows, const QString& text);  // any order
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    std::vector<int> rows_;  // ascending
    std::vector<Item> removed_;
};

class EditItem : public QUndoCommand {
public:
    EditItem(ItemsModel* model, int row, Item after);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    int row_;
    Item before_, after_;
};

class MoveItem : public QUndoCommand {
public:
    MoveItem(ItemsModel* model, int from, int to);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    int from_, to_;
};

// The material table; the rows that name a renamed material follow its new name.
class EditMaterials : public QUndoCommand {
public:
    EditMaterials(ItemsModel* model, std::vector<Material> after, Renames renames);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    std::vector<Material> before_, after_;
    Renames renames_, back_;
};

// The coating systems and the list's default; the rows keep their systems wherever
// moves puts them (old index → new).
class EditCoatings : public QUndoCommand {
public:
    EditCoatings(ItemsModel* model, std::vector<CoatingSystem> after, std::string defaultAfter, std::vector<int> moves);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    std::vector<CoatingSystem> before_, after_;
    std::string defaultBefore_, defaultAfter_;
    std::vector<int> moves_, back_;
};

class EditProject : public QUndoCommand {
public:
    EditProject(ItemsModel* model, std::string after);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    std::string before_, after_;
};

// How the list's sections are cut from stock bars.
class EditCutting : public QUndoCommand {
public:
    EditCutting(ItemsModel* model, std::optional<CuttingSettings> after);
    void redo() override;
    void undo() override;

private:
    ItemsModel* model_;
    std::optional<CuttingSettings> before_, after_;
};

}  // namespace tolvara::takeoff
