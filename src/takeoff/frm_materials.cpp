#include "takeoff/frm_materials.h"

#include "core/messages.h"
#include "text/qt_text.h"
#include "toolkit/msgbox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace tolvara::takeoff {

using text::FromUtf8;
using text::ToUtf8;

namespace {
enum Column { kName, kDensity, kPrice };

std::optional<double> Number(const QTableWidgetItem* cell) {
    bool ok = false;
    const double value = cell ? cell->text().trimmed().remove(QLatin1Char(',')).toDouble(&ok) : 0;
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

FrmMaterials::FrmMaterials(const List& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("FrmMaterials"));
    setWindowTitle(QStringLiteral("材料与单价"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("密度默认为中国常用钢材重量表的常用值，可按实际修改。"
                                           "目录与公式中的单重均按碳钢（7.85 g/cm³）计算，各行按其材质的密度换算。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    Table = new QTableWidget(0, 3, this);
    Table->setObjectName(QStringLiteral("TableMaterials"));
    Table->setHorizontalHeaderLabels(
        {QStringLiteral("名称"), QStringLiteral("密度 (g/cm³)"), QStringLiteral("默认单价 (元/t)")});
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->verticalHeader()->hide();
    for (const Material& m : list.materials) AddRow(m, FromUtf8(m.name));
    layout->addWidget(Table, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* add = buttons->addButton(QStringLiteral("添加"), QDialogButtonBox::ActionRole);
    QPushButton* remove = buttons->addButton(QStringLiteral("删除"), QDialogButtonBox::ActionRole);
    connect(add, &QPushButton::clicked, this, [this] {
        AddRow({"", kSteelDensity, 0}, {});
        Table->setCurrentCell(Table->rowCount() - 1, kName);
        Table->editItem(Table->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (Table->currentRow() >= 0) Table->removeRow(Table->currentRow());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmMaterials::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmMaterials::reject);
    layout->addWidget(buttons);
    resize(520, 360);
}

void FrmMaterials::AddRow(const Material& material, const QString& original) {
    const int row = Table->rowCount();
    Table->insertRow(row);
    auto* name = new QTableWidgetItem(FromUtf8(material.name));
    name->setData(Qt::UserRole, original);  // which material this row was, to follow a rename
    Table->setItem(row, kName, name);
    Table->setItem(row, kDensity, new QTableWidgetItem(QString::number(material.density, 'g', 15)));
    Table->setItem(row, kPrice, new QTableWidgetItem(QString::number(material.price, 'g', 15)));
}

void FrmMaterials::accept() {
    std::vector<Material> materials;
    Renames renames;
    std::set<std::string> names, kept;
    QString problem;
    for (int row = 0; row < Table->rowCount() && problem.isEmpty(); ++row) {
        const QString at = QStringLiteral("第 %1 行：").arg(row + 1);
        const std::string name =
            ToUtf8(Table->item(row, kName) ? Table->item(row, kName)->text().trimmed() : QString());
        const auto density = Number(Table->item(row, kDensity));
        const auto price = Number(Table->item(row, kPrice));
        if (const auto bad = CheckMaterialName(name))
            problem = at + FromUtf8(*bad);
        else if (!names.insert(name).second)
            problem = at + QStringLiteral("名称“%1”重复").arg(FromUtf8(name));
        else if (!density)
            problem = at + QStringLiteral("密度不是数字");
        else if (const auto badDensity = CheckDensity(*density))
            problem = at + FromUtf8(*badDensity);
        else if (!price)
            problem = at + QStringLiteral("单价不是数字");
        else if (const auto badPrice = CheckPrice(*price))
            problem = at + FromUtf8(*badPrice);
        if (!problem.isEmpty()) break;
        materials.push_back({name, *density, *price});
        const std::string original = ToUtf8(Table->item(row, kName)->data(Qt::UserRole).toString());
        if (!original.empty()) {
            kept.insert(original);
            if (original != name) renames[original] = name;
        }
    }
    if (problem.isEmpty() && materials.empty()) problem = QStringLiteral("材料表至少要有一种材料");
    // A material that rows still name cannot go.
    for (const Item& item : list_.items) {
        if (!problem.isEmpty()) break;
        if (!kept.count(item.material))
            problem = QStringLiteral("材料“%1”仍被清单中的构件使用，不能删除").arg(FromUtf8(item.material));
    }
    if (!problem.isEmpty()) {
        ui::MsgBox(this, messages::kMaterialsRefused.With(ToUtf8(problem)));
        return;
    }
    materials_ = std::move(materials);
    renames_ = std::move(renames);
    QDialog::accept();
}

}  // namespace tolvara::takeoff
