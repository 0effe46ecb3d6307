#include "takeoff/frm_coatings.h"

#include "core/messages.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/format.h"
#include "text/qt_text.h"
#include "toolkit/msgbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <set>

namespace tolvara::takeoff {

using text::FromUtf8;
using text::ToUtf8;

namespace {

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = QString(text).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString Figure(double value) { return QString::number(value, 'g', 15); }

const QString kNone = QStringLiteral("（无）");

}  // namespace

FrmCoatings::FrmCoatings(const List& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("FrmCoatings"));
    setWindowTitle(QStringLiteral("涂装体系"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("涂料按干膜厚度与体积固体分计算：理论涂布率 = 体积固体分 × 10 ÷ 干膜厚度"
                                           "（m²/L），用量 = 面积 ÷ 涂布率 × (1 + 损耗)。防火涂料按厚度与密度计算："
                                           "用量 = 面积 × 厚度 × 密度 × (1 + 损耗)（kg）。面积为各行的外表面积，"
                                           "不计构件两端。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("涂装体系："), this));
    ListCoatings = new QListWidget(this);
    ListCoatings->setObjectName(QStringLiteral("ListCoatings"));
    ListCoatings->setAccessibleName(QStringLiteral("涂装体系"));
    ListCoatings->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    left->addWidget(ListCoatings, 1);
    auto* systemButtons = new QHBoxLayout;
    auto* addSystem = new QPushButton(QStringLiteral("添加体系"), this);
    addSystem->setObjectName(QStringLiteral("CmdAddCoating"));
    auto* removeSystem = new QPushButton(QStringLiteral("删除体系"), this);
    removeSystem->setObjectName(QStringLiteral("CmdRemoveCoating"));
    systemButtons->addWidget(addSystem);
    systemButtons->addWidget(removeSystem);
    left->addLayout(systemButtons);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("涂层（按施工顺序）："), this));
    TableCoats = new QTableWidget(0, kColumns, this);
    TableCoats->setObjectName(QStringLiteral("TableCoats"));
    TableCoats->setAccessibleName(QStringLiteral("涂层"));
    TableCoats->setHorizontalHeaderLabels({QStringLiteral("涂层"), QStringLiteral("类型"),
                                           QStringLiteral("干膜厚度(µm)"), QStringLiteral("体积固体分(%)"),
                                           QStringLiteral("厚度(mm)"), QStringLiteral("密度(kg/m³)"),
                                           QStringLiteral("损耗(%)"), QStringLiteral("单价(元/L 或 元/kg)")});
    TableCoats->verticalHeader()->hide();
    // Each figure as wide as its heading; the coat's name takes the rest.
    TableCoats->resizeColumnsToContents();
    TableCoats->setColumnWidth(kKind,
                               std::max(TableCoats->columnWidth(kKind),
                                        TableCoats->fontMetrics().horizontalAdvance(QStringLiteral("防火涂料")) + 12));
    TableCoats->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    TableCoats->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    right->addWidget(TableCoats, 1);
    auto* coatButtons = new QHBoxLayout;
    auto* addCoat = new QPushButton(QStringLiteral("添加涂层"), this);
    addCoat->setObjectName(QStringLiteral("CmdAddCoat"));
    auto* addFire = new QPushButton(QStringLiteral("添加防火涂层"), this);
    addFire->setObjectName(QStringLiteral("CmdAddFireCoat"));
    auto* removeCoat = new QPushButton(QStringLiteral("删除涂层"), this);
    removeCoat->setObjectName(QStringLiteral("CmdRemoveCoat"));
    for (QPushButton* b : {addCoat, addFire, removeCoat}) coatButtons->addWidget(b);
    coatButtons->addStretch(1);
    right->addLayout(coatButtons);
    LblCoatingCost = new QLabel(this);
    LblCoatingCost->setObjectName(QStringLiteral("LblCoatingCost"));
    right->addWidget(LblCoatingCost);
    body->addLayout(right, 3);
    layout->addLayout(body, 1);

    auto* defaultRow = new QHBoxLayout;
    auto* defaultLabel = new QLabel(QStringLiteral("清单默认涂装(&D)："), this);
    ComboDefaultCoating = new QComboBox(this);
    ComboDefaultCoating->setObjectName(QStringLiteral("ComboDefaultCoating"));
    defaultLabel->setBuddy(ComboDefaultCoating);
    defaultRow->addWidget(defaultLabel);
    defaultRow->addWidget(ComboDefaultCoating, 1);
    layout->addLayout(defaultRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    for (std::size_t s = 0; s < list.coatings.size(); ++s) {
        const CoatingSystem& system = list.coatings[s];
        DraftSystem draft{FromUtf8(system.name), FromUtf8(system.name), {}};
        for (const Coat& coat : system.coats) {
            DraftCoat row{coat.kind, {}};
            row.cells[kName] = FromUtf8(coat.name);
            if (coat.kind == CoatKind::kPaint) {
                row.cells[kFilm] = Figure(coat.film_um);
                row.cells[kSolids] = Figure(coat.solids_pct);
            } else {
                row.cells[kThickness] = Figure(coat.thickness_mm);
                row.cells[kDensity] = Figure(coat.density);
            }
            row.cells[kLoss] = Figure(coat.loss_pct);
            row.cells[kPrice] = Figure(coat.price);
            draft.coats.push_back(std::move(row));
        }
        drafts_.push_back(std::move(draft));
        if (system.name == list.default_coating) defaultDraft_ = static_cast<int>(s);
        auto* item = new QListWidgetItem(FromUtf8(system.name), ListCoatings);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    FillDefaults();

    connect(addSystem, &QPushButton::clicked, this, &FrmCoatings::AddSystem);
    connect(removeSystem, &QPushButton::clicked, this, &FrmCoatings::RemoveSystem);
    connect(addCoat, &QPushButton::clicked, this, [this] { AddCoat(CoatKind::kPaint); });
    connect(addFire, &QPushButton::clicked, this, [this] { AddCoat(CoatKind::kFire); });
    connect(removeCoat, &QPushButton::clicked, this, &FrmCoatings::RemoveCoat);
    connect(ListCoatings, &QListWidget::currentRowChanged, this, &FrmCoatings::ShowCoats);
    connect(ListCoatings, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = ListCoatings->row(item);
        if (filling_ || row < 0 || row >= static_cast<int>(drafts_.size())) return;
        drafts_[static_cast<std::size_t>(row)].name = item->text().trimmed();
        FillDefaults();
        ShowCost();  // its line names the system
    });
    connect(TableCoats, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        DraftSystem* system = Current();
        if (filling_ || !system || cell->row() >= static_cast<int>(system->coats.size())) return;
        system->coats[static_cast<std::size_t>(cell->row())].cells[static_cast<std::size_t>(cell->column())] =
            cell->text();
        ShowCost();
    });
    connect(ComboDefaultCoating, &QComboBox::activated, this, [this](int index) { defaultDraft_ = index - 1; });
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmCoatings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmCoatings::reject);

    ListCoatings->setCurrentRow(drafts_.empty() ? -1 : std::max(defaultDraft_, 0));
    ShowCoats();
    resize(900, 420);
}

FrmCoatings::DraftSystem* FrmCoatings::Current() {
    const int row = ListCoatings->currentRow();
    return row < 0 || row >= static_cast<int>(drafts_.size()) ? nullptr : &drafts_[static_cast<std::size_t>(row)];
}

void FrmCoatings::FillDefaults() {
    ComboDefaultCoating->clear();
    ComboDefaultCoating->addItem(kNone);
    for (const DraftSystem& draft : drafts_) ComboDefaultCoating->addItem(draft.name);
    ComboDefaultCoating->setCurrentIndex(defaultDraft_ + 1);
}

void FrmCoatings::AddSystem() {
    QString name = QStringLiteral("涂装体系");
    for (int n = 1;; ++n) {
        name = QStringLiteral("涂装体系 %1").arg(n);
        if (std::none_of(drafts_.begin(), drafts_.end(), [&](const DraftSystem& d) { return d.name == name; })) break;
    }
    drafts_.push_back({name, {}, {}});
    filling_ = true;
    auto* item = new QListWidgetItem(name, ListCoatings);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    filling_ = false;
    // The first system is what a list wants painted: the default until told otherwise.
    if (drafts_.size() == 1) defaultDraft_ = 0;
    FillDefaults();
    ListCoatings->setCurrentItem(item);
    ListCoatings->setFocus();
    ListCoatings->editItem(item);
}

void FrmCoatings::RemoveSystem() {
    const int row = ListCoatings->currentRow();
    if (row < 0 || row >= static_cast<int>(drafts_.size())) return;
    drafts_.erase(drafts_.begin() + row);
    if (defaultDraft_ == row)
        defaultDraft_ = -1;
    else if (defaultDraft_ > row)
        --defaultDraft_;
    filling_ = true;
    delete ListCoatings->takeItem(row);
    filling_ = false;
    FillDefaults();
    ShowCoats();
}

void FrmCoatings::AddCoat(CoatKind kind) {
    DraftSystem* system = Current();
    if (!system) {
        AddSystem();
        system = Current();
    }
    DraftCoat coat{kind, {}};
    coat.cells[kLoss] = QStringLiteral("0");
    coat.cells[kPrice] = QStringLiteral("0");
    system->coats.push_back(coat);
    ShowCoats();
    const int row = TableCoats->rowCount() - 1;
    TableCoats->setFocus();
    TableCoats->setCurrentCell(row, kName);
    TableCoats->editItem(TableCoats->item(row, kName));
}

void FrmCoatings::RemoveCoat() {
    DraftSystem* system = Current();
    const int row = TableCoats->currentRow();
    if (!system || row < 0 || row >= static_cast<int>(system->coats.size())) return;
    system->coats.erase(system->coats.begin() + row);
    ShowCoats();
}

void FrmCoatings::ShowCoats() {
    filling_ = true;
    TableCoats->setRowCount(0);
    if (const DraftSystem* system = Current()) {
        TableCoats->setRowCount(static_cast<int>(system->coats.size()));
        for (int r = 0; r < TableCoats->rowCount(); ++r) {
            const DraftCoat& coat = system->coats[static_cast<std::size_t>(r)];
            const bool fire = coat.kind == CoatKind::kFire;
            for (int c = 0; c < kColumns; ++c) {
                auto* cell =
                    new QTableWidgetItem(c == kKind ? (fire ? QStringLiteral("防火涂料") : QStringLiteral("涂料"))
                                                    : coat.cells[static_cast<std::size_t>(c)]);
                // The other kind's figures and the kind itself are not typed: Tab passes them by.
                const bool other = fire ? (c == kFilm || c == kSolids) : (c == kThickness || c == kDensity);
                if (c == kKind || other) cell->setFlags(Qt::NoItemFlags);
                if (c != kName && c != kKind) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                TableCoats->setItem(r, c, cell);
            }
        }
    }
    filling_ = false;
    TableCoats->setEnabled(Current() != nullptr);
    ShowCost();
}

void FrmCoatings::ShowCost() {
    const DraftSystem* system = Current();
    QString problem;
    const auto read = system ? Read(*system, problem) : std::nullopt;
    if (!read) {
        LblCoatingCost->setText(problem);
        return;
    }
    double money = 0;
    for (const Coat& coat : read->coats) money += CoatMoney(coat, 1);
    LblCoatingCost->setText(QStringLiteral("每平方米 ¥ %1（含损耗）").arg(FromUtf8(FormatYuan(money))));
}

std::optional<CoatingSystem> FrmCoatings::Read(const DraftSystem& draft, QString& problem) {
    CoatingSystem system{ToUtf8(draft.name.trimmed()), {}};
    const QString where = QStringLiteral("涂装体系“%1”").arg(draft.name);
    if (draft.coats.empty()) {
        problem = where + QStringLiteral("没有涂层");
        return std::nullopt;
    }
    for (std::size_t r = 0; r < draft.coats.size(); ++r) {
        const DraftCoat& row = draft.coats[r];
        const QString at = where + QStringLiteral("第 %1 层：").arg(r + 1);
        Coat coat;
        coat.kind = row.kind;
        coat.name = ToUtf8(row.cells[kName].trimmed());
        const bool fire = row.kind == CoatKind::kFire;
        const std::array<std::pair<Column, double*>, 4> figures = {{
            {fire ? kThickness : kFilm, fire ? &coat.thickness_mm : &coat.film_um},
            {fire ? kDensity : kSolids, fire ? &coat.density : &coat.solids_pct},
            {kLoss, &coat.loss_pct},
            {kPrice, &coat.price},
        }};
        const std::array<QString, kColumns> titles = {{{},
                                                       {},
                                                       QStringLiteral("干膜厚度"),
                                                       QStringLiteral("体积固体分"),
                                                       QStringLiteral("厚度"),
                                                       QStringLiteral("密度"),
                                                       QStringLiteral("损耗"),
                                                       QStringLiteral("单价")}};
        for (const auto& [column, into] : figures) {
            const auto value = Number(row.cells[column]);
            if (!value) {
                problem = at + titles[column] + QStringLiteral("不是数字");
                return std::nullopt;
            }
            *into = *value;
        }
        if (const auto bad = CheckCoat(coat)) {
            problem = at + FromUtf8(*bad);
            return std::nullopt;
        }
        system.coats.push_back(std::move(coat));
    }
    return system;
}

void FrmCoatings::accept() {
    std::vector<CoatingSystem> systems;
    Renames renames;
    std::set<std::string> kept;
    QString problem;
    for (const DraftSystem& draft : drafts_) {
        auto system = Read(draft, problem);
        if (!system) break;
        const std::string original = ToUtf8(draft.original);
        if (!original.empty()) {
            kept.insert(original);
            if (original != system->name) renames[original] = system->name;
        }
        systems.push_back(std::move(*system));
    }
    const std::string fallback = defaultDraft_ >= 0 && defaultDraft_ < static_cast<int>(systems.size())
                                     ? systems[static_cast<std::size_t>(defaultDraft_)].name
                                     : std::string();
    if (problem.isEmpty()) {
        if (const auto bad = CheckCoatings(systems, fallback)) problem = FromUtf8(*bad);
    }
    // A system that rows still name cannot go.
    for (const Item& item : list_.items) {
        if (!problem.isEmpty()) break;
        if (item.coating < 0 || static_cast<std::size_t>(item.coating) >= list_.coatings.size()) continue;
        const std::string& name = list_.coatings[static_cast<std::size_t>(item.coating)].name;
        if (!kept.count(name))
            problem = QStringLiteral("涂装体系“%1”仍被清单中的构件使用，不能删除").arg(FromUtf8(name));
    }
    if (!problem.isEmpty()) {
        ui::MsgBox(this, messages::kCoatingsRefused.With(ToUtf8(problem)));
        return;
    }
    coatings_ = std::move(systems);
    default_ = fallback;
    renames_ = std::move(renames);
    QDialog::accept();
}

}  // namespace tolvara::takeoff
