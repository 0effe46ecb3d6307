#include "takeoff/commands.h"

#include <algorithm>

namespace tolvara::takeoff {

AddItems::AddItems(ItemsModel* model, int row, std::vector<Item> items, const QString& text)
    : QUndoCommand(text), model_(model), row_(row), items_(std::move(items)) {}

void AddItems::redo() { model_->InsertItems(row_, items_); }

void AddItems::undo() {
    std::vector<int> rows(items_.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = row_ + static_cast<int>(i);
    model_->RemoveItems(rows);
}

RemoveItems::RemoveItems(ItemsModel* model, std::vector<int> rows, const QString& text)
    : QUndoCommand(text), model_(model), rows_(std::move(rows)) {
    std::ranges::sort(rows_);
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
}

void RemoveItems::redo() { removed_ = model_->RemoveItems(rows_); }

// Back at their old places, the lowest first so that each lands where it was,
// each run of neighbours in one insertion.
void RemoveItems::undo() {
    std::size_t i = 0;
    while (i < rows_.size()) {
        std::size_t end = i + 1;
        while (end < rows_.size() && rows_[end] == rows_[end - 1] + 1) ++end;
        model_->InsertItems(rows_[i], std::span(removed_).subspan(i, end - i));
        i = end;
    }
}

EditItem::EditItem(ItemsModel* model, int row, Item after)
    : QUndoCommand(QStringLiteral("编辑第 %1 项").arg(row + 1)),
      model_(model),
      row_(row),
      before_(model->list().items[static_cast<std::size_t>(row)]),
      after_(std::move(after)) {}

void EditItem::redo() { model_->ReplaceItem(row_, after_); }
void EditItem::undo() { model_->ReplaceItem(row_, before_); }

MoveItem::MoveItem(ItemsModel* model, int from, int to)
    : QUndoCommand(QStringLiteral("移动第 %1 项").arg(from + 1)), model_(model), from_(from), to_(to) {}

void MoveItem::redo() { model_->MoveItem(from_, to_); }
void MoveItem::undo() { model_->MoveItem(to_, from_); }

EditMaterials::EditMaterials(ItemsModel* model, std::vector<Material> after, Renames renames)
    : QUndoCommand(QStringLiteral("编辑材料与单价")),
      model_(model),
      before_(model->list().materials),
      after_(std::move(after)),
      renames_(std::move(renames)) {
    for (const auto& [from, to] : renames_) back_[to] = from;
}

void EditMaterials::redo() { model_->SetMaterials(after_, renames_); }
void EditMaterials::undo() { model_->SetMaterials(before_, back_); }

EditCoatings::EditCoatings(ItemsModel* model, std::vector<CoatingSystem> after, std::string defaultAfter,
                           std::vector<int> moves)
    : QUndoCommand(QStringLiteral("编辑涂装体系")),
      model_(model),
      before_(model->list().coatings),
      after_(std::move(after)),
      defaultBefore_(model->list().default_coating),
      defaultAfter_(std::move(defaultAfter)),
      moves_(std::move(moves)),
      back_(after_.size(), -1) {
    for (std::size_t from = 0; from < moves_.size(); ++from)
        if (moves_[from] >= 0) back_[static_cast<std::size_t>(moves_[from])] = static_cast<int>(from);
}

void EditCoatings::redo() { model_->SetCoatings(after_, defaultAfter_, moves_); }
void EditCoatings::undo() { model_->SetCoatings(before_, defaultBefore_, back_); }

EditProject::EditProject(ItemsModel* model, std::string after)
    : QUndoCommand(QStringLiteral("修改项目名称")),
      model_(model),
      before_(model->list().project),
      after_(std::move(after)) {}

EditCutting::EditCutting(ItemsModel* model, std::optional<CuttingSettings> after)
    : QUndoCommand(QStringLiteral("修改下料设置")),
      model_(model),
      before_(model->list().cutting),
      after_(std::move(after)) {}

void EditCutting::redo() { model_->SetCutting(after_); }
void EditCutting::undo() { model_->SetCutting(before_); }

void EditProject::redo() { model_->SetProject(after_); }
void EditProject::undo() { model_->SetProject(before_); }

}  // namespace tolvara::takeoff
