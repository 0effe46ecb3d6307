#include "takeoff/section_drawing.h"

#include "core/number.h"
#include "text/qt_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvara::takeoff {

using sections::Family;

namespace {

QString Mm(double value) { return text::FromUtf8(NumberToText(value)); }

// Draws in mm on a canvas scaled to the widget, with dimension lines and labels in pixels.
class Sketch {
public:
    Sketch(QPainter& p, const QRectF& area, double width, double height) : p_(p) {
        scale_ = std::min(area.width() / width, area.height() / height);
        origin_ = area.center() - QPointF(width * scale_ / 2, height * scale_ / 2);
        p_.setRenderHint(QPainter::Antialiasing);
    }
    QPointF At(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }
    double Px(double mm) const { return mm * scale_; }

    void Fill(const QPainterPath& mmPath) {
        QTransform t;
        t.translate(origin_.x(), origin_.y());
        t.scale(scale_, scale_);
        p_.setPen(QPen(QColor(20, 40, 120), 1.2));
        p_.setBrush(QColor(120, 150, 210));
        p_.drawPath(t.map(mmPath));
    }
    // A dimension along a side: the line offset outwards by gap pixels, the label beside it.
    void Horizontal(double x1, double x2, double y, double gap, const QString& label) {
        const QPointF a = At(x1, y) + QPointF(0, gap), b = At(x2, y) + QPointF(0, gap);
        Line(a, b);
        const QRectF box(std::min(a.x(), b.x()) - 60, a.y() + (gap < 0 ? -22 : 4), std::abs(b.x() - a.x()) + 120, 18);
        p_.drawText(box, Qt::AlignCenter, label);
    }
    void Vertical(double x, double y1, double y2, double gap, const QString& label) {
        const QPointF a = At(x, y1) + QPointF(gap, 0), b = At(x, y2) + QPointF(gap, 0);
        Line(a, b);
        const QRectF box(gap < 0 ? a.x() - 94 : a.x() + 6, (a.y() + b.y()) / 2 - 9, 88, 18);
        p_.drawText(box, (gap < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
    }
    // A label pointing at a spot of the section.
    void Note(double x, double y, QPointF offset, const QString& label) {
        const QPointF at = At(x, y);
        p_.setPen(QPen(QColor(150, 30, 30), 1));
        p_.drawLine(at, at + offset);
        p_.drawText(QRectF(at + offset - QPointF(offset.x() < 0 ? 90 : 0, 9), QSizeF(90, 18)),
                    (offset.x() < 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
    }

private:
    void Line(QPointF a, QPointF b) {
        p_.setPen(QPen(QColor(150, 30, 30), 1));
        p_.drawLine(a, b);
        const QPointF along = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
        const QPointF across(-along.y() * 4, along.x() * 4);
        p_.drawLine(a - across, a + across);
        p_.drawLine(b - across, b + across);
    }
    QPainter& p_;
    double scale_ = 1;
    QPointF origin_;
};

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

}  // namespace

SectionDrawing::SectionDrawing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SectionDrawing"));
    setMinimumSize(260, 260);
    setAccessibleName(QStringLiteral("截面图"));
}

void SectionDrawing::Show(const std::optional<sections::Section>& section) {
    section_ = section;
    setAccessibleDescription(section ? text::FromUtf8(section->kind + " " + section->size) : QString());
    update();
}

void SectionDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!section_) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("选择或输入规格后显示截面"));
        return;
    }
    const std::vector<double>& d = section_->dims;
    const auto at = [&d](std::size_t i) { return i < d.size() && d[i] > 0 ? d[i] : 0.0; };
    const QRectF area = QRectF(rect()).adjusted(70, 40, -70, -40);
    // A thin part is drawn at least this thick, so that it can be seen; its label says its size.
    const auto visible = [](double part, double whole) { return std::max(part, whole / 40); };

    switch (section_->family) {
    case Family::IBeam:
    case Family::HBeam:
    case Family::WeldedH:
    case Family::SplitTee: {
        const double h = at(0), b = at(1), tw = visible(at(2), b), tf = visible(at(3), h);
        if (h <= 0 || b <= 0) break;
        Sketch s(p, area, b, h);
        const double w0 = (b - tw) / 2;
        // A tee is the top half of an H: no lower flange.
        const bool tee = section_->family == Family::SplitTee;
        const double foot = tee ? h : h - tf;
        QPolygonF outline({{0, 0}, {b, 0}, {b, tf}, {w0 + tw, tf}, {w0 + tw, foot}});
        if (!tee) outline << QPointF(b, foot) << QPointF(b, h) << QPointF(0, h) << QPointF(0, foot);
        outline << QPointF(w0, foot) << QPointF(w0, tf) << QPointF(0, tf);
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        s.Fill(path);
        const bool rolled = section_->family == Family::IBeam;
        s.Horizontal(0, b, 0, -14, "b = " + Mm(at(1)));
        s.Vertical(0, 0, h, -14, "h = " + Mm(h));
        s.Note(w0 + tw, (tf + foot) / 2, {30, 0}, (rolled ? "d = " : "tw = ") + Mm(at(2)));
        s.Note(b, tf / 2, {16, 14}, (rolled ? "t = " : "tf = ") + Mm(at(3)));
        return;
    }
    case Family::Channel: {
        const double h = at(0), b = at(1), tw = visible(at(2), b), tf = visible(at(3), h);
        if (h <= 0 || b <= 0) break;
        Sketch s(p, area, b, h);
        s.Fill(Polygon({{0, 0}, {b, 0}, {b, tf}, {tw, tf}, {tw, h - tf}, {b, h - tf}, {b, h}, {0, h}}));
        s.Horizontal(0, b, 0, -14, "b = " + Mm(b));
        s.Vertical(0, 0, h, -14, "h = " + Mm(h));
        s.Note(tw, h / 2, {30, 0}, "d = " + Mm(at(2)));
        s.Note(b, tf / 2, {16, 14}, "t = " + Mm(at(3)));
        return;
    }
    case Family::EqualAngle:
    case Family::UnequalAngle: {
        const bool equal = section_->family == Family::EqualAngle;
        const double longLeg = at(0), shortLeg = equal ? at(0) : at(1), t = equal ? at(1) : at(2);
        if (longLeg <= 0 || shortLeg <= 0) break;
        const double tt = visible(t, longLeg);
        Sketch s(p, area, shortLeg, longLeg);
        s.Fill(Polygon(
            {{0, 0}, {tt, 0}, {tt, longLeg - tt}, {shortLeg, longLeg - tt}, {shortLeg, longLeg}, {0, longLeg}}));
        s.Vertical(0, 0, longLeg, -14, (equal ? "b = " : "B = ") + Mm(longLeg));
        s.Horizontal(0, shortLeg, longLeg, 14, "b = " + Mm(shortLeg));
        s.Note(tt, longLeg / 3, {30, 0}, "d = " + Mm(t));
        return;
    }
    case Family::SquareTube:
    case Family::RectTube: {
        const bool square = section_->family == Family::SquareTube;
        const double h = at(0), b = square ? at(0) : at(1), t = square ? at(1) : at(2);
        if (h <= 0 || b <= 0) break;
        const double tt = visible(t, std::max(h, b));
        Sketch s(p, area, b, h);
        QPainterPath tube;
        tube.addRoundedRect(QRectF(0, 0, b, h), 2 * tt, 2 * tt);
        QPainterPath hole;
        hole.addRoundedRect(QRectF(tt, tt, b - 2 * tt, h - 2 * tt), tt, tt);
        s.Fill(tube.subtracted(hole));
        s.Horizontal(0, b, 0, -14, (square ? "a = " : "b = ") + Mm(b));
        if (!square) s.Vertical(0, 0, h, -14, "h = " + Mm(h));
        s.Note(b - tt / 2, h / 2, {24, 0}, "t = " + Mm(t));
        return;
    }
    case Family::Plate:
    case Family::FlatBar:
    case Family::CheckeredPlate: {
        // Plates and checkered plates write the thickness first, flat bars the width.
        const bool widthFirst = section_->family == Family::FlatBar;
        const double t = widthFirst ? at(1) : at(0), b = widthFirst ? at(0) : at(1);
        if (t <= 0 || b <= 0) break;
        const double drawn = std::max(t, b / 8);
        Sketch s(p, area, b, drawn);
        s.Fill(Polygon({{0, 0}, {b, 0}, {b, drawn}, {0, drawn}}));
        s.Horizontal(0, b, 0, -14, "b = " + Mm(b));
        s.Vertical(b, 0, drawn, 14, "t = " + Mm(t));
        return;
    }
    case Family::RoundBar:
    case Family::Rebar:
    case Family::SeamlessPipe:
    case Family::WeldedPipe: {
        const double dia = at(0);
        if (dia <= 0) break;
        const bool pipe = section_->family == Family::SeamlessPipe || section_->family == Family::WeldedPipe;
        Sketch s(p, area, dia, dia);
        QPainterPath round;
        round.addEllipse(QRectF(0, 0, dia, dia));
        if (pipe && at(1) > 0) {
            const double t = visible(at(1), dia);
            QPainterPath hole;
            hole.addEllipse(QRectF(t, t, dia - 2 * t, dia - 2 * t));
            round = round.subtracted(hole);
        }
        s.Fill(round);
        s.Horizontal(0, dia, 0, -14, (pipe ? "D = " : "d = ") + Mm(dia));
        if (pipe) s.Note(dia, dia / 2, {16, 0}, "t = " + Mm(at(1)));
        return;
    }
    case Family::SquareBar:
    case Family::HexBar:
    case Family::OctBar: {
        const double a = at(0);
        if (a <= 0) break;
        Sketch s(p, area, a, a);
        const int sides = section_->family == Family::SquareBar ? 4 : section_->family == Family::HexBar ? 6 : 8;
        // Across flats: the polygon's inscribed circle has the diameter a.
        constexpr double pi = std::numbers::pi;
        const double r = a / 2 / std::cos(pi / sides);
        QPolygonF shape;
        double bottom = 0;
        for (int k = 0; k < sides; ++k) {
            const double angle = pi / sides + k * 2 * pi / sides;
            shape << QPointF(a / 2 + r * std::cos(angle), a / 2 + r * std::sin(angle));
            bottom = std::max(bottom, shape.back().y());
        }
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        s.Fill(path);
        // Across the flats, which stand left and right.
        s.Horizontal(0, a, bottom, 14, (sides == 4 ? "a = " : "s = ") + Mm(a));
        return;
    }
    case Family::CSection: {
        const double h = at(0), b = at(1), c = at(2), t = at(3);
        if (h <= 0 || b <= 0) break;
        const double tt = visible(t, h);
        Sketch s(p, area, b, h);
        s.Fill(Polygon({{b, 0},
                        {0, 0},
                        {0, h},
                        {b, h},
                        {b, h - c},
                        {b - tt, h - c},
                        {b - tt, h - tt},
                        {tt, h - tt},
                        {tt, tt},
                        {b - tt, tt},
                        {b - tt, c},
                        {b, c}}));
        s.Horizontal(0, b, 0, -14, "b = " + Mm(b));
        s.Vertical(0, 0, h, -14, "h = " + Mm(h));
        s.Vertical(b, 0, c, 14, "c = " + Mm(c));
        s.Note(tt, h / 2, {30, 0}, "t = " + Mm(t));
        return;
    }
    }
    p.drawText(rect(), Qt::AlignCenter, text::FromUtf8(section_->size));
}

}  // namespace tolvara::takeoff
