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

using Cells = std::vector<QString>;

// A table of the page: its columns' headings and how they sit, and its rows' cells.
struct Grid {
    Cells header;
    std::vector<bool> figures;   // right-aligned
    std::vector<bool> yields;    // a long text that gives way first where the page is too narrow
    std::vector<bool> ifFilled;  // printed only where some row fills it
    std::vector<Cells> rows;
    std::vector<QRect> columns;  // worked out for the page

    template <typename Row, std::size_t N>
    explicit Grid(const std::array<Column<Row>, N>& table) {
        for (const Column<Row>& column : table) {
            if (column.printing == Printing::kNever) continue;
            header.push_back(FromUtf8(Heading(column)));
            figures.push_back(column.figure != Figure::kText);
            yields.push_back(column.yields);
            ifFilled.push_back(column.printing == Printing::kWhereFilled);
        }
    }

    template <typename Row, std::size_t N>
    void Add(const std::array<Column<Row>, N>& table, const Row& row) {
        Cells cells;
        cells.reserve(N);
        for (const Column<Row>& column : table) {
            if (column.printing == Printing::kNever) continue;
            const Cell cell = column.cell(row);
            if (column.figure == Figure::kText)
                cells.push_back(FromUtf8(cell.text));
            else
                cells.push_back(cell.blank ? QString() : FromUtf8(Shown(column.figure, cell.number)));
        }
        rows.push_back(std::move(cells));
    }

    // The rows all added: the columns printed where filled that none of them fills go.
    void DropEmpty() {
        for (std::size_t c = header.size(); c-- > 0;) {
            if (!ifFilled[c] || rows.empty() ||
                std::any_of(rows.begin(), rows.end(), [c](const Cells& cells) { return !cells[c].isEmpty(); }))
                continue;
            const auto at = [c](auto& v) { v.erase(v.begin() + static_cast<std::ptrdiff_t>(c)); };
            at(header);
            at(figures);
            at(yields);
            at(ifFilled);
            for (Cells& cells : rows) at(cells);
        }
    }
};

// What one line of a page holds: a table's header or row, or a line of text.
struct Line {
    enum Kind { kHeader, kRow, kText } kind;
    const Grid* grid = nullptr;
    std::size_t row = 0;
    QString text{};
    bool bold = false;
};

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
    void FitColumns(Grid& grid) const {
        const QFontMetrics metrics = p_.fontMetrics();
        const int pad = line_ / 2;
        const std::size_t count = grid.header.size();
        std::vector<double> natural(count);
        const auto measure = [&](const Cells& cells) {
            for (std::size_t c = 0; c < count; ++c)
                natural[c] = std::max(natural[c], double(metrics.horizontalAdvance(cells[c]) + pad));
        };
        measure(grid.header);
        for (const Cells& cells : grid.rows) measure(cells);
        double fixed = 0, yielding = 0;
        for (std::size_t c = 0; c < count; ++c) (grid.yields[c] ? yielding : fixed) += natural[c];
        const double room = area_.width();
        std::vector<double> widths = natural;
        if (fixed + yielding > room) {
            const double share = std::max(0.0, room - fixed) / std::max(yielding, 1.0);
            for (std::size_t c = 0; c < count; ++c)
                if (grid.yields[c]) widths[c] *= share;
        }
        double sum = 0;
        for (double w : widths) sum += w;
        double x = area_.left();
        grid.columns.clear();
        for (std::size_t c = 0; c < count; ++c) {
            const double width = widths[c] * room / sum;  // the page's width, no more and no less
            grid.columns.push_back(QRectF(x, 0, width, line_).toRect());
            x += width;
        }
    }

    // The lines page by page: a table cut by a page has its header again on the next,
    // and a header never ends a page without a row of its table under it.
    std::vector<std::vector<Line>> Paginate(const std::vector<Line>& lines) const {
        std::vector<std::vector<Line>> pages(1);
        int room = RowsOn(true);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int needs = line.kind == Line::kHeader ? 2 : 1;
            if (room < needs && !pages.back().empty()) {
                pages.emplace_back();
                room = RowsOn(false);
                if (line.kind == Line::kRow) {
                    pages.back().push_back({Line::kHeader, line.grid});
                    --room;
                }
            }
            pages.back().push_back(line);
            --room;
        }
        return pages;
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

    void Paint(const Line& line) {
        switch (line.kind) {
        case Line::kHeader: Row(*line.grid, line.grid->header, true); break;
        case Line::kRow: Row(*line.grid, line.grid->rows[line.row], false); break;
        case Line::kText: Text(line.text, line.bold); break;
        }
    }

    void Footer(int page, int pages) {
        p_.drawText(QRect(area_.left(), area_.bottom() - line_, area_.width(), line_), Qt::AlignCenter,
                    QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages));
    }

    void Top() { y_ = area_.top(); }

private:
    // Lines that fit on a page: the first carries the title too.
    int RowsOn(bool first) const {
        const int room = area_.height() - footerHeight_ - (first ? titleHeight_ : 0);
        return std::max(2, room / line_);
    }

    void Row(const Grid& grid, const Cells& cells, bool header) {
        if (header) p_.fillRect(QRect(area_.left(), y_, area_.width(), line_), QColor(230, 230, 230));
        const int pad = line_ / 6;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRect cell = grid.columns[c].translated(0, y_);
            p_.drawRect(cell);
            const QRect text = cell.adjusted(pad, 0, -pad, 0);
            const QString shown = p_.fontMetrics().elidedText(cells[c], Qt::ElideRight, text.width());
            p_.drawText(text, (grid.figures[c] && !header ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter,
                        shown);
        }
        y_ += line_;
    }

    void Text(const QString& text, bool bold) {
        const QFont body = p_.font();
        QFont font = body;
        font.setBold(bold);
        p_.setFont(font);
        p_.drawText(QRect(area_.left(), y_, area_.width(), line_), Qt::AlignLeft | Qt::AlignVCenter, text);
        p_.setFont(body);
        y_ += line_;
    }

    QPainter& p_;
    QRect area_;
    int line_ = 0, titleHeight_ = 0, footerHeight_ = 0;
    int y_ = 0;
};

}  // namespace

bool PaintList(QPagedPaintDevice& device, const List& list, const QString& date) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    Pages pages(painter, area.translated(-area.topLeft()));

    Grid items(kItemColumns);
    items.rows.reserve(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) items.Add(kItemColumns, FiguresOf(list, i));
    items.DropEmpty();
    pages.FitColumns(items);
    std::vector<Line> lines;
    lines.reserve(list.items.size() + 8);
    lines.push_back({Line::kHeader, &items});
    for (std::size_t i = 0; i < items.rows.size(); ++i) lines.push_back({Line::kRow, &items, i});
    lines.push_back({Line::kText, nullptr, 0, FromUtf8(TotalsLine(ComputeTotals(list)))});

    // The coating part of the summary, where rows are painted.
    const std::vector<CoatingLine> coating = SummarizeCoatings(list);
    Grid coats(kCoatingColumns);
    if (!coating.empty()) {
        for (const CoatingLine& line : coating) coats.Add(kCoatingColumns, line);
        pages.FitColumns(coats);
        lines.push_back({Line::kText});
        lines.push_back({Line::kText, nullptr, 0, QStringLiteral("涂装"), true});
        lines.push_back({Line::kHeader, &coats});
        for (std::size_t i = 0; i < coats.rows.size(); ++i) lines.push_back({Line::kRow, &coats, i});
        double money = 0;
        for (const CoatingLine& line : coating) money += line.money;
        lines.push_back({Line::kText, nullptr, 0, QStringLiteral("涂装合计 ¥ ") + FromUtf8(FormatYuan(money))});
    }

    const std::vector<std::vector<Line>> paged = pages.Paginate(lines);
    const int pageCount = static_cast<int>(paged.size());
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) device.newPage();
        pages.Top();
        if (page == 1) pages.Title(list, date);
        for (const Line& line : paged[static_cast<std::size_t>(page - 1)]) pages.Paint(line);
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
