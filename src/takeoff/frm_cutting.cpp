#include "takeoff/frm_cutting.h"

#include "core/cutting/check.h"
#include "core/cutting/dxf.h"
#include "core/cutting/plan_columns.h"
#include "core/cutting/writers.h"
#include "core/messages.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/format.h"
#include "exports/plan_printer.h"
#include "takeoff/file_dialog.h"
#include "takeoff/list_session.h"
#include "takeoff/work_progress.h"
#include "text/qt_text.h"
#include "toolkit/msgbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace tolvara::takeoff {

using text::FromUtf8;
using text::ToUtf8;

// The plan drawn: each group's words and its bars to scale, one under another.
class PlanView : public QWidget {
public:
    explicit PlanView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ViewPlan"));
        setAccessibleName(QStringLiteral("下料图"));
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
    void SetPlan(const cutting::Plan* plan) {
        plan_ = plan;
        setMinimumHeight(Layout(nullptr));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Layout(&p);
    }
    // Sheets and the labels below bars take their height from the width.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (e->oldSize().width() != width()) setMinimumHeight(Layout(nullptr));
    }

private:
    // Draws when given a painter; the height either way.
    int Layout(QPainter* p) const {
        if (!plan_) return 0;
        const int line = fontMetrics().height() + 6, bar = 26, margin = 12;
        int y = margin;
        // The labels measured in the widget's own font and resolution, drawn or not.
        const QFontMetricsF measure(font(), this);
        const auto text = [&](const QString& t, bool bold, int indent) {
            if (p) {
                QFont f = font();
                f.setBold(bold);
                p->setFont(f);
                p->drawText(QRect(margin + indent, y, width() - 2 * margin - indent, line),
                            Qt::AlignLeft | Qt::AlignVCenter, t);
            }
            y += line;
        };
        for (const cutting::GroupPlan& g : plan_->groups) {
            text(exports::GroupHeading(g), true, 0);
            for (const QString& l : exports::GroupLines(g)) text(l, false, line);
            for (const cutting::Bars& b : g.bars) {
                text(exports::BarsLabel(b), false, line);
                const QRectF area(margin + line, y, width() - 2 * margin - line, bar);
                const int below = static_cast<int>(std::ceil(exports::BarLeaderHeight(measure, area, g, b)));
                if (p) {
                    p->setFont(font());
                    exports::PaintBar(*p, area, g, b);
                }
                y += bar + below + 6;
            }
            y += line / 2;
        }
        for (const cutting::PlateGroupPlan& g : plan_->plate_groups) {
            text(exports::PlateGroupHeading(g), true, 0);
            for (const QString& l : exports::PlateGroupLines(g)) text(l, false, line);
            for (const cutting::SheetLayout& s : g.sheets) {
                text(exports::SheetLabel(g, s), false, line);
                const double w = width() - 2 * margin - line;
                const int h = static_cast<int>(std::min(exports::SheetHeight(s, w), 420.0));
                const QRectF area(margin + line, y, w, h);
                const int below = static_cast<int>(std::ceil(exports::SheetLeaderHeight(measure, area, g, s)));
                if (p) {
                    p->setFont(font());
                    exports::PaintSheet(*p, area, g, s);
                }
                y += h + below + 8;
            }
            y += line / 2;
        }
        const std::vector<cutting::NotCut> left = cutting::NotPlanned(*plan_);
        if (!left.empty()) text(QStringLiteral("未下料"), true, 0);
        for (const cutting::NotCut& n : left) text(FromUtf8(cutting::NotPlannedText(n)), false, line);
        return y + margin;
    }

    const cutting::Plan* plan_ = nullptr;
};

namespace {

QString Today() { return QDate::currentDate().toString(Qt::ISODate); }

QTableWidget* SmallTable(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();  // the headers whole
    table->setMinimumHeight(110);
    return table;
}

QString Plain(double value) { return FromUtf8(PlainCount(value)); }

void AddRow(QTableWidget* table, const QStringList& cells) {
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// The buttons under a settings table: the first adds an empty row, the second removes the current one.
QHBoxLayout* RowButtons(QWidget* parent, QTableWidget* table, const QString& add, const QString& remove,
                        const char* addName = nullptr) {
    auto* buttons = new QHBoxLayout;
    auto* adds = new QPushButton(add, parent);
    if (addName) adds->setObjectName(QString::fromLatin1(addName));
    auto* removes = new QPushButton(remove, parent);
    buttons->addWidget(adds);
    buttons->addWidget(removes);
    buttons->addStretch(1);
    QObject::connect(adds, &QPushButton::clicked, table,
                     [table] { AddRow(table, QStringList(table->columnCount(), QString())); });
    QObject::connect(removes, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0) table->removeRow(table->currentRow());
    });
    return buttons;
}

// A labelled figure of a settings form.
QLineEdit* FormField(QWidget* parent, QFormLayout* form, const char* name, const QString& label) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(label);
    form->addRow(label + QStringLiteral("："), edit);
    return edit;
}

// 适用于 and its choice of groups, above a tab's tables.
QComboBox* ScopeRow(QWidget* parent, QVBoxLayout* layout, const char* name, const QString& accessible) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setAccessibleName(accessible);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("适用于："), parent));
    row->addWidget(combo, 1);
    layout->addLayout(row);
    return combo;
}

QString CellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

std::optional<double> Number(const QString& text) {
    const std::string s = ToUtf8(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A length in any form a line takes ("6000", "6m"), or a plain 0.
std::optional<double> Length(const QString& text) { return sections::ReadLengthOrZero(ToUtf8(text)); }

// The rows named in the totals line; the plan's drawing names them all.
constexpr std::size_t kNamedInTotals = 5;

}  // namespace

FrmCutting::FrmCutting(ListSession* session, QWidget* parent) : QMainWindow(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("FrmCutting"));
    setWindowTitle(QStringLiteral("下料优化"));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    BuildSettings(central, layout);

    auto* run = new QHBoxLayout;
    CmdCompute = new QPushButton(QStringLiteral("计算(&C)"), central);
    CmdCompute->setObjectName(QStringLiteral("CmdCompute"));
    CmdCompute->setToolTip(QStringLiteral("计算 (F5)"));
    CmdCancel = new QPushButton(QStringLiteral("取消"), central);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->setEnabled(false);
    BarProgress = new QProgressBar(central);
    BarProgress->setObjectName(QStringLiteral("BarProgress"));
    BarProgress->setRange(0, 1);
    BarProgress->setValue(0);
    LblProgress = new QLabel(central);
    LblProgress->setObjectName(QStringLiteral("LblProgress"));
    run->addWidget(CmdCompute);
    run->addWidget(CmdCancel);
    run->addWidget(BarProgress, 1);
    run->addWidget(LblProgress, 2);
    layout->addLayout(run);
    connect(CmdCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(CmdCancel, &QPushButton::clicked, this, &FrmCutting::Cancel);

    Tabs = new QTabWidget(central);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    auto* scroll = new QScrollArea(Tabs);
    scroll->setWidgetResizable(true);
    ViewPlan = new PlanView(scroll);
    scroll->setWidget(ViewPlan);
    Tabs->addTab(scroll, QStringLiteral("下料图"));
    QStringList headings;
    for (const auto& c : cutting::kPurchaseColumns) headings << FromUtf8(Heading(c));
    TablePurchase = SmallTable(Tabs, "TablePurchase", headings);
    TablePurchase->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabs->addTab(TablePurchase, QStringLiteral("采购单"));
    layout->addWidget(Tabs, 1);
    LblPlanTotal = new QLabel(central);
    LblPlanTotal->setObjectName(QStringLiteral("LblPlanTotal"));
    LblPlanTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblPlanTotal->setWordWrap(true);
    layout->addWidget(LblPlanTotal);
    LblStale = new QLabel(QStringLiteral("清单或下料设置已改动，这个方案已过期：请重新计算 (F5)"), central);
    LblStale->setObjectName(QStringLiteral("LblStale"));
    LblStale->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LblStale->hide();
    layout->addWidget(LblStale);
    setCentralWidget(central);
    BuildActions();
    statusBar();
    resize(960, 720);
    // A plan belongs to the list and the settings it was made from.
    connect(session_, &ListSession::changed, this, &FrmCutting::ShowStale);
    for (QLineEdit* edit : {TxtKerf, TxtTrim, TxtMinOffcut, TxtTimeLimit, TxtPlateKerf, TxtMargin})
        connect(edit, &QLineEdit::textChanged, this, &FrmCutting::ShowStale);
    connect(ComboMode, &QComboBox::currentIndexChanged, this, &FrmCutting::ShowStale);
    connect(ChkRotate, &QCheckBox::toggled, this, &FrmCutting::ShowStale);
    for (QTableWidget* table : {TableStock, TableOffcuts, TableSheets, TablePlateOffcuts}) {
        connect(table, &QTableWidget::itemChanged, this, &FrmCutting::ShowStale);
        connect(table->model(), &QAbstractItemModel::rowsRemoved, this, &FrmCutting::ShowStale);
    }
}

FrmCutting::~FrmCutting() { Join(); }

void FrmCutting::BuildSettings(QWidget* parent, QVBoxLayout* layout) {
    // Bars and plates each on a tab of their own.
    SettingsTabs = new QTabWidget(parent);
    SettingsTabs->setObjectName(QStringLiteral("SettingsTabs"));
    auto* box = new QWidget(SettingsTabs);
    SettingsTabs->addTab(box, QStringLiteral("型材下料"));
    auto* columns = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    ComboScope = ScopeRow(box, left, "ComboScope", QStringLiteral("适用于"));
    TableStock = SmallTable(box, "TableStock",
                            {QStringLiteral("定尺长度(mm)"), QStringLiteral("库存(根，空为不限)"),
                             QStringLiteral("单价(元/根，空为按清单)")});
    TableStock->setAccessibleName(QStringLiteral("定尺"));
    left->addWidget(TableStock);
    left->addLayout(RowButtons(box, TableStock, QStringLiteral("添加定尺"), QStringLiteral("删除定尺")));
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    TableOffcuts = SmallTable(box, "TableOffcuts", {QStringLiteral("已有余料长度(mm)"), QStringLiteral("根数")});
    TableOffcuts->setAccessibleName(QStringLiteral("已有余料"));
    right->addWidget(TableOffcuts);
    right->addLayout(RowButtons(box, TableOffcuts, QStringLiteral("添加余料"), QStringLiteral("删除余料")));
    columns->addLayout(right, 2);
    auto* form = new QFormLayout;
    TxtKerf = FormField(box, form, "TxtKerf", QStringLiteral("锯缝(mm)"));
    TxtTrim = FormField(box, form, "TxtTrim", QStringLiteral("两端切头(mm)"));
    TxtMinOffcut = FormField(box, form, "TxtMinOffcut", QStringLiteral("最短余料(mm)"));
    TxtTimeLimit = FormField(box, form, "TxtTimeLimit", QStringLiteral("计算时间(秒)"));
    auto* figures = new QVBoxLayout;
    figures->addLayout(form);
    figures->addStretch(1);
    columns->addLayout(figures, 1);
    BuildPlateSettings(SettingsTabs);
    // A taller window gives its height to the plan, not to the settings.
    SettingsTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(SettingsTabs);

    connect(ComboScope, &QComboBox::currentIndexChanged, this, [this] {
        StoreScope();
        ScopeChosen();
    });
}

void FrmCutting::BuildPlateSettings(QTabWidget* tabs) {
    auto* box = new QWidget(tabs);
    tabs->addTab(box, QStringLiteral("板材套料"));
    auto* columns = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    ComboPlateScope = ScopeRow(box, left, "ComboPlateScope", QStringLiteral("板材适用于"));
    TableSheets = SmallTable(box, "TableSheets",
                             {QStringLiteral("宽(mm)"), QStringLiteral("长(mm)"), QStringLiteral("库存(张，空为不限)"),
                              QStringLiteral("单价(元/张，空为按清单)")});
    TableSheets->setAccessibleName(QStringLiteral("板材规格"));
    left->addWidget(TableSheets);
    left->addLayout(
        RowButtons(box, TableSheets, QStringLiteral("添加板材"), QStringLiteral("删除板材"), "CmdAddSheet"));
    columns->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    TablePlateOffcuts = SmallTable(box, "TablePlateOffcuts",
                                   {QStringLiteral("余料板宽(mm)"), QStringLiteral("长(mm)"), QStringLiteral("张数")});
    TablePlateOffcuts->setAccessibleName(QStringLiteral("已有余料板"));
    right->addWidget(TablePlateOffcuts);
    right->addLayout(RowButtons(box, TablePlateOffcuts, QStringLiteral("添加余料板"), QStringLiteral("删除余料板")));
    columns->addLayout(right, 2);

    auto* form = new QFormLayout;
    TxtPlateKerf = FormField(box, form, "TxtPlateKerf", QStringLiteral("割缝(mm)"));
    TxtMargin = FormField(box, form, "TxtMargin", QStringLiteral("留边(mm)"));
    ComboMode = new QComboBox(box);
    ComboMode->setObjectName(QStringLiteral("ComboMode"));
    ComboMode->setAccessibleName(QStringLiteral("切割方式"));
    ComboMode->addItems({QStringLiteral("数控切割"), QStringLiteral("剪板")});
    form->addRow(QStringLiteral("切割方式："), ComboMode);
    ChkRotate = new QCheckBox(QStringLiteral("板件可旋转 90°"), box);
    ChkRotate->setObjectName(QStringLiteral("ChkRotate"));
    form->addRow(ChkRotate);
    auto* figures = new QVBoxLayout;
    figures->addLayout(form);
    figures->addStretch(1);
    columns->addLayout(figures, 1);

    connect(ComboPlateScope, &QComboBox::currentIndexChanged, this, [this] {
        StorePlateScope(settings_);
        PlateScopeChosen();
    });
}

void FrmCutting::BuildActions() {
    QMenu* plan = menuBar()->addMenu(QStringLiteral("下料(&P)"));
    QAction* compute = plan->addAction(QStringLiteral("计算(&C)"), this, [this] { Compute(); });
    compute->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(compute);
    plan->addSeparator();
    for (const exports::FormatInfo& format : exports::kFormats) {
        plan->addAction(QStringLiteral("导出") + FromUtf8(format.name) + QStringLiteral("..."), this,
                        [this, f = format.format] { Export(f); });
    }
    QMenu* order = plan->addMenu(QStringLiteral("导出采购单"));
    for (const exports::FormatInfo& format : exports::kFormats) {
        order->addAction(FromUtf8(format.name) + QStringLiteral("..."), this,
                         [this, f = format.format] { ExportPurchase(f); });
    }
    plan->addAction(QStringLiteral("导出 DXF（数控切割）..."), this, [this] { ExportDxf(); });
    QAction* print = plan->addAction(QStringLiteral("打印(&P)..."), this, [this] { PrintPreview(); });
    print->setShortcuts(QKeySequence::Print);
    addAction(print);
    plan->addSeparator();
    QAction* close = plan->addAction(QStringLiteral("关闭"), this, [this] { this->close(); });
    close->setShortcuts(QKeySequence::Close);
    addAction(close);
}

void FrmCutting::showEvent(QShowEvent* e) {
    if (!busy()) LoadSettings();
    QMainWindow::showEvent(e);
}

void FrmCutting::closeEvent(QCloseEvent* e) {
    Cancel();
    Join();
    e->accept();
}

namespace {

// Plates and welded H are nested on sheets, not cut from bars.
bool FromSheets(const SummaryRow& s) {
    if (!s.section) return cutting::IsPlateKind(s.kind);
    const sections::Family f = s.section->family;
    return f == sections::Family::Plate || f == sections::Family::CheckeredPlate || f == sections::Family::WeldedH;
}

}  // namespace

void FrmCutting::LoadSettings() {
    settings_ = session_->list().cutting.value_or(cutting::Settings{});
    // A scope for every section the list cuts, its own stock and offcuts empty until set.
    for (const SummaryRow& s : Summarize(session_->list())) {
        if (FromSheets(s)) continue;
        if (!takeoff::FindGroupCutting(settings_, s.kind, s.size, s.material))
            settings_.groups.push_back({s.kind, s.size, s.material, {}, {}});
    }
    const QSignalBlocker quiet(ComboScope);
    ComboScope->clear();
    ComboScope->addItem(QStringLiteral("所有规格（默认定尺）"));
    for (const cutting::GroupSettings& g : settings_.groups)
        ComboScope->addItem(FromUtf8(g.kind + " " + g.size + " " + g.material));
    ComboScope->setCurrentIndex(0);
    scope_ = -1;
    TxtKerf->setText(Plain(settings_.kerf_mm));
    TxtTrim->setText(Plain(settings_.trim_mm));
    TxtMinOffcut->setText(Plain(settings_.min_offcut_mm));
    TxtTimeLimit->setText(Plain(settings_.time_limit_s));
    ScopeChosen();

    // A scope for every plate group of the list, likewise.
    takeoff::PlateSettings& plates = settings_.plates;
    for (const cutting::PlateGroup& g : cutting::PlatesFromList(session_->list(), settings_).groups) {
        const bool known = std::any_of(plates.groups.begin(), plates.groups.end(), [&](const PlateGroupCutting& o) {
            return o.kind == g.kind && o.thickness_mm == g.thickness_mm && o.material == g.material;
        });
        if (!known) plates.groups.push_back({g.kind, g.thickness_mm, g.material, {}, {}});
    }
    const QSignalBlocker quietPlates(ComboPlateScope);
    ComboPlateScope->clear();
    ComboPlateScope->addItem(QStringLiteral("所有板材（默认板幅）"));
    for (const PlateGroupCutting& g : plates.groups)
        ComboPlateScope->addItem(FromUtf8(g.kind + " " + cutting::ThicknessText(g.thickness_mm) + " " + g.material));
    ComboPlateScope->setCurrentIndex(0);
    plateScope_ = -1;
    TxtPlateKerf->setText(Plain(plates.kerf_mm));
    TxtMargin->setText(Plain(plates.margin_mm));
    ComboMode->setCurrentIndex(plates.mode == takeoff::PlateMode::kShear ? 1 : 0);
    ChkRotate->setChecked(plates.rotate);
    PlateScopeChosen();
}

void FrmCutting::PlateScopeChosen() {
    const takeoff::PlateSettings& plates = settings_.plates;
    plateScope_ = ComboPlateScope->currentIndex() - 1;
    const bool all = plateScope_ < 0 || plateScope_ >= static_cast<int>(plates.groups.size());
    if (all) plateScope_ = -1;
    const std::vector<takeoff::SheetSize>& sheets = all ? plates.sheets : plates.groups[plateScope_].sheets;
    TableSheets->setRowCount(0);
    for (const takeoff::SheetSize& s : sheets)
        AddRow(TableSheets, {Plain(s.width_mm), Plain(s.length_mm), s.on_hand ? QString::number(*s.on_hand) : QString(),
                             s.price ? Plain(*s.price) : QString()});
    TablePlateOffcuts->setRowCount(0);
    TablePlateOffcuts->setEnabled(!all);
    if (!all)
        for (const takeoff::PlateOffcut& o : plates.groups[plateScope_].offcuts)
            AddRow(TablePlateOffcuts, {Plain(o.width_mm), Plain(o.length_mm), QString::number(o.count)});
    TableSheets->setToolTip(all ? QStringLiteral("空表：按板种和厚度取常用轧制规格")
                                : QStringLiteral("空表：用所有板材的设置"));
}

// The plate tables of the scope shown, into `into`; a cell that is no number is kept
// as one that the settings' check refuses.
void FrmCutting::StorePlateScope(cutting::Settings& into) const {
    takeoff::PlateSettings& plates = into.plates;
    std::vector<takeoff::SheetSize> sheets;
    for (int r = 0; r < TableSheets->rowCount(); ++r) {
        if (CellText(TableSheets, r, 0).isEmpty() && CellText(TableSheets, r, 1).isEmpty()) continue;
        takeoff::SheetSize s;
        s.width_mm = Length(CellText(TableSheets, r, 0)).value_or(-1);
        s.length_mm = Length(CellText(TableSheets, r, 1)).value_or(-1);
        if (const QString n = CellText(TableSheets, r, 2); !n.isEmpty())
            s.on_hand = static_cast<std::int64_t>(Number(n).value_or(-1));
        if (const QString p = CellText(TableSheets, r, 3); !p.isEmpty()) s.price = Number(p).value_or(-1);
        sheets.push_back(s);
    }
    if (plateScope_ < 0) {
        plates.sheets = std::move(sheets);
        return;
    }
    if (plateScope_ >= static_cast<int>(plates.groups.size())) return;
    plates.groups[plateScope_].sheets = std::move(sheets);
    std::vector<takeoff::PlateOffcut> offcuts;
    for (int r = 0; r < TablePlateOffcuts->rowCount(); ++r) {
        if (CellText(TablePlateOffcuts, r, 0).isEmpty()) continue;
        offcuts.push_back({Length(CellText(TablePlateOffcuts, r, 0)).value_or(-1),
                           Length(CellText(TablePlateOffcuts, r, 1)).value_or(-1),
                           static_cast<std::int64_t>(Number(CellText(TablePlateOffcuts, r, 2)).value_or(-1))});
    }
    plates.groups[plateScope_].offcuts = std::move(offcuts);
}

void FrmCutting::ScopeChosen() {
    scope_ = ComboScope->currentIndex() - 1;
    const bool all = scope_ < 0 || scope_ >= static_cast<int>(settings_.groups.size());
    if (all) scope_ = -1;
    const std::vector<cutting::StockLength>& stock = all ? settings_.stock : settings_.groups[scope_].stock;
    TableStock->setRowCount(0);
    for (const cutting::StockLength& s : stock)
        AddRow(TableStock, {Plain(s.length_mm), s.on_hand ? QString::number(*s.on_hand) : QString(),
                            s.price ? Plain(*s.price) : QString()});
    TableOffcuts->setRowCount(0);
    TableOffcuts->setEnabled(!all);
    if (!all)
        for (const cutting::Offcut& o : settings_.groups[scope_].offcuts)
            AddRow(TableOffcuts, {Plain(o.length_mm), QString::number(o.count)});
    TableStock->setToolTip(all ? QString() : QStringLiteral("空表：用默认定尺"));
}

// The tables of the scope shown, into settings_; a cell that is no number is skipped
// here and refused by ReadSettings.
void FrmCutting::StoreScope() { StoreScope(settings_); }

void FrmCutting::StoreScope(cutting::Settings& into) const {
    std::vector<cutting::StockLength> stock;
    for (int r = 0; r < TableStock->rowCount(); ++r) {
        if (CellText(TableStock, r, 0).isEmpty()) continue;
        cutting::StockLength s{Length(CellText(TableStock, r, 0)).value_or(-1), std::nullopt, std::nullopt};
        if (const QString n = CellText(TableStock, r, 1); !n.isEmpty())
            s.on_hand = static_cast<std::int64_t>(Number(n).value_or(-1));
        if (const QString p = CellText(TableStock, r, 2); !p.isEmpty()) s.price = Number(p).value_or(-1);
        stock.push_back(s);
    }
    if (scope_ < 0) {
        into.stock = std::move(stock);
        return;
    }
    if (scope_ >= static_cast<int>(into.groups.size())) return;
    into.groups[scope_].stock = std::move(stock);
    std::vector<cutting::Offcut> offcuts;
    for (int r = 0; r < TableOffcuts->rowCount(); ++r) {
        if (CellText(TableOffcuts, r, 0).isEmpty()) continue;
        offcuts.push_back({Length(CellText(TableOffcuts, r, 0)).value_or(-1),
                           static_cast<std::int64_t>(Number(CellText(TableOffcuts, r, 1)).value_or(-1))});
    }
    into.groups[scope_].offcuts = std::move(offcuts);
}

FrmCutting::SettingsRead FrmCutting::ShownSettings() const {
    cutting::Settings settings = settings_;
    StoreScope(settings);
    StorePlateScope(settings);
    const auto field = [](QLineEdit* edit, double& into, bool length) {
        const auto value = length ? Length(edit->text()) : Number(edit->text());
        if (value) into = *value;
        return value.has_value();
    };
    // A figure below 0 is said so, in the words the field is labelled with.
    const auto negative = [](QLineEdit* edit) {
        const QString t = edit->text().trimmed();
        return t.startsWith(QLatin1Char('-')) && (Length(t.mid(1)) || Number(t.mid(1)));
    };
    for (QLineEdit* edit : {TxtKerf, TxtTrim, TxtMinOffcut, TxtTimeLimit, TxtPlateKerf, TxtMargin})
        if (negative(edit))
            return {std::nullopt, edit,
                    edit->accessibleName().section(QLatin1Char('('), 0, 0) + QStringLiteral("不能小于 0")};
    if (!field(TxtKerf, settings.kerf_mm, true)) return {std::nullopt, TxtKerf, QStringLiteral("锯缝不是长度")};
    if (!field(TxtTrim, settings.trim_mm, true)) return {std::nullopt, TxtTrim, QStringLiteral("切头不是长度")};
    if (!field(TxtMinOffcut, settings.min_offcut_mm, true))
        return {std::nullopt, TxtMinOffcut, QStringLiteral("最短余料不是长度")};
    if (!field(TxtTimeLimit, settings.time_limit_s, false))
        return {std::nullopt, TxtTimeLimit, QStringLiteral("计算时间不是数字")};
    takeoff::PlateSettings& plates = settings.plates;
    if (!field(TxtPlateKerf, plates.kerf_mm, true)) return {std::nullopt, TxtPlateKerf, QStringLiteral("割缝不是长度")};
    if (!field(TxtMargin, plates.margin_mm, true)) return {std::nullopt, TxtMargin, QStringLiteral("留边不是长度")};
    plates.mode = ComboMode->currentIndex() == 1 ? takeoff::PlateMode::kShear : takeoff::PlateMode::kCnc;
    plates.rotate = ChkRotate->isChecked();
    std::erase_if(plates.groups, [](const PlateGroupCutting& g) { return g.sheets.empty() && g.offcuts.empty(); });
    // Sections with nothing of their own are not kept.
    std::erase_if(settings.groups,
                  [](const cutting::GroupSettings& g) { return g.stock.empty() && g.offcuts.empty(); });
    if (auto problem = takeoff::CheckCuttingSettings(settings))
        return {std::nullopt, nullptr, QStringLiteral("下料设置有误：") + FromUtf8(*problem)};
    return {std::move(settings), nullptr, {}};
}

std::optional<cutting::Settings> FrmCutting::ReadSettings() {
    StoreScope();
    StorePlateScope(settings_);
    SettingsRead shown = ShownSettings();
    if (shown.settings) return std::move(shown.settings);
    ui::MsgBox(this, messages::kCuttingRefused.With(ToUtf8(shown.why)));
    if (shown.field) {
        shown.field->setFocus();
        shown.field->selectAll();
    }
    return std::nullopt;
}

bool FrmCutting::Stale() const {
    if (!plan_) return false;
    if (session_->Revision() != planRevision_) return true;
    const SettingsRead shown = ShownSettings();
    return !shown.settings || *shown.settings != plan_->settings;
}

void FrmCutting::ShowStale() { LblStale->setVisible(Stale()); }

bool FrmCutting::Compute() {
    if (busy()) return false;
    const auto settings = ReadSettings();
    if (!settings) return false;
    session_->SetCutting(*settings);
    // The plan is of the list as it is now; a change while it is computed makes it stale.
    planRevision_ = session_->Revision();
    auto list = std::make_shared<const List>(session_->list());
    cancel_ = false;
    CmdCompute->setEnabled(false);
    CmdCancel->setEnabled(true);
    BarProgress->setRange(0, 1);
    BarProgress->setValue(0);
    LblProgress->setText(QStringLiteral("计算中…"));
    // Off the user's thread; what it reports comes back through the window's events.
    worker_ = std::thread([this, list, settings = *settings] {
        modules::cut::Planned planned = modules::cut::PlanList(
            *list, settings, {},
            [this](const cutting::Progress& p) {
                QMetaObject::invokeMethod(
                    this, [this, p] { Progressed(p); }, Qt::QueuedConnection);
            },
            &cancel_);
        QMetaObject::invokeMethod(
            this, [this, planned = std::move(planned)]() mutable { Finished(std::move(planned)); },
            Qt::QueuedConnection);
    });
    return true;
}

void FrmCutting::Cancel() { cancel_ = true; }

void FrmCutting::Join() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void FrmCutting::Progressed(const cutting::Progress& p) {
    BarProgress->setMaximum(static_cast<int>(std::max<std::size_t>(1, p.groups)));
    BarProgress->setValue(static_cast<int>(p.groups_done));
    QString text = QStringLiteral("已完成 %1/%2 组").arg(p.groups_done).arg(p.groups);
    if (p.bound_length > 0)
        text += QStringLiteral("，目前 %1 mm，下界 %2 mm")
                    .arg(FromUtf8(FormatCount(std::round(p.best_length / cutting::kUnitsPerMm))),
                         FromUtf8(FormatCount(std::ceil(p.bound_length / cutting::kUnitsPerMm))));
    LblProgress->setText(text);
}

void FrmCutting::Finished(modules::cut::Planned result) {
    if (worker_.joinable()) worker_.join();
    CmdCompute->setEnabled(true);
    CmdCancel->setEnabled(false);
    BarProgress->setValue(BarProgress->maximum());
    if (!result.plan) {
        ui::MsgBox(this, messages::kCuttingRefused.With(result.refused));
        LblProgress->clear();
        return;
    }
    plan_ = std::move(result.plan);
    LblProgress->setText(plan_->cancelled ? QStringLiteral("已取消：显示目前最好的方案")
                                          : QStringLiteral("用时 %1 秒").arg(plan_->seconds, 0, 'f', 1));
    if (!result.fallback.empty())
        statusBar()->showMessage(FromUtf8(result.fallback) + QStringLiteral("；以首次适应递减下料"));
    else if (!plan_->failures.empty())
        statusBar()->showMessage(QStringLiteral("求解器意外终止，已跳过这一步：") + FromUtf8(plan_->failures.front()));
    ShowPlan();
    ShowStale();
    emit planned();
}

void FrmCutting::ShowPlan() {
    ViewPlan->SetPlan(&*plan_);
    // Grade by grade with the grade's 小计, then the 合计; figures right-aligned.
    TablePurchase->setRowCount(0);
    for (const cutting::PurchaseLine& line : cutting::PurchaseLines(*plan_)) {
        AddRow(TablePurchase, exports::PurchaseCells(line));
        const int row = TablePurchase->rowCount() - 1;
        for (int c = 0; c < TablePurchase->columnCount(); ++c) {
            QTableWidgetItem* item = TablePurchase->item(row, c);
            if (!item) continue;
            if (cutting::kPurchaseColumns[static_cast<std::size_t>(c)].figure != Figure::kText)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (line.kind != cutting::PurchaseLine::Kind::kItem) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
    }
    TablePurchase->resizeColumnsToContents();
    std::size_t optimal = 0;
    for (const cutting::GroupPlan& g : plan_->groups) optimal += g.error.empty() && g.optimal;
    for (const cutting::PlateGroupPlan& g : plan_->plate_groups) optimal += g.error.empty() && g.optimal;
    QString total =
        QStringLiteral("合计：") + FromUtf8(cutting::TotalsText(*plan_)) +
        QStringLiteral("；最优 %1/%2 组").arg(optimal).arg(plan_->groups.size() + plan_->plate_groups.size());
    // What the plan leaves out is said where the totals are read.
    if (const std::vector<cutting::NotCut> left = cutting::NotPlanned(*plan_); !left.empty()) {
        QStringList named;
        for (std::size_t i = 0; i < left.size() && i < kNamedInTotals; ++i)
            named << FromUtf8(cutting::NotPlannedText(left[i]));
        total += QStringLiteral("\n未下料 %1 项：").arg(left.size()) + named.join(QStringLiteral("；"));
        if (left.size() > kNamedInTotals) total += QStringLiteral("；其余见下料图");
    }
    LblPlanTotal->setText(total);
}

bool FrmCutting::Export(exports::Format format, const QString& chosen) { return ExportPapers(format, chosen, false); }

bool FrmCutting::ExportPurchase(exports::Format format, const QString& chosen) {
    return ExportPapers(format, chosen, true);
}

bool FrmCutting::ExportPapers(exports::Format format, const QString& chosen, bool purchase) {
    if (!plan_) {
        statusBar()->showMessage(QStringLiteral("请先计算"), 5000);
        return false;
    }
    if (Stale()) {
        ShowStale();
        ui::MsgBox(this, messages::kPlanStale);
        return false;
    }
    const exports::FormatInfo& info = exports::Info(format);
    const QString extension = FromUtf8(info.extension);
    const QString path =
        chosen.isEmpty() ? ChooseFile(this, purchase ? QStringLiteral("导出采购单") : QStringLiteral("导出下料方案"),
                                      QStringLiteral("%1 (*.%2)").arg(FromUtf8(info.name), extension), extension, true,
                                      session_->path(),
                                      ExportName(session_->list().project, session_->path(),
                                                 purchase ? QStringLiteral("采购单") : QStringLiteral("下料方案")))
                         : chosen;
    if (path.isEmpty()) return false;
    std::optional<std::string> failed;
    {
        const WorkProgress work(this, QStringLiteral("正在导出 %1 …").arg(QFileInfo(path).fileName()));
        failed = purchase ? exports::ExportPurchase(*plan_, session_->list().project, ToUtf8(path), format,
                                                    ToUtf8(Today()), work.progress())
                          : exports::ExportPlan(*plan_, session_->list().project, ToUtf8(path), format, ToUtf8(Today()),
                                                work.progress());
    }
    if (failed && *failed == kCancelled) {
        statusBar()->showMessage(QStringLiteral("已取消"), 5000);
        return false;
    }
    if (failed) {
        ui::MsgBox(this, messages::kPlanExportFailed.With(*failed));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("已导出 %1").arg(path), 5000);
    return true;
}

bool FrmCutting::ExportDxf(const QString& chosen) {
    if (!plan_) {
        statusBar()->showMessage(QStringLiteral("请先计算"), 5000);
        return false;
    }
    if (Stale()) {
        ShowStale();
        ui::MsgBox(this, messages::kPlanStale);
        return false;
    }
    if (plan_->plate_groups.empty()) {
        statusBar()->showMessage(QStringLiteral("清单中没有板材，没有排版可导出"), 5000);
        return false;
    }
    const QString folder = chosen.isEmpty()
                               ? QFileDialog::getExistingDirectory(this, QStringLiteral("导出 DXF 到文件夹"),
                                                                   QFileInfo(session_->path()).absolutePath())
                               : chosen;
    if (folder.isEmpty()) return false;
    std::vector<std::string> written, removed;
    if (auto failed = cutting::WriteSheetDxfs(*plan_, ToUtf8(folder), &written, &removed)) {
        ui::MsgBox(this, messages::kPlanExportFailed.With(*failed));
        return false;
    }
    QString said = QStringLiteral("已导出 %1 个 DXF 文件到 %2").arg(written.size()).arg(folder);
    if (!removed.empty()) said += QStringLiteral("，删除上次导出的 %1 个").arg(removed.size());
    statusBar()->showMessage(said, 5000);
    return true;
}

void FrmCutting::PrintPreview() {
    if (!plan_) return;
    if (Stale()) {
        ShowStale();
        ui::MsgBox(this, messages::kPlanStale);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("下料方案"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { exports::PaintPlan(*p, *plan_, FromUtf8(session_->list().project), Today()); });
    preview.exec();
}

}  // namespace tolvara::takeoff
