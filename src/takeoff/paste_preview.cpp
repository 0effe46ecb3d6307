#include "takeoff/paste_preview.h"

#include "core/takeoff/entry.h"
#include "core/takeoff/format.h"
#include "toolkit/text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolvara::takeoff {

using ui::Q;

PastePreview::PastePreview(const std::vector<std::string>& lines, const List& list, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgPastePreview"));
    setWindowTitle(QStringLiteral("粘贴构件"));
    Table = new QTableWidget(static_cast<int>(lines.size()), 3, this);
    Table->setObjectName(QStringLiteral("TablePaste"));
    Table->setHorizontalHeaderLabels({QStringLiteral("粘贴的内容"), QStringLiteral("结果"), QStringLiteral("总重(kg)")});
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->horizontalHeader()->setStretchLastSection(false);
    Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QColor refusedColour(190, 20, 20);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        const LineRow read = RowFromLine(lines[i], list);
        Table->setItem(row, 0, new QTableWidgetItem(Q(lines[i])));
        if (read.item) {
            const double weight = ItemWeight(list, *read.item);
            Table->setItem(row, 1, new QTableWidgetItem(Q(read.item->kind + " " + read.item->size + "（" +
                                                          read.item->standard + "）")));
            auto* kg = new QTableWidgetItem(Q(FormatKg(weight)));
            kg->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(row, 2, kg);
            items_.push_back(*read.item);
        } else {
            auto* why = new QTableWidgetItem(QStringLiteral("不加入：") + Q(read.error));
            why->setForeground(refusedColour);
            Table->setItem(row, 1, why);
            Table->setItem(row, 2, new QTableWidgetItem);
            ++refused_;
        }
    }
    Table->resizeColumnToContents(0);

    LblSummary = new QLabel(QStringLiteral("可加入 %1 行，%2 行无法识别").arg(items_.size()).arg(refused_), this);
    LblSummary->setObjectName(QStringLiteral("LblPasteSummary"));
    auto* buttons = new QDialogButtonBox(this);
    CmdAdd = buttons->addButton(QStringLiteral("加入 %1 行(&A)").arg(items_.size()), QDialogButtonBox::AcceptRole);
    CmdAdd->setObjectName(QStringLiteral("CmdPasteAdd"));
    CmdAdd->setEnabled(!items_.empty());
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table, 1);
    layout->addWidget(LblSummary);
    layout->addWidget(buttons);
    resize(760, 420);
}

}  // namespace tolvara::takeoff
