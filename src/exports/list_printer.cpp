#include "exports/list_printer.h"

#include "core/files.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/format.h"
#include "toolkit/text.h"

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

class Pages {
public:
    Pages(QPainter& painter, const QRect& area) : p_(painter), area_(area) {
        QFont body(QStringLiteral("宋体"));
        body.setPointSizeF(7.5);
        p_.setFont(body);
        line_ = p_.fontMetrics().height() * 3 / 2;
        titleHeight_ = line_ * 4;
        footerHeight_ = line_ * 2;
        glyphs_.emplace(p_.font(), body.pointSizeF() * p_.device()->logicalDpiY() / 72.0);
        run_.setRawFont(glyphs_->font());
    }

    int Width(const QString& text) {
        if (glyphs_->usable()) return static_cast<int>(std::ceil(glyphs_->Of(text).width));
        return p_.fontMetrics().horizontalAdvance(text);
    }

    // Each column as wide as its widest cell; where that is wider than the page,
    // the long texts share what the figures leave. False when stopped.
    bool FitColumns(const List& list, const Cells& header, Throttled& progress) {
        const int pad = line_ / 2;
        std::array<double, kColumns> natural{};
        const auto measure = [&](const Cells& cells) {
            for (std::size_t c = 0; c < kColumns; ++c) natural[c] = std::max(natural[c], double(Width(cells[c]) + pad));
        };
        measure(header);
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            measure(CellsOf(list, i));
            if (!progress.Step(i)) return false;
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
        return true;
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

    // The table begins here: the header row, shaded.
    void BeginTable(const Cells& header) {
        tableTop_ = y_;
        p_.fillRect(QRect(area_.left(), y_, area_.width(), line_), QColor(230, 230, 230));
        Row(header, true);
    }

    // A row's texts; the grid is drawn once the page's rows are in (EndTable). Each
    // text is placed by its measured width rather than laid out in a box.
    void Row(const Cells& cells, bool header = false) {
        const int pad = line_ / 6;
        const QFontMetrics metrics = p_.fontMetrics();
        const int baseline = y_ + (line_ - metrics.height()) / 2 + metrics.ascent();
        for (std::size_t c = 0; c < kColumns; ++c) {
            const QRect text = columns_[c].adjusted(pad, 0, -pad, 0);
            int width = Width(cells[c]);
            QString shown = cells[c];
            if (width > text.width()) {
                shown = metrics.elidedText(cells[c], Qt::ElideRight, text.width());
                width = metrics.horizontalAdvance(shown);
            }
            const bool right = kItemColumns[c].figure != Figure::kText && !header;
            const int x = right ? text.right() + 1 - width : text.left() + (text.width() - width) / 2;
            if (glyphs_->usable() && shown.size() == cells[c].size() && glyphs_->Of(shown).complete) {
                // Gathered for the page and drawn with it at once (EndTable).
                const Glyphs::Run& run = glyphs_->Of(shown);
                indexes_ += run.indexes;
                for (const QPointF& at : run.positions) positions_ << at + QPointF(x, baseline);
            } else {
                p_.drawText(QPoint(x, baseline), shown);
            }
        }
        y_ += line_;
    }

    void EndTable() {
        if (!indexes_.isEmpty()) {
            run_.setGlyphIndexes(indexes_);
            run_.setPositions(positions_);
            p_.drawGlyphRun(QPointF(0, 0), run_);
            indexes_.clear();
            positions_.clear();
        }
        for (int y = tableTop_; y <= y_; y += line_) p_.drawLine(area_.left(), y, columns_.back().right(), y);
        p_.drawLine(columns_.front().left(), tableTop_, columns_.front().left(), y_);
        for (const QRect& column : columns_) p_.drawLine(column.right(), tableTop_, column.right(), y_);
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
    int y_ = 0, tableTop_ = 0;
    std::array<QRect, kColumns> columns_;
    std::optional<Glyphs> glyphs_;
    QGlyphRun run_;
    QList<quint32> indexes_;  // the page's glyphs, and where each stands
    QList<QPointF> positions_;
};

}  // namespace

PaintResult PaintList(QPagedPaintDevice& device, const List& list, const QString& date, const Progress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return PaintResult::kFailed;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    Pages pages(painter, area.translated(-area.topLeft()));
    Cells header;
    for (std::size_t c = 0; c < kColumns; ++c) header[c] = FromUtf8(Heading(kItemColumns[c]));

    // Measured once, then drawn: the two passes are the work a progress bar shows.
    const std::size_t count = list.items.size();
    Throttled step(progress, 2 * count);
    if (!pages.FitColumns(list, header, step)) {
        painter.end();
        return PaintResult::kCancelled;
    }
    const int pageCount = pages.PageCount(count);
    std::size_t next = 0;
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) device.newPage();
        pages.Top();
        if (page == 1) pages.Title(list, date);
        pages.BeginTable(header);
        const std::size_t end = std::min(count, next + static_cast<std::size_t>(pages.RowsOn(page == 1)));
        for (; next < end; ++next) {
            pages.Row(CellsOf(list, next));
            if (!step.Step(count + next)) {
                painter.end();
                return PaintResult::kCancelled;
            }
        }
        pages.EndTable();
        if (page == pageCount) pages.Text(FromUtf8(TotalsLine(ComputeTotals(list))));
        pages.Footer(page, pageCount);
    }
    return painter.end() ? PaintResult::kPainted : PaintResult::kFailed;
}

std::optional<std::string> WritePdf(const List& list, const std::string& path, const std::string& date,
                                    const Progress& progress) {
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
        switch (PaintList(pdf, list, FromUtf8(date), progress)) {
        case PaintResult::kPainted: break;
        case PaintResult::kCancelled: return std::string(kCancelled);
        case PaintResult::kFailed: return "无法生成 PDF";
        }
    }
    const QByteArray& bytes = buffer.data();
    return files::WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tolvara::takeoff
