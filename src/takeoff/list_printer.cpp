#include "takeoff/list_printer.h"

#include "core/takeoff/export.h"
#include "core/takeoff/format.h"
#include "toolkit/text.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <vector>

namespace tolvara::takeoff {

using ui::Q;

namespace {

// The figures right-aligned; the texts that may be long give way first when the
// table is wider than the page.
constexpr std::array<bool, 12> kRight = {true, false, false, false, false, true, true, true, true, true, true, false};
constexpr std::array<bool, 12> kYields = {false, true, true, true, false, false, false, false, false, false, false, true};

std::array<QString, 12> Cells(const List& list, std::size_t i) {
    const Item& item = list.items[i];
    const double density = DensityOf(list, item.material);
    return {QString::number(i + 1), Q(item.kind), Q(item.size), Q(item.standard), Q(item.material),
            Q(FormatCount(item.length_mm)), Q(FormatCount(item.pieces)),
            Q(FormatKg(RealUnitWeight(item, density))), Q(FormatKg(ItemWeight(item, density))),
            Q(FormatYuan(item.price)), Q(FormatYuan(ItemAmount(item, density))), Q(item.note)};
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
    void FitColumns(const std::vector<std::array<QString, 12>>& rows) {
        const QFontMetrics metrics = p_.fontMetrics();
        const int pad = line_ / 2;
        std::array<double, 12> natural{};
        for (const auto& cells : rows) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                natural[c] = std::max(natural[c], double(metrics.horizontalAdvance(cells[c]) + pad));
        }
        double fixed = 0, yielding = 0;
        for (std::size_t c = 0; c < natural.size(); ++c) (kYields[c] ? yielding : fixed) += natural[c];
        const double room = area_.width();
        std::array<double, 12> widths = natural;
        if (fixed + yielding > room) {
            const double share = std::max(0.0, room - fixed) / std::max(yielding, 1.0);
            for (std::size_t c = 0; c < widths.size(); ++c) {
                if (kYields[c]) widths[c] *= share;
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
        const QString project = list.project.empty() ? QString() : QStringLiteral("项目：") + Q(list.project);
        p_.drawText(QRect(area_.left(), y_ + line_ * 2, area_.width(), line_), Qt::AlignLeft | Qt::AlignVCenter,
                    project);
        p_.drawText(QRect(area_.left(), y_ + line_ * 2, area_.width(), line_), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("日期：") + date);
        y_ += titleHeight_;
    }

    void Row(const std::array<QString, 12>& cells, bool header) {
        if (header) p_.fillRect(QRect(area_.left(), y_, area_.width(), line_), QColor(230, 230, 230));
        const int pad = line_ / 6;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRect cell = columns_[c].translated(0, y_);
            p_.drawRect(cell);
            const QRect text = cell.adjusted(pad, 0, -pad, 0);
            const QString shown = p_.fontMetrics().elidedText(cells[c], Qt::ElideRight, text.width());
            p_.drawText(text, (kRight[c] && !header ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, shown);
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
    std::array<QRect, 12> columns_;
};

}  // namespace

bool PaintList(QPagedPaintDevice& device, const List& list, const QString& date) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    Pages pages(painter, area.translated(-area.topLeft()));
    std::array<QString, 12> header;
    const auto columns = ExportColumns();
    for (std::size_t c = 0; c < header.size(); ++c) header[c] = Q(columns[c]);

    const std::size_t count = list.items.size();
    std::vector<std::array<QString, 12>> rows;
    rows.reserve(count + 1);
    rows.push_back(header);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(Cells(list, i));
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
        if (page == pageCount) pages.Text(Q(TotalsLine(ComputeTotals(list))));
        pages.Footer(page, pageCount);
    }
    return painter.end();
}

QString WritePdf(const List& list, const QString& path, const QString& date) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("材料清单"));
        pdf.setCreator(QStringLiteral("Tolvara"));
        if (!PaintList(pdf, list, date)) return QStringLiteral("无法生成 PDF");
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace tolvara::takeoff
