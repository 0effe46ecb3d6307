#include "takeoff/add_section_dialog.h"

#include "core/number.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/entry.h"
#include "takeoff/commands.h"
#include "takeoff/items_model.h"
#include "takeoff/list_session.h"
#include "takeoff/section_drawing.h"
#include "toolkit/text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <array>

namespace tolvara::takeoff {

using sections::Family;
using ui::Q;
using ui::S;

namespace {

struct FamilyChoice {
    Family family;
    const char* prefix;  // how a size of the family begins when typed
    const char* hint;
};

constexpr std::array kFamilies = {
    FamilyChoice{Family::IBeam, "I", "型号，如 I20a"},
    FamilyChoice{Family::Channel, "[", "型号，如 [20a"},
    FamilyChoice{Family::EqualAngle, "L", "边宽*边厚，如 L50*4"},
    FamilyChoice{Family::UnequalAngle, "L", "长边*短边*边厚，如 L100*63*6"},
    FamilyChoice{Family::HBeam, "H", "系列与高*宽，如 HN400*200"},
    FamilyChoice{Family::WeldedH, "BH", "高*宽*腹板*翼板，如 BH400*200*8*13"},
    FamilyChoice{Family::SquareTube, "□", "边长*壁厚，如 □100*4"},
    FamilyChoice{Family::RectTube, "□", "高*宽*壁厚，如 □200*100*6"},
    FamilyChoice{Family::Plate, "-", "厚*宽，如 -10*1500"},
    FamilyChoice{Family::FlatBar, "扁", "宽*厚，如 扁50*5"},
    FamilyChoice{Family::CheckeredPlate, "花纹板", "厚*宽，如 花纹板4.5*1500"},
    FamilyChoice{Family::RoundBar, "Φ", "直径，如 Φ20"},
    FamilyChoice{Family::SquareBar, "方钢", "边长，如 方钢20"},
    FamilyChoice{Family::HexBar, "六角", "对边距离，如 六角20"},
    FamilyChoice{Family::OctBar, "八角", "对边距离，如 八角20"},
    FamilyChoice{Family::WeldedPipe, "Φ", "外径*壁厚，如 Φ114*4"},
    FamilyChoice{Family::SeamlessPipe, "无缝Φ", "外径*壁厚，如 无缝Φ114*4"},
    FamilyChoice{Family::Rebar, "钢筋Φ", "直径，如 钢筋Φ20"},
    FamilyChoice{Family::CSection, "C", "高*宽*卷边*厚，如 C160*60*20*2.5"},
};

// The sizes offered: the catalogue's designations that continue what is typed, of
// the family chosen.
constexpr std::size_t kOffered = 400;

}  // namespace

FrmAddSection::FrmAddSection(ListSession* session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("FrmAddSection"));
    setWindowTitle(QStringLiteral("添加构件"));

    auto* form = new QFormLayout;
    ComboFamily = new QComboBox(this);
    ComboFamily->setObjectName(QStringLiteral("ComboFamily"));
    for (const FamilyChoice& choice : kFamilies) ComboFamily->addItem(Q(sections::KindName(choice.family)));
    form->addRow(QStringLiteral("类别(&K)："), ComboFamily);
    TxtSize = new QLineEdit(this);
    TxtSize->setObjectName(QStringLiteral("TxtSize"));
    form->addRow(QStringLiteral("规格(&S)："), TxtSize);
    ListSizes = new QListWidget(this);
    ListSizes->setObjectName(QStringLiteral("ListSizes"));
    ListSizes->setAccessibleName(QStringLiteral("标准规格"));
    form->addRow(QString(), ListSizes);
    TxtLength = new QLineEdit(QStringLiteral("6000"), this);
    TxtLength->setObjectName(QStringLiteral("TxtLength"));
    form->addRow(QStringLiteral("长度(&L)，mm："), TxtLength);
    TxtPieces = new QLineEdit(QStringLiteral("1"), this);
    TxtPieces->setObjectName(QStringLiteral("TxtPieces"));
    form->addRow(QStringLiteral("数量(&N)："), TxtPieces);
    ComboMaterial = new QComboBox(this);
    ComboMaterial->setObjectName(QStringLiteral("ComboMaterial"));
    form->addRow(QStringLiteral("材质(&M)："), ComboMaterial);
    LblUnitWeight = new QLabel(this);
    LblUnitWeight->setObjectName(QStringLiteral("LblUnitWeight"));
    form->addRow(QStringLiteral("单重："), LblUnitWeight);
    LblResult = new QLabel(this);
    LblResult->setObjectName(QStringLiteral("LblResult"));
    LblResult->setWordWrap(true);
    form->addRow(LblResult);

    Drawing = new SectionDrawing(this);
    auto* columns = new QHBoxLayout;
    columns->addLayout(form, 1);
    columns->addWidget(Drawing, 1);

    auto* buttons = new QDialogButtonBox(this);
    CmdAdd = buttons->addButton(QStringLiteral("加入(&A)"), QDialogButtonBox::AcceptRole);
    CmdAdd->setObjectName(QStringLiteral("CmdAddSection"));
    CmdAdd->setDefault(true);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QStringLiteral("关闭"));
    // Adding keeps the dialog open for the next section; only 关闭 closes it.
    connect(CmdAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(ComboFamily, &QComboBox::currentIndexChanged, this, &FrmAddSection::FamilyChosen);
    connect(TxtSize, &QLineEdit::textChanged, this, &FrmAddSection::SizeEdited);
    connect(ListSizes, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        // A pick names the size without narrowing the list to it.
        if (!size.isEmpty() && TxtSize->text() != size) {
            const QSignalBlocker quiet(TxtSize);
            TxtSize->setText(size);
            ShowChosen();
        }
    });
    FamilyChosen();
    resize(720, 460);
}

void FrmAddSection::showEvent(QShowEvent* e) {
    FillMaterials();
    QDialog::showEvent(e);
}

void FrmAddSection::FillMaterials() {
    const QString current = ComboMaterial->currentText();
    ComboMaterial->clear();
    for (const Material& m : session_->model()->list().materials) ComboMaterial->addItem(Q(m.name));
    if (const int at = ComboMaterial->findText(current); at >= 0) ComboMaterial->setCurrentIndex(at);
}

void FrmAddSection::FamilyChosen() {
    const FamilyChoice& choice = kFamilies[static_cast<std::size_t>(std::max(0, ComboFamily->currentIndex()))];
    TxtSize->setPlaceholderText(Q(choice.hint));
    TxtSize->setText(Q(choice.prefix));
    TxtSize->setFocus();
}

// Offers the family's sizes that continue the text, and weighs and draws what it names.
void FrmAddSection::SizeEdited() {
    const Family family = kFamilies[static_cast<std::size_t>(std::max(0, ComboFamily->currentIndex()))].family;
    const QSignalBlocker quiet(ListSizes);
    ListSizes->clear();
    for (const std::string& size : sections::CompleteSpec(S(TxtSize->text()), kOffered)) {
        const auto read = sections::ParseQuickEntry(size);
        if (read && read.entry->section.family == family) ListSizes->addItem(Q(size));
    }
    ShowChosen();
}

void FrmAddSection::ShowChosen() {
    const auto section = Chosen();
    Drawing->Show(section);
    LblUnitWeight->setText(section ? Q(NumberToText(section->unitWeight)) + QStringLiteral(" kg/m（") +
                                         Q(section->standard) + QStringLiteral("）")
                                   : QString());
}

std::optional<sections::Section> FrmAddSection::Chosen() const {
    const auto read = sections::ParseQuickEntry(S(TxtSize->text()));
    if (!read) return std::nullopt;
    return read.entry->section;
}

bool FrmAddSection::Add() {
    const QString line = QStringLiteral("%1 %2mm %3件 %4")
                             .arg(TxtSize->text().trimmed(), TxtLength->text().trimmed(), TxtPieces->text().trimmed(),
                                  ComboMaterial->currentText());
    ItemsModel* model = session_->model();
    const LineRow row = RowFromLine(S(line), model->list());
    if (!row.item) {
        LblResult->setText(QStringLiteral("未加入：") + Q(row.error));
        return false;
    }
    const QString what = Q(row.item->kind + " " + row.item->size);
    session_->undoStack()->push(new AddItems(model, model->rowCount(), {*row.item}, QStringLiteral("加入 ") + what));
    LblResult->setText(QStringLiteral("已加入第 %1 项：%2").arg(model->rowCount()).arg(what));
    return true;
}

}  // namespace tolvara::takeoff
