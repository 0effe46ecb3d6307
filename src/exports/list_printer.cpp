#include "exports/list_printer.h"

#include "core/files.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/format.h"
#include "toolkit/text.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <vector>

namespace tolvara::takeoff {

using ui::FromUtf8;

namespace {

constexpr std::size_t kColumns = kItemColumns.size();
using Cells = std::array<QString, kColumns>;

Cells CellsOf(const List& list, std::size_t i) {
    const RowFigures figures = FiguresOf(list, i);
    Cells cells;
    for (std::size_t c = 0; c < kColumns; ++c) {
        const ItemColumn& column = kItemColumns[c];
        const Cell cell = column.cell(figures);
        cells[c] = column.figure == Figure::kText ? FromUtf8(cell.text) : FromUtf8(Shown(column.figure, cell.number));
    }
    return cells;
}

class Pages {
public:
    Pages(QPainter& painter, const QRect& area) : p_(painter), area_(area) {
        QFont body(QStringLiteral("宋体"));
        body.setPointSizeF(7.5);
        p_.setFont(body);
        line_ = p_.fontMetrics().height() * 3 / 2;
        titleHeight_ = line_ * 4;
        footerHeight_ = line_ * 2;
    }

    // Each column as wide as its widest cell; where that is wider than the page,
    // the long texts share what the figures leave.
    void FitColumns(const std::vector<Cells>& rows) {
        const QFontMetrics metrics = p_.fontMetrics();
        const int pad = line_ / 2;
        std::array<double, kColumns> natural{};
        for (const auto& cells : rows) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                natural[c] = std::max(natural[c], double(metrics.horizontalAdvance(cells[c]) + pad));
        }
        double fixed = 0, yielding = 0;
        for (std::size_t c = 0; c < natural.size(); ++c) (kItemColumns[c].yields ? yielding : fixed) += natural[c];
        const double room = area_.width();
        std::array<double, kColumns> widths = natural;
        if (fixed + yielding > room) {
            const double share = std::max(0.0, room - fixed) / std::max(yielding, 1.0);
            for (std::size_t c = 0; c < widths.size(); ++c) {
                if (kItemColumns[c].yields) widths[c] *= share;
            }
        }
        double sum = 0;
        for (double w : widths) sum += w;
        double x = area_.left();
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const double width = widths[c] * room / sum;  // the page's width, no more and no less
            columns_[c] = QRectF(x, 0, width, line_).toRect();
            x += width;
        }
    }

    // Rows that fit on a page: the first carries the title too.
    int RowsOn(bool first) const {
        const int room = area_.height() - footerHeight_ - line_ - (first ? titleHeight_ : 0);
        return std::max(1, room / line_);
    }
    int PageCount(std::size_t rows) const {
        int pages = 1;
        std::size_t left = rows;
        bool first = true;
        for (;;) {
            const auto fit = static_cast<std::size_t>(RowsOn(first));
            if (left + 1 <= fit) return pages;  // the rows and the totals line
            left -= std::min(left, fit);
            ++pages;
            first = false;
        }
    }

    void Title(const List& list, const QString& date) {
        QFont title = p_.font();
        title.setPointSizeF(16);
        title.setBold(true);
        const QFont body = p_.font();
        p_.setFont(title);
        p_.drawText(QRect(area_.left(), y_, area_.width(), line_ * 2), Qt::AlignHCenter | Qt::AlignVCenter,
                    QStringLiteral("材料清单"));
        p_.setFont(body);
        const QString project = list.project.empty() ? QString() : QStringLiteral("项目：") + FromUtf8(list.project);
        p_.drawText(QRect(area_.left(), y_ + line_ * 2, area_.width(), line_), Qt::AlignLeft | Qt::AlignVCenter,
                    project);
        p_.drawText(QRect(area_.left(), y_ + line_ * 2, area_.width(), line_), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("日期：") + date);
        y_ += titleHeight_;
    }

    void Row(const Cells& cells, bool header) {
        if (header) p_.fillRect(QRect(area_.left(), y_, area_.width(), line_), QColor(230, 230, 230));
        const int pad = line_ / 6;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRect cell = columns_[c].translated(0, y_);
            p_.drawRect(cell);
            const QRect text = cell.adjusted(pad, 0, -pad, 0);
            const QString shown = p_.fontMetrics().elidedText(cells[c], Qt::ElideRight, text.width());
            p_.drawText(text,
                        (kItemColumns[c].figure != Figure::kText && !header ? Qt::AlignRight : Qt::AlignHCenter) |
                            Qt::AlignVCenter,
                        shown);
        }
        y_ += line_;
    }

    void Text(const QString& text) {
        p_.drawText(QRect(area_.left(), y_, area_.width(), line_), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += line_;
    }

    void Footer(int page, int pages) {
        p_.drawText(QRect(area_.left(), area_.bottom() - line_, area_.width(), line_), Qt::AlignCenter,
                    QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages));
    }

    void Top() { y_ = area_.top(); }

private:
    QPainter& p_;
    QRect area_;
    int line_ = 0, titleHeight_ = 0, footerHeight_ = 0;
    int y_ = 0;
    std::array<QRect, kColumns> columns_;
};

}  // namespace

bool PaintList(QPagedPaintDevice& device, const List& list, const QString& date) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    Pages pages(painter, area.translated(-area.topLeft()));
    Cells header;
    for (std::size_t c = 0; c < kColumns; ++c) header[c] = FromUtf8(Heading(kItemColumns[c]));

    const std::size_t count = list.items.size();
    std::vector<Cells> rows;
    rows.reserve(count + 1);
    rows.push_back(header);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(CellsOf(list, i));
    pages.FitColumns(rows);
    const int pageCount = pages.PageCount(count);
    std::size_t next = 0;
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) device.newPage();
        pages.Top();
        if (page == 1) pages.Title(list, date);
        pages.Row(header, true);
        const std::size_t end = std::min(count, next + static_cast<std::size_t>(pages.RowsOn(page == 1)));
        for (; next < end; ++next) pages.Row(rows[next + 1], false);
        if (page == pageCount) pages.Text(FromUtf8(TotalsLine(ComputeTotals(list))));
        pages.Footer(page, pageCount);
    }
    return painter.end();
}

std::optional<std::string> WritePdf(const List& list, const std::string& path, const std::string& date) {
    if (auto problem = files::Unwritable(path)) return problem;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("材料清单"));
        pdf.setCreator(QStringLiteral("Tolvara"));
        if (!PaintList(pdf, list, FromUtf8(date))) return "无法生成 PDF";
    }
    const QByteArray& bytes = buffer.data();
    return files::WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tolvara::takeoff
