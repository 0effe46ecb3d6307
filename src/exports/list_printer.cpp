#include "exports/list_printer.h"

#include "core/files.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/format.h"
#include "text/qt_text.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace tolvara::exports {

using namespace takeoff;  // the list, its columns and figures

using text::FromUtf8;

namespace {

constexpr qreal kBodyPoints = 7.5;

// Texts as glyphs, laid out once: a list repeats its texts down the rows, and its
// figures are ASCII, whose glyphs are looked up one character at a time. A page's
// glyphs are drawn as one run: that skips the shaping drawText would do for every
// cell and most of the PDF's text operators. A text whose characters the font lacks
// is drawn by drawText.
class Glyphs {
public:
    struct Run {
        QList<quint32> indexes;
        QList<QPointF> positions;
        qreal width = 0;
        bool complete = true;  // every character has a glyph of this font
    };

    Glyphs(const QFont& font, qreal pixelSize) : raw_(QRawFont::fromFont(font)) {
        raw_.setPixelSize(pixelSize);
        if (!raw_.isValid()) return;
        for (char16_t c = 32; c < 127; ++c) {
            const QList<quint32> index = raw_.glyphIndexesForString(QString(QChar(c)));
            if (index.size() != 1 || (index.front() == 0 && c != ' ')) return;
            ascii_[c] = {index.front(), raw_.advancesForGlyphIndexes(index).front().x()};
        }
        usable_ = true;
    }

    bool usable() const { return usable_; }
    const QRawFont& font() const { return raw_; }

    const Run& Of(const QString& text) {
        bool plain = true;
        for (const QChar c : text) plain = plain && c.unicode() >= 32 && c.unicode() < 127;
        if (plain) {
            run_.indexes.resize(text.size());
            run_.positions.resize(text.size());
            qreal x = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const Glyph& g = ascii_[text[i].unicode()];
                run_.indexes[i] = g.index;
                run_.positions[i] = QPointF(x, 0);
                x += g.advance;
            }
            run_.width = x;
            return run_;
        }
        const auto known = other_.constFind(text);
        if (known != other_.constEnd()) return *known;
        Run run;
        run.indexes = raw_.glyphIndexesForString(text);
        // A character the font lacks is drawn by drawText, which falls back to another font.
        run.complete = !run.indexes.contains(0u);
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(run.indexes);
        qreal x = 0;
        for (const QPointF& advance : advances) {
            run.positions << QPointF(x, 0);
            x += advance.x();
        }
        run.width = x;
        return *other_.insert(text, run);
    }

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    QRawFont raw_;
    bool usable_ = false;
    std::array<Glyph, 127> ascii_{};
    QHash<QString, Run> other_;
    Run run_;  // the last ASCII text's, rebuilt for each
};

using Cells = std::vector<QString>;

// A table of the page: its columns' headings and how they sit, and its rows' cells.
struct Grid {
    Cells header;
    std::vector<bool> figures;   // right-aligned
    std::vector<bool> yields;    // a long text that gives way first where the page is too narrow
    std::vector<bool> ifFilled;  // printed only where some row fills it
    std::vector<Cells> rows;
    std::vector<QRect> columns;   // worked out for the page
    std::vector<double> natural;  // each column's widest cell, with its padding
    std::vector<int> heights;     // each row's lines, its cells wrapped to the columns
    int headerHeight = 1;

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
    // Lines of text it takes: a row whose cells wrap takes more than one.
    int Height() const {
        if (kind == kRow) return grid->heights[row];
        if (kind == kHeader) return grid->headerHeight;
        return 1;
    }
};

// The widest cell of each column, with its padding: what the table needs across.
template <typename Measure>
void MeasureColumns(Grid& grid, int pad, const Measure& width) {
    const std::size_t count = grid.header.size();
    grid.natural.assign(count, 0);
    const auto measure = [&](const Cells& cells) {
        for (std::size_t c = 0; c < count; ++c)
            grid.natural[c] = std::max(grid.natural[c], double(width(cells[c]) + pad));
    };
    measure(grid.header);
    for (const Cells& cells : grid.rows) measure(cells);
}

double NaturalWidth(const Grid& grid) {
    double sum = 0;
    for (const double w : grid.natural) sum += w;
    return sum;
}

class Pages {
public:
    Pages(QPainter& painter, const QRect& area) : p_(painter), area_(area) {
        line_ = UseBodyFont(p_, kBodyPoints);
        titleHeight_ = line_ * 3;
        headHeight_ = line_;
        footerHeight_ = line_;
        glyphs_.emplace(p_.font(), p_.font().pointSizeF() * p_.device()->logicalDpiY() / 72.0);
        run_.setRawFont(glyphs_->font());
    }

    int Width(const QString& text) {
        if (glyphs_->usable()) return static_cast<int>(std::ceil(glyphs_->Of(text).width));
        return p_.fontMetrics().horizontalAdvance(text);
    }
    int Pad() const { return line_ / 2; }

    // Each column as wide as its widest cell; where the table is wider than the page,
    // the long texts share what the figures leave, never narrower than their heading,
    // and their cells wrap onto more lines. The rows' heights follow.
    void FitColumns(Grid& grid) {
        if (grid.natural.size() != grid.header.size())
            MeasureColumns(grid, Pad(), [this](const QString& t) { return Width(t); });
        const std::size_t count = grid.header.size();
        std::vector<double> widths = grid.natural;
        double fixed = 0, yielding = 0;
        for (std::size_t c = 0; c < count; ++c) (grid.yields[c] ? yielding : fixed) += widths[c];
        const double room = area_.width();
        if (fixed + yielding > room) {
            const double share = std::max(0.0, room - fixed) / std::max(yielding, 1.0);
            for (std::size_t c = 0; c < count; ++c)
                if (grid.yields[c]) widths[c] = std::max(widths[c] * share, double(Width(grid.header[c]) + Pad()));
        }
        double sum = 0;
        for (double w : widths) sum += w;
        // No wider than the page: a table of figures alone too wide for it shrinks whole.
        const double scale = room / sum;
        double x = area_.left();
        grid.columns.clear();
        for (std::size_t c = 0; c < count; ++c) {
            const double width = widths[c] * scale;  // the page's width, no more and no less
            grid.columns.push_back(QRectF(x, 0, width, line_).toRect());
            x += width;
        }
        grid.headerHeight = Lines(grid, grid.header);
        grid.heights.resize(grid.rows.size());
        for (std::size_t r = 0; r < grid.rows.size(); ++r) grid.heights[r] = Lines(grid, grid.rows[r]);
    }

    // The lines page by page: a table cut by a page has its header again on the next,
    // and a header never ends a page without a row of its table under it.
    std::vector<std::vector<Line>> Paginate(const std::vector<Line>& lines) const {
        std::vector<std::vector<Line>> pages(1);
        int room = RowsOn(true);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const int needs = line.kind == Line::kHeader
                                  ? line.Height() + lines[std::min(i + 1, lines.size() - 1)].Height()
                                  : line.Height();
            if (room < needs && !pages.back().empty()) {
                pages.emplace_back();
                room = RowsOn(false);
                if (line.kind == Line::kRow) {
                    pages.back().push_back({Line::kHeader, line.grid});
                    room -= line.grid->headerHeight;
                }
            }
            pages.back().push_back(line);
            room -= line.Height();
        }
        return pages;
    }

    void Title() {
        QFont title = p_.font();
        title.setPointSizeF(16);
        title.setBold(true);
        const QFont body = p_.font();
        p_.setFont(title);
        p_.drawText(QRect(area_.left(), y_, area_.width(), line_ * 2), Qt::AlignHCenter | Qt::AlignVCenter,
                    QStringLiteral("材料清单"));
        p_.setFont(body);
        y_ += titleHeight_;
    }

    // On every page: the project, the date and the page.
    void Head(const List& list, const QString& date, int page, int pages) {
        const QRect at(area_.left(), y_, area_.width(), line_);
        const QString project = list.project.empty() ? QString() : QStringLiteral("项目：") + FromUtf8(list.project);
        p_.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, project);
        p_.drawText(at, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("日期：") + date);
        p_.drawText(at, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(pages));
        y_ += headHeight_;
    }

    void Paint(const Line& line) {
        if (line.kind == Line::kText || line.grid != table_) EndTable();
        switch (line.kind) {
        case Line::kHeader: Row(*line.grid, line.grid->header, true, line.grid->headerHeight); break;
        case Line::kRow: Row(*line.grid, line.grid->rows[line.row], false, line.grid->heights[line.row]); break;
        case Line::kText: Text(line.text, line.bold); break;
        }
    }

    void End() { EndTable(); }

    void Top() { y_ = area_.top(); }

private:
    // Lines that fit on a page: the first carries the title too.
    int RowsOn(bool first) const {
        const int room = area_.height() - headHeight_ - footerHeight_ - (first ? titleHeight_ : 0);
        return std::max(3, room / line_);
    }

    // The room a cell's text has in its column.
    QRect TextBox(const Grid& grid, std::size_t c) const {
        const int pad = line_ / 6;
        return grid.columns[c].adjusted(pad, 0, -pad, 0);
    }

    // A text as the lines it takes in width: whole where it fits, else broken where
    // the width ends (after a blank, an *, a comma or between Chinese characters).
    std::vector<QString> Wrap(const QString& text, int width) {
        if (Width(text) <= width || text.size() < 2) return {text};
        std::vector<QString> lines;
        QString rest = text;
        while (!rest.isEmpty()) {
            if (Width(rest) <= width) {
                lines.push_back(rest);
                break;
            }
            // The longest start that fits, at least one character.
            qsizetype n = 1;
            while (n < rest.size() && Width(rest.left(n + 1)) <= width) ++n;
            // A break after a blank, an * or a comma, where one is near.
            for (qsizetype k = n; k > n / 2; --k) {
                const QChar c = rest[k - 1];
                if (c == ' ' || c == '*' || c == ',' || c == QChar(0xFF0C) || c == QChar(0x3001)) {
                    n = k;
                    break;
                }
            }
            lines.push_back(rest.left(n));
            rest = rest.mid(n);
        }
        return lines;
    }

    int Lines(const Grid& grid, const Cells& cells) {
        int most = 1;
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (Width(cells[c]) > TextBox(grid, c).width())
                most = std::max(most, static_cast<int>(Wrap(cells[c], TextBox(grid, c).width()).size()));
        return most;
    }

    // A row's texts, each wrapped to its column; the glyphs and the grid are drawn once
    // the table's rows on this page are in (EndTable). Each text is placed by its
    // measured width rather than laid out in a box.
    void Row(const Grid& grid, const Cells& cells, bool header, int height) {
        if (table_ != &grid) {
            table_ = &grid;
            rowTops_.clear();
        }
        rowTops_.push_back(y_);
        if (header) p_.fillRect(QRect(area_.left(), y_, area_.width(), line_ * height), QColor(230, 230, 230));
        const QFontMetrics metrics = p_.fontMetrics();
        const int baseline = y_ + (line_ - metrics.height()) / 2 + metrics.ascent();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRect box = TextBox(grid, c);
            const std::vector<QString> lines = Wrap(cells[c], box.width());
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const QString& shown = lines[k];
                const int width = Width(shown);
                const bool right = grid.figures[c] && !header;
                const int x = right ? box.right() + 1 - width
                                    : (lines.size() > 1 ? box.left() : box.left() + (box.width() - width) / 2);
                const int at = baseline + static_cast<int>(k) * line_;
                if (glyphs_->usable() && glyphs_->Of(shown).complete) {
                    const Glyphs::Run& run = glyphs_->Of(shown);
                    indexes_ += run.indexes;
                    for (const QPointF& point : run.positions) positions_ << point + QPointF(x, at);
                } else {
                    p_.drawText(QPoint(x, at), shown);
                }
            }
        }
        y_ += line_ * height;
    }

    // The table's rows on this page end here: their glyphs as one run, then the grid.
    void EndTable() {
        if (!table_) return;
        if (!indexes_.isEmpty()) {
            run_.setGlyphIndexes(indexes_);
            run_.setPositions(positions_);
            p_.drawGlyphRun(QPointF(0, 0), run_);
            indexes_.clear();
            positions_.clear();
        }
        const std::vector<QRect>& columns = table_->columns;
        const int top = rowTops_.front();
        for (const int y : rowTops_) p_.drawLine(area_.left(), y, columns.back().right(), y);
        p_.drawLine(area_.left(), y_, columns.back().right(), y_);
        p_.drawLine(columns.front().left(), top, columns.front().left(), y_);
        for (const QRect& column : columns) p_.drawLine(column.right(), top, column.right(), y_);
        table_ = nullptr;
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
    int line_ = 0, titleHeight_ = 0, headHeight_ = 0, footerHeight_ = 0;
    int y_ = 0;
    const Grid* table_ = nullptr;  // the table whose rows this page is drawing
    std::vector<int> rowTops_;     // where each of its rows on this page begins
    std::optional<Glyphs> glyphs_;
    QGlyphRun run_;
    QList<quint32> indexes_;  // the table's glyphs on this page, and where each stands
    QList<QPointF> positions_;
};

// The page's room across, in the device's pixels, for a layout.
int Across(const QPageLayout& layout, int dpi) { return layout.paintRectPixels(dpi).width(); }

}  // namespace

namespace {

// A table's 合计 row: the label, then the summed columns.
template <typename Row, std::size_t N>
void AddTotal(Grid& grid, const std::array<Column<Row>, N>& table, const std::array<double, N>& sums) {
    Cells cells;
    for (std::size_t c = 0; c < N; ++c) {
        if (table[c].printing == Printing::kNever) continue;
        cells.push_back(table[c].summed ? FromUtf8(Shown(table[c].figure, sums[c])) : QString());
    }
    if (!cells.empty()) cells.front() = QStringLiteral("合计");
    grid.rows.push_back(std::move(cells));
}

// Portrait where the table fits across the page whole, else landscape: measured with
// the pages' own font at the device's resolution, before a page is begun.
QPageLayout::Orientation Fitting(QPagedPaintDevice& device, Grid& items) {
    QFont body(QStringLiteral("宋体"));
    body.setPointSizeF(kBodyPoints);
    const int dpi = device.logicalDpiY();
    Glyphs glyphs(body, kBodyPoints * dpi / 72.0);
    const QFontMetrics metrics(body, &device);
    const int pad = metrics.height() * 3 / 4;
    MeasureColumns(items, pad, [&](const QString& t) {
        return glyphs.usable() ? static_cast<int>(std::ceil(glyphs.Of(t).width)) : metrics.horizontalAdvance(t);
    });
    QPageLayout layout = device.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    return NaturalWidth(items) <= Across(layout, device.logicalDpiX()) ? QPageLayout::Portrait : QPageLayout::Landscape;
}

template <typename Row, std::size_t N>
std::array<double, N> SumsOf(const std::array<Column<Row>, N>& table, const std::vector<Row>& rows) {
    return Sums(table, rows.size(), [&](std::size_t r) { return rows[r]; });
}

}  // namespace

QPageLayout::Orientation FittingOrientation(QPagedPaintDevice& device, const List& list) {
    Grid items(kItemColumns);
    items.rows.reserve(list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) items.Add(kItemColumns, FiguresOf(list, i));
    items.DropEmpty();
    return Fitting(device, items);
}

PaintResult PaintList(QPagedPaintDevice& device, const List& list, const QString& date, const Progress& progress,
                      bool fitOrientation) {
    // The rows' cells made once, then drawn: the two passes are the work a progress bar shows.
    const std::size_t count = list.items.size();
    Throttled step(progress, 2 * count);
    Grid items(kItemColumns);
    items.rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        items.Add(kItemColumns, FiguresOf(list, i));
        if (!step.Step(i)) return PaintResult::kCancelled;
    }
    items.DropEmpty();
    if (fitOrientation) device.setPageOrientation(Fitting(device, items));

    QPainter painter;
    if (!painter.begin(&device)) return PaintResult::kFailed;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    Pages pages(painter, area.translated(-area.topLeft()));
    const auto cancelled = [&painter] {
        painter.end();
        return PaintResult::kCancelled;
    };
    items.natural.clear();  // measured again with the painter's own metrics
    pages.FitColumns(items);
    std::vector<Line> lines;
    lines.reserve(count + 64);
    lines.push_back({Line::kHeader, &items});
    for (std::size_t i = 0; i < items.rows.size(); ++i) lines.push_back({Line::kRow, &items, i});
    lines.push_back({Line::kText, nullptr, 0, FromUtf8(TotalsLine(ComputeTotals(list)))});

    // 汇总 after the rows: the sections, then the grades with their subtotals.
    const std::vector<SummaryRow> summary = Summarize(list);
    Grid sections(kSummaryColumns), grades(kGradeColumns);
    if (!summary.empty()) {
        for (const SummaryRow& row : summary) sections.Add(kSummaryColumns, row);
        AddTotal(sections, kSummaryColumns, SummarySums(summary));
        const std::vector<GradeRow> byGrade = SummarizeGrades(list, summary);
        for (const GradeRow& row : byGrade) grades.Add(kGradeColumns, row);
        AddTotal(grades, kGradeColumns, SumsOf(kGradeColumns, byGrade));
        pages.FitColumns(sections);
        pages.FitColumns(grades);
        lines.push_back({Line::kText});
        lines.push_back({Line::kText, nullptr, 0, QStringLiteral("汇总"), true});
        lines.push_back({Line::kHeader, &sections});
        for (std::size_t i = 0; i < sections.rows.size(); ++i) lines.push_back({Line::kRow, &sections, i});
        lines.push_back({Line::kText});
        lines.push_back({Line::kText, nullptr, 0, QStringLiteral("按材质小计"), true});
        lines.push_back({Line::kHeader, &grades});
        for (std::size_t i = 0; i < grades.rows.size(); ++i) lines.push_back({Line::kRow, &grades, i});
    }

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
    std::size_t drawn = 0;
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) device.newPage();
        pages.Top();
        pages.Head(list, date, page, pageCount);
        if (page == 1) pages.Title();
        for (const Line& line : paged[static_cast<std::size_t>(page - 1)]) {
            pages.Paint(line);
            if (line.kind == Line::kRow && line.grid == &items && !step.Step(count + drawn++)) return cancelled();
        }
        pages.End();
    }
    return painter.end() ? PaintResult::kPainted : PaintResult::kFailed;
}

int UseBodyFont(QPainter& painter, qreal points) {
    QFont body(QStringLiteral("宋体"));
    body.setPointSizeF(points);
    painter.setFont(body);
    return painter.fontMetrics().height() * 3 / 2;
}

std::optional<std::string> WriteA4Pdf(const std::string& path, const QString& title,
                                      const std::function<PaintResult(QPagedPaintDevice&)>& paint) {
    return WritePdfPages(path, title, QPageSize::A4, QPageLayout::Portrait, paint);
}

std::optional<std::string> WritePdfPages(const std::string& path, const QString& title, QPageSize::PageSizeId size,
                                         QPageLayout::Orientation orientation,
                                         const std::function<PaintResult(QPagedPaintDevice&)>& paint) {
    if (auto problem = files::Unwritable(path)) return problem;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(size));
        pdf.setPageOrientation(orientation);
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Tolvara"));
        switch (paint(pdf)) {
        case PaintResult::kPainted: break;
        case PaintResult::kCancelled: return std::string(kCancelled);
        case PaintResult::kFailed: return "无法生成 PDF";
        }
    }
    const QByteArray& bytes = buffer.data();
    return files::WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<std::string> WritePdf(const List& list, const std::string& path, const std::string& date,
                                    const Progress& progress, const PageOptions& page) {
    return WritePdfPages(path, QStringLiteral("材料清单"), page.size == PaperSize::kA3 ? QPageSize::A3 : QPageSize::A4,
                         page.orientation == Orientation::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                         [&](QPagedPaintDevice& pdf) {
                             return PaintList(pdf, list, FromUtf8(date), progress,
                                              page.orientation == Orientation::kAuto);
                         });
}

}  // namespace tolvara::exports
