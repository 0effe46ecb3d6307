#include "exports/plan_printer.h"

#include "core/cutting/plan_columns.h"
#include "core/cutting/writers.h"
#include "core/takeoff/format.h"
#include "text/qt_text.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tolvara::exports {

using namespace takeoff;  // the list, its columns and figures

using text::FromUtf8;

namespace {

QString Mm(cutting::Length length) { return FromUtf8(FormatCount(cutting::ToMm(length))); }

// The painter's font as its device measures it (a PDF page is not the screen).
QFontMetricsF MetricsOf(const QPainter& p) {
    return p.device() ? QFontMetricsF(p.font(), p.device()) : QFontMetricsF(p.font());
}

const QColor kPiece(198, 218, 244), kKerf(180, 30, 30), kOffcut(188, 226, 180), kScrap(215, 215, 215),
    kTrim(235, 235, 235);

// A region of the bar, filled and outlined, with its label where it fits.
void Region(QPainter& p, const QRectF& r, const QColor& fill, const QString& label) {
    p.fillRect(r, fill);
    p.drawRect(r);
    if (label.isEmpty()) return;
    const QFontMetricsF metrics = MetricsOf(p);
    if (metrics.horizontalAdvance(label) + 2 <= r.width()) p.drawText(r, Qt::AlignCenter, label);
}

// What the pages hold, block by block, laid out once to count the pages and once
// to draw them.
class PlanPages {
public:
    PlanPages(QPainter& painter, const QRect& area) : p_(painter), area_(area) { line_ = UseBodyFont(p_, 8); }

    // Lays the plan out; draws it when pages is known. False when stopped.
    // purchase: 采购单 alone, under its own title.
    bool Layout(const cutting::Plan& plan, const QString& project, const QString& date, int pages, Throttled* progress,
                bool purchase = false) {
        draw_ = pages > 0;
        pages_ = pages;
        page_ = 1;
        y_ = area_.top();
        Title(project, date, plan, purchase);
        if (purchase) {
            Purchases(plan, false);
            Footer();
            return true;
        }
        std::size_t done = 0;
        for (const cutting::GroupPlan& g : plan.groups) {
            Group(g);
            if (progress && !progress->Step(done++)) return false;
        }
        for (const cutting::PlateGroupPlan& g : plan.plate_groups) {
            PlateGroup(g);
            if (progress && !progress->Step(done++)) return false;
        }
        NotCut(plan);
        Purchases(plan);
        Footer();
        return true;
    }
    int pages() const { return page_; }
    void SetNewPage(std::function<void()> newPage) { newPage_ = std::move(newPage); }

private:
    // Room for height on this page, or the next one.
    void Need(int height) {
        if (y_ + height <= area_.bottom() - 2 * line_) return;
        Footer();
        if (draw_) newPage_();
        ++page_;
        y_ = area_.top();
    }
    void Text(const QString& text, bool bold = false, int indent = 0) {
        Need(line_);
        if (draw_) {
            QFont f = p_.font();
            f.setBold(bold);
            p_.save();
            p_.setFont(f);
            p_.drawText(QRect(area_.left() + indent, y_, area_.width() - indent, line_),
                        Qt::AlignLeft | Qt::AlignVCenter, text);
            p_.restore();
        }
        y_ += line_;
    }
    void Title(const QString& project, const QString& date, const cutting::Plan& plan, bool purchase) {
        Need(line_ * 4);
        if (draw_) {
            QFont title = p_.font();
            title.setPointSizeF(16);
            title.setBold(true);
            p_.save();
            p_.setFont(title);
            p_.drawText(QRect(area_.left(), y_, area_.width(), line_ * 2), Qt::AlignCenter,
                        purchase ? QStringLiteral("采购单") : QStringLiteral("下料方案"));
            p_.restore();
            const QRect info(area_.left(), y_ + line_ * 2, area_.width(), line_);
            if (!project.isEmpty())
                p_.drawText(info, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("项目：") + project);
            p_.drawText(info, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("日期：") + date);
        }
        y_ += line_ * 3;
        if (purchase) return;
        const cutting::Settings& s = plan.settings;
        Text(QStringLiteral("锯缝 %1 mm，两端切头各 %2 mm，最短余料 %3 mm")
                 .arg(FromUtf8(FormatCount(s.kerf_mm)), FromUtf8(FormatCount(s.trim_mm)),
                      FromUtf8(FormatCount(s.min_offcut_mm))));
        y_ += line_ / 2;
    }
    void Group(const cutting::GroupPlan& g) {
        // The heading stays on the page with its lines and its first bars; a bar with
        // the labels below it that its narrow pieces need.
        const int height = line_ * 2;
        const auto bar = [&](double y) { return QRectF(area_.left() + line_, y, area_.width() - line_, height); };
        const auto lead = [&](const cutting::Bars& b) {
            return static_cast<int>(std::ceil(BarLeaderHeight(MetricsOf(p_), bar(0), g, b)));
        };
        const QStringList lines = GroupLines(g);
        Need(line_ * (1 + static_cast<int>(lines.size())) +
             (g.bars.empty() ? 0 : line_ + height + lead(g.bars.front()) + line_ / 2));
        Text(exports::GroupHeading(g), true);
        for (const QString& line : lines) Text(line, false, line_);
        for (const cutting::Bars& b : g.bars) {
            const int below = lead(b);
            Need(line_ + height + below + line_ / 2);
            Text(BarsLabel(b), false, line_);
            if (draw_) PaintBar(p_, bar(y_), g, b);
            y_ += height + below + line_ / 2;
        }
        y_ += line_ / 2;
    }
    void PlateGroup(const cutting::PlateGroupPlan& g) {
        // Two sheets to a page at most, and a sheet never split between pages; the
        // heading stays on the page with its lines and its first sheet.
        const double width = area_.width() - line_;
        const auto height = [&](const cutting::SheetLayout& s) {
            return static_cast<int>(std::min(SheetHeight(s, width), area_.height() * 0.42));
        };
        const auto sheet = [&](double y, const cutting::SheetLayout& s) {
            return QRectF(area_.left() + line_, y, width, height(s));
        };
        const auto lead = [&](const cutting::SheetLayout& s) {
            return static_cast<int>(std::ceil(SheetLeaderHeight(MetricsOf(p_), sheet(0, s), g, s)));
        };
        const QStringList lines = PlateGroupLines(g);
        Need(line_ * (1 + static_cast<int>(lines.size())) +
             (g.sheets.empty() ? 0 : line_ + height(g.sheets.front()) + lead(g.sheets.front()) + line_ / 2));
        Text(exports::PlateGroupHeading(g), true);
        for (const QString& line : lines) Text(line, false, line_);
        for (const cutting::SheetLayout& s : g.sheets) {
            const int below = lead(s);
            Need(line_ + height(s) + below + line_ / 2);
            Text(exports::SheetLabel(g, s), false, line_);
            if (draw_) PaintSheet(p_, sheet(y_, s), g, s);
            y_ += height(s) + below + line_ / 2;
        }
        y_ += line_ / 2;
    }
    void NotCut(const cutting::Plan& plan) {
        const std::vector<cutting::NotCut> left = cutting::NotPlanned(plan);
        if (left.empty()) return;
        Need(line_ * 2);
        Text(QStringLiteral("未下料"), true);
        for (const cutting::NotCut& n : left) Text(FromUtf8(cutting::NotPlannedText(n)), false, line_);
        y_ += line_ / 2;
    }
    // 采购单 as a table: a line per stock of a section or sheet size of a plate group,
    // grade by grade with each grade's subtotal, then the 合计.
    void Purchases(const cutting::Plan& plan, bool titled = true) {
        TableRows table;
        for (const auto& c : cutting::kPurchaseColumns) {
            table.header << FromUtf8(Heading(c));
            table.right.push_back(c.figure != Figure::kText);
        }
        for (const cutting::PurchaseLine& line : cutting::PurchaseLines(plan)) {
            table.rows.push_back(PurchaseCells(line));
            table.bold.push_back(line.kind != cutting::PurchaseLine::Kind::kItem);
        }
        Need(line_ * 3);
        if (titled) Text(QStringLiteral("采购单"), true);
        Table(table);
        Text(QStringLiteral("合计：") + FromUtf8(cutting::TotalsText(plan)), true);
    }

    struct TableRows {
        QStringList header;
        std::vector<bool> right;
        std::vector<QStringList> rows;
        std::vector<bool> bold;
    };

    // A small table across the page, each column as wide as its widest cell (the page's
    // width shared out where they are narrower), its header again at the top of a page.
    void Table(const TableRows& t) {
        const QFontMetrics metrics = p_.fontMetrics();
        const int pad = line_ / 3;
        std::vector<double> widths(static_cast<std::size_t>(t.header.size()), 0);
        const auto measure = [&](const QStringList& cells) {
            for (qsizetype c = 0; c < cells.size(); ++c)
                widths[c] = std::max(widths[c], double(metrics.horizontalAdvance(cells[c]) + 2 * pad));
        };
        measure(t.header);
        for (const QStringList& r : t.rows) measure(r);
        double sum = 0;
        for (const double w : widths) sum += w;
        std::vector<QRect> columns;
        double x = area_.left();
        for (const double w : widths) {
            const double width = w * area_.width() / std::max(sum, 1.0);
            columns.push_back(QRectF(x, 0, width, line_).toRect());
            x += width;
        }
        const auto row = [&](const QStringList& cells, bool header, bool bold) {
            if (draw_) {
                QFont f = p_.font();
                f.setBold(bold || header);
                p_.save();
                p_.setFont(f);
                if (header) p_.fillRect(QRect(area_.left(), y_, area_.width(), line_), QColor(230, 230, 230));
                for (qsizetype c = 0; c < cells.size(); ++c) {
                    const QRect box = columns[c].translated(0, y_).adjusted(pad, 0, -pad, 0);
                    const Qt::Alignment align =
                        (t.right[c] && !header ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
                    p_.drawText(box, align, cells[c]);
                }
                p_.drawLine(area_.left(), y_ + line_, columns.back().right(), y_ + line_);
                for (const QRect& col : columns) p_.drawLine(col.right(), y_, col.right(), y_ + line_);
                p_.drawLine(columns.front().left(), y_, columns.front().left(), y_ + line_);
                if (header) p_.drawLine(area_.left(), y_, columns.back().right(), y_);
                p_.restore();
            }
            y_ += line_;
        };
        Need(line_ * 2);
        row(t.header, true, false);
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            if (y_ + line_ > area_.bottom() - 2 * line_) {
                Need(line_ * 2);
                row(t.header, true, false);
            }
            row(t.rows[r], false, t.bold[r]);
        }
    }
    void Footer() {
        if (draw_)
            p_.drawText(QRect(area_.left(), area_.bottom() - line_, area_.width(), line_), Qt::AlignCenter,
                        QStringLiteral("第 %1 页 / 共 %2 页").arg(page_).arg(pages_));
    }

    QPainter& p_;
    QRect area_;
    int line_ = 0, y_ = 0, page_ = 1, pages_ = 0;
    bool draw_ = false;
    std::function<void()> newPage_;
};

}  // namespace

QString GroupHeading(const cutting::GroupPlan& g) { return FromUtf8(cutting::GroupHeading(g)); }

QStringList GroupLines(const cutting::GroupPlan& g) {
    QStringList lines;
    for (const std::string& note : g.notes) lines << QStringLiteral("注：") + FromUtf8(note);
    if (!g.error.empty()) return lines << QStringLiteral("不下料：") + FromUtf8(g.error);
    QString buy;
    for (const cutting::PurchaseRow& r : cutting::PurchaseRows(g))
        buy += QStringLiteral("%1买入 %2 mm × %3 根")
                   .arg(buy.isEmpty() ? QString() : QStringLiteral("，"), Mm(r.stock))
                   .arg(r.bars);
    if (!buy.isEmpty()) lines << buy;
    lines << FromUtf8(cutting::GroupFiguresText(g) + "；" + cutting::GapText(g));
    return lines;
}

QString BarsLabel(const cutting::Bars& b) {
    return QStringLiteral("%1%2 mm × %3 根%4")
        .arg(b.offcut ? QStringLiteral("余料 ") : QString(), Mm(b.stock))
        .arg(b.count)
        .arg(b.Whole() ? QStringLiteral("（整根，不切）") : QString());
}

namespace {

// The regions of one bar across area, in order.
enum class Piece { kTrim, kCut, kKerf, kOffcut, kScrap, kWhole };
struct Span {
    QRectF rect;
    Piece piece;
    std::size_t cut = 0;  // which of bars.cuts, for kCut
};

std::vector<Span> BarSpans(const QRectF& area, const cutting::GroupPlan& group, const cutting::Bars& bars) {
    std::vector<Span> spans;
    if (bars.stock <= 0) return spans;
    // A whole bar is the piece: no trim, no kerf, nothing left.
    if (bars.Whole()) return {{area, Piece::kWhole}};
    const double scale = area.width() / static_cast<double>(bars.stock);
    cutting::Length x = 0;
    const auto add = [&](cutting::Length length, Piece piece, std::size_t cut = 0) {
        spans.push_back({QRectF(area.left() + static_cast<double>(x) * scale, area.top(),
                                static_cast<double>(length) * scale, area.height()),
                         piece, cut});
        x += length;
    };
    if (group.trim > 0) add(group.trim, Piece::kTrim);
    for (std::size_t k = 0; k < bars.cuts.size(); ++k) {
        if (k > 0 && group.kerf > 0) add(group.kerf, Piece::kKerf);
        add(bars.cuts[k], Piece::kCut, k);
    }
    const cutting::Length left = bars.offcut_kept > 0 ? bars.offcut_kept : bars.scrap;
    if (left > 0) {
        if (group.kerf > 0) add(group.kerf, Piece::kKerf);
        add(left, bars.offcut_kept > 0 ? Piece::kOffcut : Piece::kScrap);
    }
    if (group.trim > 0) {
        x = bars.stock - group.trim;
        add(group.trim, Piece::kTrim);
    }
    return spans;
}

// A label set below the drawing, with leaders to what it names.
struct Beside {
    QString text;
    std::vector<QPointF> targets;  // where its leaders end
    double at = 0;                 // the x it is centred on where room allows
    double from = 0, to = 0;       // a bracket under equal pieces side by side, where from < to
};
struct Inside {
    QRectF rect;
    QString text;
    bool upright = false;  // read from below, along a tall narrow part
    bool backed = false;   // over the outlines of pieces: on the pieces' colour
};
struct Labels {
    std::vector<Inside> inside;
    std::vector<Beside> beside;
};
struct Placed {
    QRectF box;
    const Beside* label;
};

constexpr double kLeaderGap = 4;  // between the drawing and the first row of labels

bool Fits(const QFontMetricsF& m, const QString& text, const QRectF& r) {
    const QRectF need = m.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
    return need.width() + 2 <= r.width() && need.height() <= r.height() + 0.5;
}

// The labels beside in rows under top, each as near its place as the ones before it
// in its row allow; a new row where none has room.
std::vector<Placed> PlaceBeside(const QFontMetricsF& m, double left, double right, double top,
                                const std::vector<Beside>& labels) {
    std::vector<const Beside*> order;
    for (const Beside& b : labels) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const Beside* a, const Beside* b) { return a->at < b->at; });
    const double h = m.height() + 2, gap = m.horizontalAdvance(QLatin1Char(' '));
    std::vector<double> rowEnds;
    std::vector<Placed> placed;
    for (const Beside* b : order) {
        const double w = m.horizontalAdvance(b->text) + 4;
        const double wanted = std::clamp(b->at - w / 2, left, std::max(left, right - w));
        std::size_t row = 0;
        double x = wanted;
        for (; row < rowEnds.size(); ++row) {
            x = std::max(wanted, rowEnds[row] + gap);
            if (x + w <= right || rowEnds[row] <= left) break;
        }
        if (row == rowEnds.size()) {
            rowEnds.push_back(left);
            x = wanted;
        }
        rowEnds[row] = x + w;
        placed.push_back({QRectF(x, top + kLeaderGap + static_cast<double>(row) * h, w, h), b});
    }
    return placed;
}

double BesideHeight(const std::vector<Placed>& placed) {
    double bottom = 0;
    for (const Placed& p : placed) bottom = std::max(bottom, p.box.bottom());
    return placed.empty() ? 0 : bottom - (placed.front().box.top() - kLeaderGap) + 2;
}

void DrawLabels(QPainter& p, const Labels& labels, const std::vector<Placed>& placed) {
    p.setPen(QPen(Qt::black, 0));
    for (const Inside& i : labels.inside) {
        if (i.backed) {
            const QRectF need = p.boundingRect(i.rect, Qt::AlignCenter, i.text).adjusted(-2, 0, 2, 0);
            p.fillRect(need.intersected(i.rect.adjusted(0, 1, 0, -1)), kPiece);
        }
        if (!i.upright) {
            p.drawText(i.rect, Qt::AlignCenter, i.text);
            continue;
        }
        p.save();
        p.translate(i.rect.center());
        p.rotate(-90);
        p.drawText(QRectF(-i.rect.height() / 2, -i.rect.width() / 2, i.rect.height(), i.rect.width()), Qt::AlignCenter,
                   i.text);
        p.restore();
    }
    // The leaders first, then the labels on white over them: a leader that passes a
    // label of the row above leaves it legible.
    p.setPen(QPen(QColor(90, 90, 90), 0));
    for (const Placed& l : placed) {
        const QPointF end(l.box.center().x(), l.box.top());
        for (const QPointF& t : l.label->targets) p.drawLine(t, end);
        if (l.label->from < l.label->to && !l.label->targets.empty()) {
            const double y = l.label->targets.front().y();
            p.drawLine(QPointF(l.label->from, y), QPointF(l.label->to, y));
        }
    }
    p.setPen(QPen(Qt::black, 0));
    for (const Placed& l : placed) {
        p.fillRect(l.box.adjusted(1, 1, -1, -1), Qt::white);
        p.drawText(l.box, Qt::AlignCenter, l.label->text);
    }
}

QString CutLabel(const cutting::GroupPlan& group, const cutting::Bars& bars, std::size_t k, std::size_t n) {
    return Mm(bars.cuts[k]) + (n > 1 ? QStringLiteral(" ×%1").arg(n) : QString()) + QStringLiteral("（") +
           FromUtf8(cutting::RowLabel(group.marks, bars.rows[k])) + QStringLiteral("）");
}

Labels LabelBar(const QFontMetricsF& m, const std::vector<Span>& spans, const cutting::GroupPlan& group,
                const cutting::Bars& bars) {
    Labels out;
    const auto beside = [&](QString text, const QRectF& r) {
        out.beside.push_back({std::move(text), {QPointF(r.center().x(), r.bottom())}, r.center().x()});
    };
    const auto label = [&](QString text, const QRectF& r) {
        if (Fits(m, text, r))
            out.inside.push_back({r, std::move(text)});
        else
            beside(std::move(text), r);
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        switch (s.piece) {
        case Piece::kWhole:
            label(QStringLiteral("整根 %1（%2）")
                      .arg(Mm(bars.cuts[0]), FromUtf8(cutting::RowLabel(group.marks, bars.rows[0]))),
                  s.rect);
            break;
        case Piece::kOffcut: label(QStringLiteral("余料 ") + Mm(bars.offcut_kept), s.rect); break;
        case Piece::kScrap:
            // Scrap is named where it has room; it is not kept.
            if (const QString text = QStringLiteral("废料 ") + Mm(bars.scrap); Fits(m, text, s.rect))
                out.inside.push_back({s.rect, text});
            break;
        case Piece::kCut: {
            // Equal pieces of one row side by side: one run.
            std::vector<std::size_t> run{i};
            for (std::size_t j = i + 1; j < spans.size(); ++j) {
                if (spans[j].piece == Piece::kKerf) continue;
                if (spans[j].piece != Piece::kCut || bars.cuts[spans[j].cut] != bars.cuts[s.cut] ||
                    bars.rows[spans[j].cut] != bars.rows[s.cut])
                    break;
                run.push_back(j);
            }
            const QString one = CutLabel(group, bars, s.cut, 1);
            if (Fits(m, one, s.rect)) {
                for (std::size_t j : run) out.inside.push_back({spans[j].rect, CutLabel(group, bars, spans[j].cut, 1)});
            } else {
                const QRectF all = s.rect.united(spans[run.back()].rect);
                const QString many = CutLabel(group, bars, s.cut, run.size());
                if (run.size() > 1 && Fits(m, many, all))
                    out.inside.push_back({all, many, false, true});
                else if (run.size() == 1)
                    beside(one, s.rect);
                else
                    out.beside.push_back({many,
                                          {QPointF(all.center().x(), all.bottom() + 2)},
                                          all.center().x(),
                                          all.left(),
                                          all.right()});
            }
            i = run.back();
            break;
        }
        case Piece::kTrim:
        case Piece::kKerf: break;
        }
    }
    return out;
}

}  // namespace

void PaintBar(QPainter& p, const QRectF& area, const cutting::GroupPlan& group, const cutting::Bars& bars) {
    const std::vector<Span> spans = BarSpans(area, group, bars);
    if (spans.empty()) return;
    p.save();
    p.setPen(QPen(Qt::black, 0));
    for (const Span& s : spans) {
        switch (s.piece) {
        case Piece::kTrim: Region(p, s.rect, kTrim, {}); break;
        case Piece::kKerf: p.fillRect(s.rect, kKerf); break;
        case Piece::kCut:
        case Piece::kWhole: Region(p, s.rect, kPiece, {}); break;
        case Piece::kOffcut: Region(p, s.rect, kOffcut, {}); break;
        case Piece::kScrap: Region(p, s.rect, kScrap, {}); break;
        }
    }
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    const QFontMetricsF m = MetricsOf(p);
    const Labels labels = LabelBar(m, spans, group, bars);
    DrawLabels(p, labels, PlaceBeside(m, area.left(), area.right(), area.bottom() + 2, labels.beside));
    p.restore();
}

double BarLeaderHeight(const QFontMetricsF& m, const QRectF& area, const cutting::GroupPlan& group,
                       const cutting::Bars& bars) {
    const Labels labels = LabelBar(m, BarSpans(area, group, bars), group, bars);
    return BesideHeight(PlaceBeside(m, area.left(), area.right(), area.bottom() + 2, labels.beside));
}

QString PlateGroupHeading(const cutting::PlateGroupPlan& g) { return FromUtf8(cutting::PlateGroupHeading(g)); }

QStringList PlateGroupLines(const cutting::PlateGroupPlan& g) {
    QStringList lines;
    for (const std::string& note : g.notes) lines << QStringLiteral("注：") + FromUtf8(note);
    if (!g.error.empty()) return lines << QStringLiteral("不套料：") + FromUtf8(g.error);
    QString buy;
    for (const cutting::PurchaseRow& r : cutting::PurchaseRows(g))
        buy += QStringLiteral("%1买入 %2 mm × %3 张")
                   .arg(buy.isEmpty() ? QString() : QStringLiteral("，"), FromUtf8(cutting::SizeText(r.width, r.stock)))
                   .arg(r.bars);
    if (!buy.isEmpty()) lines << buy;
    lines << FromUtf8(cutting::PlateFiguresText(g) + "；" + cutting::PlateGapText(g));
    return lines;
}

QString SheetLabel(const cutting::PlateGroupPlan& group, const cutting::SheetLayout& sheet) {
    return FromUtf8(cutting::SheetLabel(sheet)) +
           (cutting::WholeSheet(group, sheet) ? QStringLiteral("（整张，不切）") : QString());
}

double SheetHeight(const cutting::SheetLayout& sheet, double width) {
    if (sheet.length <= 0) return 0;
    return width * static_cast<double>(sheet.width) / static_cast<double>(sheet.length);
}

namespace {

// Where a sheet is drawn within area, and its parts' rectangles on the page.
struct SheetFrame {
    QRectF drawn;
    double scale = 0;
    // y grows down the page; the plan's y from the sheet's lower edge, as the CNC reads it.
    QRectF Rect(cutting::Length x, cutting::Length y, cutting::Length along, cutting::Length across) const {
        return QRectF(drawn.left() + static_cast<double>(x) * scale,
                      drawn.bottom() - static_cast<double>(y + across) * scale, static_cast<double>(along) * scale,
                      static_cast<double>(across) * scale);
    }
};

std::optional<SheetFrame> FrameOf(const QRectF& area, const cutting::SheetLayout& sheet) {
    if (sheet.length <= 0 || sheet.width <= 0) return std::nullopt;
    const double scale =
        std::min(area.width() / static_cast<double>(sheet.length), area.height() / static_cast<double>(sheet.width));
    return SheetFrame{QRectF(area.left(), area.top(), static_cast<double>(sheet.length) * scale,
                             static_cast<double>(sheet.width) * scale),
                      scale};
}

QString PartSize(const cutting::PlatePart& part) {
    return FromUtf8(FormatCount(cutting::ToMm(part.width))) + QStringLiteral(" × ") +
           FromUtf8(FormatCount(cutting::ToMm(part.length)));
}

// Each part's label inside where it fits: on one line, its size over its mark, or
// either upright along a tall narrow part. A part too small for it holds its mark
// alone where that fits, and the parts of one size, row and turn too small for their
// label share one below the sheet ("100 × 260 ×34（5）"), its leader to the lowest.
Labels LabelSheet(const QFontMetricsF& m, const SheetFrame& f, const cutting::PlateGroupPlan& g,
                  const cutting::SheetLayout& sheet) {
    Labels out;
    std::map<std::tuple<std::size_t, std::size_t, bool>, std::size_t> besideOf;  // (part, row, turned) → index
    std::vector<std::size_t> counts;
    const QString whole = cutting::WholeSheet(g, sheet) ? QStringLiteral("整张 ") : QString();
    for (const cutting::Placement& part : sheet.parts) {
        const cutting::PlatePart& size = g.parts[part.part];
        const QRectF box = f.Rect(part.x, part.y, cutting::Along(g, part), cutting::Across(g, part));
        const QString row =
            FromUtf8(cutting::RowLabel(g.marks, part.row)) + (part.turned ? QStringLiteral("转") : QString());
        const QString mark = QStringLiteral("（") + FromUtf8(cutting::RowLabel(g.marks, part.row)) +
                             QStringLiteral("）") + (part.turned ? QStringLiteral("转") : QString());
        const QString one = whole + PartSize(size) + mark, two = whole + PartSize(size) + QLatin1Char('\n') + mark;
        const QRectF upright(0, 0, box.height(), box.width());
        bool placed = false;
        for (const auto& [text, standing] : {std::pair{one, false}, {two, false}, {one, true}, {two, true}}) {
            if (Fits(m, text, standing ? upright : box)) {
                out.inside.push_back({box, text, standing});
                placed = true;
                break;
            }
        }
        if (placed) continue;
        if (Fits(m, row, box)) out.inside.push_back({box, row});
        const auto [it, fresh] = besideOf.try_emplace({part.part, part.row, part.turned}, out.beside.size());
        if (fresh) {
            out.beside.push_back({{}, {QPointF(box.center().x(), box.bottom())}, box.center().x()});
            counts.push_back(0);
        }
        Beside& b = out.beside[it->second];
        if (box.bottom() > b.targets.front().y() + 0.5) {
            b.targets.front() = QPointF(box.center().x(), box.bottom());
            b.at = box.center().x();
        }
        ++counts[it->second];
        b.text = whole + PartSize(size) +
                 (counts[it->second] > 1 ? QStringLiteral(" ×%1").arg(counts[it->second]) : QString()) + mark;
    }
    return out;
}

}  // namespace

void PaintSheet(QPainter& p, const QRectF& area, const cutting::PlateGroupPlan& g, const cutting::SheetLayout& sheet) {
    const std::optional<SheetFrame> frame = FrameOf(area, sheet);
    if (!frame) return;
    const SheetFrame& f = *frame;
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.fillRect(f.drawn, kScrap);
    p.drawRect(f.drawn);
    // A whole sheet keeps no margin.
    if (g.margin > 0 && !cutting::WholeSheet(g, sheet)) {
        p.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
        p.drawRect(f.Rect(g.margin, g.margin, sheet.length - 2 * g.margin, sheet.width - 2 * g.margin));
        p.setPen(QPen(Qt::black, 0));
    }
    if (sheet.remnant) {
        const cutting::Rect& r = *sheet.remnant;
        const QRectF box = f.Rect(r.x, r.y, r.length, r.width);
        p.fillRect(box, QBrush(kOffcut));
        p.fillRect(box, QBrush(QColor(90, 140, 80), Qt::BDiagPattern));
        p.drawRect(box);
        Region(p, box, Qt::transparent, QStringLiteral("余料 ") + FromUtf8(cutting::SizeText(r.width, r.length)));
    }
    for (const cutting::Placement& part : sheet.parts)
        Region(p, f.Rect(part.x, part.y, cutting::Along(g, part), cutting::Across(g, part)), kPiece, {});
    const QFontMetricsF m = MetricsOf(p);
    const Labels labels = LabelSheet(m, f, g, sheet);
    DrawLabels(p, labels, PlaceBeside(m, f.drawn.left(), area.right(), f.drawn.bottom() + 2, labels.beside));
    p.restore();
}

double SheetLeaderHeight(const QFontMetricsF& m, const QRectF& area, const cutting::PlateGroupPlan& g,
                         const cutting::SheetLayout& sheet) {
    const std::optional<SheetFrame> frame = FrameOf(area, sheet);
    if (!frame) return 0;
    const Labels labels = LabelSheet(m, *frame, g, sheet);
    return BesideHeight(PlaceBeside(m, frame->drawn.left(), area.right(), frame->drawn.bottom() + 2, labels.beside));
}

QStringList PurchaseCells(const cutting::PurchaseLine& line) {
    QStringList out;
    const bool item = line.kind == cutting::PurchaseLine::Kind::kItem;
    for (const auto& c : cutting::kPurchaseColumns) {
        const Cell cell = c.cell(line.row);
        const bool shown = item || c.key == "kind" || c.key == "material" || c.key == "kg" || c.key == "amount";
        out << (!shown || cell.blank        ? QString()
                : c.figure == Figure::kText ? FromUtf8(cell.text)
                                            : FromUtf8(Shown(c.figure, cell.number)));
    }
    return out;
}

PaintResult PaintPlan(QPagedPaintDevice& device, const cutting::Plan& plan, const QString& project, const QString& date,
                      const Progress& progress, bool purchase) {
    QPainter painter;
    if (!painter.begin(&device)) return PaintResult::kFailed;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    PlanPages pages(painter, area.translated(-area.topLeft()));
    pages.SetNewPage([&device] { device.newPage(); });
    // Counted, then drawn.
    pages.Layout(plan, project, date, 0, nullptr, purchase);
    Throttled step(progress, plan.groups.size() + plan.plate_groups.size(), 1);
    if (!pages.Layout(plan, project, date, pages.pages(), &step, purchase)) {
        painter.end();
        return PaintResult::kCancelled;
    }
    return painter.end() ? PaintResult::kPainted : PaintResult::kFailed;
}

std::optional<std::string> WritePlanPdf(const cutting::Plan& plan, const std::string& project, const std::string& path,
                                        const std::string& date, const Progress& progress) {
    return WriteA4Pdf(path, QStringLiteral("下料方案"), [&](QPagedPaintDevice& pdf) {
        return PaintPlan(pdf, plan, FromUtf8(project), FromUtf8(date), progress);
    });
}

std::optional<std::string> WritePurchasePdf(const cutting::Plan& plan, const std::string& project,
                                            const std::string& path, const std::string& date,
                                            const Progress& progress) {
    return WriteA4Pdf(path, QStringLiteral("采购单"), [&](QPagedPaintDevice& pdf) {
        return PaintPlan(pdf, plan, FromUtf8(project), FromUtf8(date), progress, true);
    });
}

}  // namespace tolvara::exports
