// The list's rows as a Qt table, for the session alone: it holds the list and keeps
// each row's figures and the totals current. Views see it as a QAbstractItemModel;
// an edit made in a view goes back to the session, which makes it an undo step.
#pragma once

#include "core/takeoff/coating.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/list.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tolvara::takeoff {

// How a 规格 whose section the program does not know is marked, in 明细 and in 汇总.
QColor UnknownSizeColour();
QString UnknownSizeTip();

class ItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // editor takes an edit made in a view: row, column, the text typed; true when taken.
    ItemsModel(std::function<bool(int, int, const QString&)> editor, QObject* parent);

    const List& list() const { return list_; }
    RowFigures Figures(int row) const;
    const Totals& totals() const { return totals_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // ---- the changes the undo commands make; each keeps figures and totals current
    void InsertItems(int row, std::span<const Item> items);
    std::vector<Item> RemoveItems(std::span<const int> rows);  // rows ascending; returns what they held
    void ReplaceItem(int row, const Item& item);
    void MoveItem(int from, int to);
    void ReplaceList(List list);
    void SetProject(std::string project);
    void SetCutting(std::optional<CuttingSettings> cutting);
    void SetMaterials(std::vector<Material> materials, const Renames& renames);
    // The rows' systems move as moves says (old index → new, CoatingMoves).
    void SetCoatings(std::vector<CoatingSystem> coatings, std::string defaultCoating, std::span<const int> moves);

signals:
    // After every change of the list, by any route.
    void changed();

private:
    // What the totals add up, kept apart from the rows so that summing them after a
    // change reads this alone.
    struct Cached {
        double pieces = 0, weight = 0, amount = 0, surface = 0;
        int coating = -1;  // index in the list's coating systems; -1: not painted
        bool surfaceKnown = false;
    };
    Cached CachedOf(const Item& item) const;
    void Refigure();  // every row, then the totals
    void SumTotals();
    void Changed();

    std::function<bool(int, int, const QString&)> editor_;
    List list_;
    std::vector<Cached> cached_;
    int defaultSystem_ = -1;  // the index of list_.default_coating
    Totals totals_;
};

}  // namespace tolvara::takeoff
