// 下料优化: the list's sections cut from stock bars, its plates nested on sheets. The
// settings (stock lengths with their counts on hand and prices, for all sections or
// one, offcuts on hand, kerf, trim, the shortest offcut kept, the time allowed; sheet
// sizes with their counts and prices, offcut plates, kerf, margin, the way of cutting
// and turning) are kept in the list; 计算 plans off the user's thread with progress
// and 取消; the plan shows every set of bars and of sheets drawn to scale and the one
// purchase order, and goes to Excel, PDF, CSV, DXF or paper. A change of the list or
// of the settings makes the plan stale: it is neither exported nor printed.
#pragma once

#include "core/cutting/problem.h"
#include "core/takeoff/cutting_settings.h"
#include "exports/exports.h"
#include "modules/cut/solver.h"

#include <QMainWindow>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace tolvara::takeoff {

class ListSession;
class PlanView;

class FrmCutting : public QMainWindow {
    Q_OBJECT
public:
    FrmCutting(ListSession* session, QWidget* parent);
    ~FrmCutting() override;

    // Plans the list with the settings as they stand in the window; false, with a
    // box, when they cannot be taken. The plan arrives later (planned).
    bool Compute();
    void Cancel();
    bool busy() const { return worker_.joinable(); }
    // The last plan shown; nothing before the first.
    const std::optional<cutting::Plan>& plan() const { return plan_; }
    // The list or the settings in the window have changed since the plan was made:
    // it is shown as out of date, and neither exported nor printed.
    bool Stale() const;

    bool Export(exports::Format format, const QString& path = {});
    // 采购单 alone, for purchasing (default name: 项目-采购单).
    bool ExportPurchase(exports::Format format, const QString& path = {});
    // Every sheet layout as a DXF file in a folder (asked for when not given).
    bool ExportDxf(const QString& folder = {});
    void PrintPreview();

signals:
    void planned();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool ExportPapers(exports::Format format, const QString& path, bool purchase);
    void BuildSettings(QWidget* parent, QVBoxLayout* layout);
    void BuildPlateSettings(QTabWidget* tabs);
    void PlateScopeChosen();
    void StorePlateScope(cutting::Settings& into) const;
    void BuildActions();
    void LoadSettings();                              // the list's into the window
    std::optional<cutting::Settings> ReadSettings();  // the window's, or a box
    // The window's settings, or the field that is wrong and why; no box.
    struct SettingsRead {
        std::optional<cutting::Settings> settings;
        QLineEdit* field = nullptr;
        QString why;
    };
    SettingsRead ShownSettings() const;
    void ShowStale();
    void ScopeChosen();
    void StoreScope();  // the tables into settings_ for the scope shown
    void StoreScope(cutting::Settings& into) const;
    void Progressed(const cutting::Progress& progress);
    void Finished(modules::cut::Planned result);
    void ShowPlan();
    void Join();

    ListSession* session_;
    cutting::Settings settings_;  // as edited, scope by scope
    int scope_ = -1;              // -1: every section; else the row of settings_.groups
    int plateScope_ = -1;         // -1: every plate group; else the row of settings_.plates.groups
    std::optional<cutting::Plan> plan_;
    std::uint64_t planRevision_ = 0;  // the list's revision the plan was made from
    std::thread worker_;
    std::atomic<bool> cancel_{false};

    QTabWidget* SettingsTabs;
    QComboBox *ComboPlateScope, *ComboMode;
    QTableWidget *TableSheets, *TablePlateOffcuts;
    QLineEdit *TxtPlateKerf, *TxtMargin;
    QCheckBox* ChkRotate;
    QComboBox* ComboScope;
    QTableWidget* TableStock;
    QTableWidget* TableOffcuts;
    QLineEdit *TxtKerf, *TxtTrim, *TxtMinOffcut, *TxtTimeLimit;
    QPushButton *CmdCompute, *CmdCancel;
    QProgressBar* BarProgress;
    QLabel* LblProgress;
    QTabWidget* Tabs;
    PlanView* ViewPlan;
    QTableWidget* TablePurchase;
    QLabel* LblPlanTotal;
    QLabel* LblStale;
};

}  // namespace tolvara::takeoff
