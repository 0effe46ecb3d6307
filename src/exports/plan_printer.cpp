#include "exports/plan_printer.h"

#include "core/cutting/plan_columns.h"
#include "core/cutting/writers.h"
#include "core/takeoff/format.h"
#include "text/qt_text.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tolvara::exports {

using namespace takeoff;  // the list, its columns and figures

using text::FromUtf8;

namespace {

QString Mm(cutting::Length length) { return FromUtf8(FormatCount(cutting::ToMm(length))); }

const QColor kPiece(198, 218, 244), kKerf(180, 30, 30), kOffcut(188, 226, 180), kScrap(215, 215, 215),
    kTrim(235, 235, 235);

// A region of the bar, filled and outlined, with its label where it fits.
void Region(QPainter& p, const QRectF& r, const QColor& fill, const QString& label) {
    p.fillRect(r, fill);
    p.drawRect(r);
    if (label.isEmpty()) return;
    const QFontMetricsF metrics(p.font());
    if (metrics.horizontalAdvance(label) + 2 <= r.width()) p.drawText(r, Qt::AlignCenter, label);
}

// What the pages hold, block by block, laid out once to count the pages and once
// to draw them.
class PlanPages {
public:
    PlanPages(QPainter& painter, const QRect& area) : p_(painter), area_(area) { line_ = UseBodyFont(p_, 8); }

    // Lays the plan out; draws it when pages is known. False when stopped.
    bool Layout(const cutting::Plan& plan, const QString& project, const QString& date, int pages,
                Throttled* progress) {
        draw_ = pages > 0;
        pages_ = pages;
        page_ = 1;
        y_ = area_.top();
        Title(project, date, plan);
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
    void Title(const QString& project, const QString& date, const cutting::Plan& plan) {
        Need(line_ * 4);
        if (draw_) {
            QFont title = p_.font();
            title.setPointSizeF(16);
            title.setBold(true);
            p_.save();
            p_.setFont(title);
            p_.drawText(QRect(area_.left(), y_, area_.width(), line_ * 2), Qt::AlignCenter, QStringLiteral("下料方案"));
            p_.restore();
            const QRect info(area_.left(), y_ + line_ * 2, area_.width(), line_);
            if (!project.isEmpty())
                p_.drawText(info, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("项目：") + project);
            p_.drawText(info, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("日期：") + date);
        }
        y_ += line_ * 3;
        const cutting::Settings& s = plan.settings;
        Text(QStringLiteral("锯缝 %1 mm，两端切头各 %2 mm，最短余料 %3 mm")
                 .arg(FromUtf8(FormatCount(s.kerf_mm)), FromUtf8(FormatCount(s.trim_mm)),
                      FromUtf8(FormatCount(s.min_offcut_mm))));
        y_ += line_ / 2;
    }
    void Group(const cutting::GroupPlan& g) {
        // The heading stays on the page with its lines and its first bars.
        const QStringList lines = GroupLines(g);
        Need(line_ * (1 + static_cast<int>(lines.size())) + (g.bars.empty() ? 0 : line_ * 3 + line_ / 2));
        Text(exports::GroupHeading(g), true);
        for (const QString& line : lines) Text(line, false, line_);
        for (const cutting::Bars& b : g.bars) {
            const int height = line_ * 2;
            Need(line_ + height + line_ / 2);
            Text(BarsLabel(b), false, line_);
            if (draw_) PaintBar(p_, QRectF(area_.left() + line_, y_, area_.width() - line_, height), g, b);
            y_ += height + line_ / 2;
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
        const QStringList lines = PlateGroupLines(g);
        Need(line_ * (1 + static_cast<int>(lines.size())) +
             (g.sheets.empty() ? 0 : line_ + height(g.sheets.front()) + line_ / 2));
        Text(exports::PlateGroupHeading(g), true);
        for (const QString& line : lines) Text(line, false, line_);
        for (const cutting::SheetLayout& s : g.sheets) {
            Need(line_ + height(s) + line_ / 2);
            Text(exports::SheetLabel(s), false, line_);
            if (draw_) PaintSheet(p_, QRectF(area_.left() + line_, y_, width, height(s)), g, s);
            y_ += height(s) + line_ / 2;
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
    void Purchases(const cutting::Plan& plan) {
        std::vector<cutting::PurchaseRow> rows = cutting::PurchaseRows(plan);
        const std::vector<cutting::GradePurchase> grades = cutting::PurchaseGrades(rows);
        std::stable_sort(rows.begin(), rows.end(), [&](const cutting::PurchaseRow& a, const cutting::PurchaseRow& b) {
            const auto rank = [&](const std::string& m) {
                return std::find_if(grades.begin(), grades.end(), [&](const auto& g) { return g.material == m; }) -
                       grades.begin();
            };
            return rank(a.material) < rank(b.material);
        });
        TableRows table;
        for (const auto& c : cutting::kPurchaseColumns) {
            table.header << FromUtf8(Heading(c));
            table.right.push_back(c.figure != Figure::kText);
        }
        const auto cells = [&](const cutting::PurchaseRow& r) {
            QStringList out;
            for (const auto& c : cutting::kPurchaseColumns) {
                const Cell cell = c.cell(r);
                out << (c.figure == Figure::kText ? FromUtf8(cell.text)
                        : cell.blank              ? QString()
                                                  : FromUtf8(Shown(c.figure, cell.number)));
            }
            return out;
        };
        const auto column = [](std::string_view key) {
            for (std::size_t c = 0; c < cutting::kPurchaseColumns.size(); ++c)
                if (cutting::kPurchaseColumns[c].key == key) return static_cast<int>(c);
            return 0;
        };
        const int kg = column("kg"), amount = column("amount"), material = column("material");
        const auto subtotal = [&](const QString& label, double weight, const std::optional<double>& money) {
            QStringList out;
            for (std::size_t c = 0; c < cutting::kPurchaseColumns.size(); ++c) out << QString();
            out[0] = label;
            out[kg] = FromUtf8(FormatKg(weight));
            out[amount] = money ? FromUtf8(FormatYuan(*money)) : QString();
            table.rows.push_back(out);
            table.bold.push_back(true);
        };
        double weight = 0, money = 0;
        bool priced = true;
        for (const cutting::GradePurchase& g : grades) {
            for (const cutting::PurchaseRow& r : rows)
                if (r.material == g.material) {
                    table.rows.push_back(cells(r));
                    table.bold.push_back(false);
                }
            subtotal(QStringLiteral("小计"), g.kg, g.amount);
            table.rows.back()[material] = FromUtf8(g.material);
            weight += g.kg;
            if (g.amount)
                money += *g.amount;
            else
                priced = false;
        }
        subtotal(QStringLiteral("合计"), weight, priced ? std::optional<double>(money) : std::nullopt);
        Need(line_ * 3);
        Text(QStringLiteral("采购单"), true);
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

void PaintBar(QPainter& p, const QRectF& area, const cutting::GroupPlan& group, const cutting::Bars& bars) {
    if (bars.stock <= 0) return;
    const double scale = area.width() / static_cast<double>(bars.stock);
    const auto span = [&](cutting::Length from, cutting::Length length) {
        return QRectF(area.left() + static_cast<double>(from) * scale, area.top(), static_cast<double>(length) * scale,
                      area.height());
    };
    p.save();
    p.setPen(QPen(Qt::black, 0));
    // A whole bar is the piece: no trim, no kerf, nothing left.
    if (bars.Whole()) {
        Region(p, area, kPiece,
               QStringLiteral("整根 %1（%2）")
                   .arg(Mm(bars.cuts[0]), FromUtf8(cutting::RowLabel(group.marks, bars.rows[0]))));
        p.restore();
        return;
    }
    cutting::Length x = 0;
    if (group.trim > 0) Region(p, span(0, group.trim), kTrim, {});
    x += group.trim;
    const auto kerf = [&] {
        if (group.kerf <= 0) return;
        p.fillRect(span(x, group.kerf), kKerf);
        x += group.kerf;
    };
    for (std::size_t k = 0; k < bars.cuts.size(); ++k) {
        if (k > 0) kerf();
        Region(
            p, span(x, bars.cuts[k]), kPiece,
            QStringLiteral("%1（%2）").arg(Mm(bars.cuts[k]), FromUtf8(cutting::RowLabel(group.marks, bars.rows[k]))));
        x += bars.cuts[k];
    }
    const cutting::Length left = bars.offcut_kept > 0 ? bars.offcut_kept : bars.scrap;
    if (left > 0) {
        kerf();
        Region(p, span(x, left), bars.offcut_kept > 0 ? kOffcut : kScrap,
               (bars.offcut_kept > 0 ? QStringLiteral("余料 ") : QStringLiteral("废料 ")) + Mm(left));
        x += left;
    }
    if (group.trim > 0) Region(p, span(bars.stock - group.trim, group.trim), kTrim, {});
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    p.restore();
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

QString SheetLabel(const cutting::SheetLayout& sheet) { return FromUtf8(cutting::SheetLabel(sheet)); }

double SheetHeight(const cutting::SheetLayout& sheet, double width) {
    if (sheet.length <= 0) return 0;
    return width * static_cast<double>(sheet.width) / static_cast<double>(sheet.length);
}

void PaintSheet(QPainter& p, const QRectF& area, const cutting::PlateGroupPlan& g, const cutting::SheetLayout& sheet) {
    if (sheet.length <= 0 || sheet.width <= 0) return;
    const double scale =
        std::min(area.width() / static_cast<double>(sheet.length), area.height() / static_cast<double>(sheet.width));
    const QRectF drawn(area.left(), area.top(), static_cast<double>(sheet.length) * scale,
                       static_cast<double>(sheet.width) * scale);
    // y grows down the page; the plan's y from the sheet's lower edge, as the CNC reads it.
    const auto rect = [&](cutting::Length x, cutting::Length y, cutting::Length along, cutting::Length across) {
        return QRectF(drawn.left() + static_cast<double>(x) * scale,
                      drawn.bottom() - static_cast<double>(y + across) * scale, static_cast<double>(along) * scale,
                      static_cast<double>(across) * scale);
    };
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.fillRect(drawn, kScrap);
    p.drawRect(drawn);
    if (g.margin > 0) {
        p.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
        p.drawRect(rect(g.margin, g.margin, sheet.length - 2 * g.margin, sheet.width - 2 * g.margin));
        p.setPen(QPen(Qt::black, 0));
    }
    if (sheet.remnant) {
        const cutting::Rect& r = *sheet.remnant;
        const QRectF box = rect(r.x, r.y, r.length, r.width);
        p.fillRect(box, QBrush(kOffcut));
        p.fillRect(box, QBrush(QColor(90, 140, 80), Qt::BDiagPattern));
        p.drawRect(box);
        Region(p, box, Qt::transparent, QStringLiteral("余料 ") + FromUtf8(cutting::SizeText(r.width, r.length)));
    }
    for (const cutting::Placement& part : sheet.parts) {
        const cutting::PlatePart& size = g.parts[part.part];
        const QRectF box = rect(part.x, part.y, cutting::Along(g, part), cutting::Across(g, part));
        QString label =
            QStringLiteral("%1×%2（%3）")
                .arg(FromUtf8(PlainCount(cutting::ToMm(size.width))), FromUtf8(PlainCount(cutting::ToMm(size.length))))
                .arg(FromUtf8(cutting::RowLabel(g.marks, part.row)));
        if (part.turned) label += QStringLiteral(" 转");
        const QFontMetricsF metrics(p.font());
        // A narrow part takes its 序号 alone.
        if (metrics.horizontalAdvance(label) + 2 > box.width())
            label = FromUtf8(cutting::RowLabel(g.marks, part.row)) + (part.turned ? QStringLiteral("转") : QString());
        Region(p, box, kPiece, label);
    }
    p.restore();
}

PaintResult PaintPlan(QPagedPaintDevice& device, const cutting::Plan& plan, const QString& project, const QString& date,
                      const Progress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return PaintResult::kFailed;
    painter.setPen(QPen(Qt::black, 0));
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    PlanPages pages(painter, area.translated(-area.topLeft()));
    pages.SetNewPage([&device] { device.newPage(); });
    // Counted, then drawn.
    pages.Layout(plan, project, date, 0, nullptr);
    Throttled step(progress, plan.groups.size() + plan.plate_groups.size(), 1);
    if (!pages.Layout(plan, project, date, pages.pages(), &step)) {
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

}  // namespace tolvara::exports
