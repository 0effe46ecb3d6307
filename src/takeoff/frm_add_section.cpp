#include "takeoff/frm_add_section.h"

#include "core/number.h"
#include "core/sections/completion.h"
#include "core/sections/families.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/entry.h"
#include "takeoff/list_session.h"
#include "takeoff/section_drawing.h"
#include "text/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvara::takeoff {

using sections::Family;
using text::FromUtf8;
using text::ToUtf8;

namespace {
// At most this many sizes of the family are offered for what is typed.
constexpr std::size_t kOffered = 400;
}  // namespace

FrmAddSection::FrmAddSection(ListSession* session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("FrmAddSection"));
    setWindowTitle(QStringLiteral("添加构件"));

    auto* form = new QFormLayout;
    ComboFamily = new QComboBox(this);
    ComboFamily->setObjectName(QStringLiteral("ComboFamily"));
    for (const sections::FamilyInfo& family : sections::kFamilies)
        ComboFamily->addItem(FromUtf8(family.kind), static_cast<int>(family.family));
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
    for (const Material& m : session_->list().materials) ComboMaterial->addItem(FromUtf8(m.name));
    if (const int at = ComboMaterial->findText(current); at >= 0) ComboMaterial->setCurrentIndex(at);
}

Family FrmAddSection::ChosenFamily() const { return static_cast<Family>(ComboFamily->currentData().toInt()); }

void FrmAddSection::FamilyChosen() {
    const sections::FamilyInfo& family = sections::Info(ChosenFamily());
    TxtSize->setPlaceholderText(FromUtf8(family.hint));
    TxtSize->setText(FromUtf8(family.mark));
    TxtSize->setFocus();
}

// Offers the family's sizes that continue the text, and weighs and draws what it names.
void FrmAddSection::SizeEdited() {
    const QSignalBlocker quiet(ListSizes);
    ListSizes->clear();
    for (const std::string& size : sections::CompleteSpec(ToUtf8(TxtSize->text()), kOffered, ChosenFamily()))
        ListSizes->addItem(FromUtf8(size));
    ShowChosen();
}

void FrmAddSection::ShowChosen() {
    const auto section = Chosen();
    Drawing->Show(section);
    LblUnitWeight->setText(section ? FromUtf8(NumberToText(section->unitWeight)) + QStringLiteral(" kg/m（") +
                                         FromUtf8(section->standard) + QStringLiteral("）")
                                   : QString());
}

std::optional<sections::Section> FrmAddSection::Chosen() const {
    const auto read = sections::ParseQuickEntry(ToUtf8(TxtSize->text()));
    if (!read) return std::nullopt;
    return read.entry->section;
}

bool FrmAddSection::Add() {
    // Why, under the fields; the focus in the field to correct, its text selected.
    const auto refuse = [this](const std::string& why, QLineEdit* field = nullptr) {
        LblResult->setText(QStringLiteral("未加入：") + FromUtf8(why));
        if (field) {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        }
        return false;
    };
    const auto read = sections::ParseQuickEntry(ToUtf8(TxtSize->text()));
    if (!read) return refuse(read.error.message, TxtSize);
    const sections::FieldRead length = sections::ReadLength(ToUtf8(TxtLength->text()));
    if (!length.value) return refuse(length.error, TxtLength);
    const sections::FieldRead pieces = sections::ReadPieces(ToUtf8(TxtPieces->text()));
    if (!pieces.value) return refuse(pieces.error, TxtPieces);
    sections::QuickEntry entry = *read.entry;
    entry.length = length.value;
    entry.pieces = pieces.value;
    entry.material = ToUtf8(ComboMaterial->currentText());
    const LineRow row = RowFromEntry(entry, session_->list());
    if (!row.item) return refuse(row.error);
    const QString what = FromUtf8(row.item->kind + " " + row.item->size);
    const ListSession::Added added = session_->Add({*row.item}, QStringLiteral("加入 ") + what);
    if (!added.refused.empty()) return refuse(added.refused);
    LblResult->setText(QStringLiteral("已加入第 %1 项：%2").arg(added.number).arg(what));
    return true;
}

}  // namespace tolvara::takeoff
