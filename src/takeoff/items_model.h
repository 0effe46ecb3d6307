// The list's rows as a Qt table: what the 明细 tab shows and edits. The model owns
// the list; every change made through it lands on the undo stack as one command.
#pragma once

#include "core/takeoff/list.h"

#include <QAbstractTableModel>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QUndoStack;

namespace tolvara::takeoff {

// A row typed by hand, for a part no catalogue has: its type, size and unit
// weight are edited in place too.
inline constexpr std::string_view kHandMade = "手工录入";

// Old material name → new, applied to every row at once.
using Renames = std::map<std::string, std::string>;

class ItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kNumber, kKind, kSize, kStandard, kMaterial, kLength, kPieces,
        kUnitWeight, kWeight, kPrice, kAmount, kNote, kColumnCount
    };
    // The value a column sorts by: numbers as numbers.
    static constexpr int kSortRole = Qt::UserRole + 1;

    ItemsModel(QUndoStack* undo, QObject* parent = nullptr);

    const List& list() const { return list_; }
    double Weight(int row) const { return figures_[row].weight; }
    double Amount(int row) const { return figures_[row].amount; }
    const Totals& totals() const { return totals_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Checks the value and pushes the edit; a value the row cannot take is
    // refused (false) and told through `refused`.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // ---- the changes the undo commands make; each keeps figures and totals current
    void InsertItems(int row, std::span<const Item> items);
    std::vector<Item> RemoveItems(std::span<const int> rows);  // rows ascending; returns what they held
    void ReplaceItem(int row, const Item& item);
    void MoveItem(int from, int to);
    void ReplaceList(List list);
    void SetProject(std::string project);
    void SetMaterials(std::vector<Material> materials, const Renames& renames);

signals:
    void refused(const QModelIndex& index, const QString& message);
    // After every change of the list, by any route.
    void changed();

private:
    struct Figures {
        double weight = 0, amount = 0;
    };
    Figures FiguresOf(const Item& item) const;
    void Refigure();       // every row, then the totals
    void SumTotals();
    void Changed();
    std::optional<QString> Edited(const Item& before, int column, const QString& text, Item& after) const;

    QUndoStack* undo_;
    List list_;
    std::vector<Figures> figures_;
    Totals totals_;
};

}  // namespace tolvara::takeoff
