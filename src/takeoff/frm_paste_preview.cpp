#include "takeoff/frm_paste_preview.h"

#include "core/takeoff/entry.h"
#include "core/takeoff/format.h"
#include "text/qt_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolvara::takeoff {

using text::FromUtf8;

FrmPastePreview::FrmPastePreview(const std::vector<std::string>& lines, const List& list, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPastePreview"));
    setWindowTitle(QStringLiteral("粘贴构件"));
    TablePaste = new QTableWidget(static_cast<int>(lines.size()), 3, this);
    TablePaste->setObjectName(QStringLiteral("TablePaste"));
    TablePaste->setHorizontalHeaderLabels(
        {QStringLiteral("粘贴的内容"), QStringLiteral("结果"), QStringLiteral("总重(kg)")});
    TablePaste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TablePaste->horizontalHeader()->setStretchLastSection(false);
    TablePaste->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QColor refusedColour(190, 20, 20);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        const LineRow read = RowFromLine(lines[i], list);
        TablePaste->setItem(row, 0, new QTableWidgetItem(FromUtf8(lines[i])));
        if (read.item) {
            const double weight = ItemWeight(list, *read.item);
            TablePaste->setItem(row, 1,
                                new QTableWidgetItem(FromUtf8(read.item->kind + " " + read.item->size + "（" +
                                                              read.item->standard + "）")));
            auto* kg = new QTableWidgetItem(FromUtf8(FormatKg(weight)));
            kg->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TablePaste->setItem(row, 2, kg);
            items_.push_back(*read.item);
        } else {
            auto* why = new QTableWidgetItem(QStringLiteral("不加入：") + FromUtf8(read.error));
            why->setForeground(refusedColour);
            TablePaste->setItem(row, 1, why);
            TablePaste->setItem(row, 2, new QTableWidgetItem);
            ++refused_;
        }
    }
    TablePaste->resizeColumnToContents(0);

    LblPasteSummary = new QLabel(QStringLiteral("可加入 %1 行，%2 行无法识别").arg(items_.size()).arg(refused_), this);
    LblPasteSummary->setObjectName(QStringLiteral("LblPasteSummary"));
    auto* buttons = new QDialogButtonBox(this);
    CmdPasteAdd = buttons->addButton(QStringLiteral("加入 %1 行(&A)").arg(items_.size()), QDialogButtonBox::AcceptRole);
    CmdPasteAdd->setObjectName(QStringLiteral("CmdPasteAdd"));
    CmdPasteAdd->setEnabled(!items_.empty());
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TablePaste, 1);
    layout->addWidget(LblPasteSummary);
    layout->addWidget(buttons);
    resize(760, 420);
}

}  // namespace tolvara::takeoff
