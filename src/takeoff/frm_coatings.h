// 涂装体系: the list's coating systems, each a name and its coats (paint by its dry film
// and volume solids, fire protection by its thickness and density), and the system the
// rows take unless they name their own.
#pragma once

#include "core/takeoff/list.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace tolvara::takeoff {

class FrmCoatings : public QDialog {
    Q_OBJECT
public:
    FrmCoatings(const List& list, QWidget* parent);

    // What was accepted: the systems, the default (empty: none), the systems renamed.
    std::vector<CoatingSystem> Coatings() const { return coatings_; }
    std::string DefaultCoating() const { return default_; }
    Renames Renamed() const { return renames_; }

    void accept() override;

private:
    // The table's columns: the name, the kind, paint's two figures, fire protection's
    // two, then both kinds'.
    enum Column { kName, kKind, kFilm, kSolids, kThickness, kDensity, kLoss, kPrice, kColumns };
    // A system as typed so far: texts, read when the dialog is accepted.
    struct DraftCoat {
        CoatKind kind = CoatKind::kPaint;
        std::array<QString, kColumns> cells;
    };
    struct DraftSystem {
        QString name, original;  // original: the name it had in the list, to follow a rename
        std::vector<DraftCoat> coats;
    };

    void AddSystem();
    void RemoveSystem();
    void AddCoat(CoatKind kind);
    void RemoveCoat();
    void ShowCoats();  // the current system's coats in the table
    void FillDefaults();
    void ShowCost();
    DraftSystem* Current();
    // The system read from its texts, or why it cannot be.
    static std::optional<CoatingSystem> Read(const DraftSystem& draft, QString& problem);

    QListWidget* ListCoatings;
    QTableWidget* TableCoats;
    QComboBox* ComboDefaultCoating;
    QLabel* LblCoatingCost;
    const List& list_;
    std::vector<DraftSystem> drafts_;
    int defaultDraft_ = -1;
    bool filling_ = false;
    std::vector<CoatingSystem> coatings_;
    std::string default_;
    Renames renames_;
};

}  // namespace tolvara::takeoff
