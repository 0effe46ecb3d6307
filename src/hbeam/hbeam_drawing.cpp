#include "hbeam/hbeam_drawing.h"

#include "toolkit/colours.h"
#include "text/qt_text.h"
#include "toolkit/geometry.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace tolvara {

using ui::Tw;

using namespace ui::colours;

namespace {

struct Box {
    int left, top, width, height;
    QRect Pixels() const { return {Tw(left), Tw(top), Tw(width), Tw(height)}; }
};
struct Segment {
    int x1, y1, x2, y2;
};
struct Letter {
    const char* text;
    int left, top;
    double points;
};

constexpr Box kPlates[] = {
    {810, 1470, 1335, 135},  // top flange
    {1410, 1590, 135, 915},  // web
    {810, 2490, 1335, 135},  // bottom flange
};

// The weld detail: a web stub standing on a piece of flange, and the weld face.
constexpr Box kDetailPlates[] = {{1320, 3600, 135, 735}, {750, 4320, 1335, 135}};
constexpr Segment kWeldFace = {1440, 4080, 1620, 4320};

// Extension lines, the dimension line and its two ticks, one dimension a row.
constexpr Segment kDimensions[] = {
    // A
    {2220, 1470, 2910, 1470}, {2220, 2610, 2910, 2610}, {2760, 1380, 2760, 2760},
    {2670, 1380, 2850, 1560}, {2670, 2520, 2880, 2700},
    // B
    {810, 2760, 810, 3180}, {2130, 2760, 2130, 3180}, {750, 3120, 2190, 3120},
    {750, 3060, 870, 3210}, {2070, 3060, 2190, 3180},
    // C
    {1320, 1950, 1950, 1950}, {1350, 1890, 1470, 2010}, {1470, 1890, 1590, 2040},
    // D, with the leader to its letter
    {1920, 2340, 1920, 2700}, {1860, 2400, 1980, 2520}, {1860, 2550, 1980, 2670},
    {1920, 2340, 2250, 2340},
    // W
    {1440, 4290, 1440, 4710}, {1620, 4320, 1620, 4740}, {1320, 4650, 1950, 4650},
    {1380, 4590, 1500, 4740}, {1560, 4590, 1680, 4710},
};

constexpr Letter kLetters[] = {
    {"A", 2640, 1860, 14.25}, {"B", 1320, 2970, 14.25}, {"C", 1680, 1830, 10.5},
    {"D", 2040, 2130, 10.5},  {"W", 1740, 4500, 14.25},
};

void Draw(QPainter& painter, const Segment& s) {
    painter.drawLine(Tw(s.x1), Tw(s.y1), Tw(s.x2), Tw(s.y2));
}

// A letter on its own yellow patch, sized to the letter.
void Draw(QPainter& painter, const Letter& letter) {
    painter.setFont(text::SongFont(letter.points, true));
    const QString text = text::FromUtf8(letter.text);
    const QRect patch(QPoint(Tw(letter.left), Tw(letter.top)), painter.fontMetrics().size(Qt::TextSingleLine, text));
    painter.fillRect(patch, kYellow);
    painter.setPen(kDarkBlue);
    painter.drawText(patch, Qt::AlignCenter, text);
}

}  // namespace

void DrawHBeam(QPainter& painter) {
    painter.save();
    for (const Box& plate : kPlates) painter.fillRect(plate.Pixels(), kBlue);

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    for (const Box& plate : kDetailPlates) painter.drawRect(plate.Pixels().adjusted(0, 0, -1, -1));
    Draw(painter, kWeldFace);

    painter.setPen(QPen(kCyan, 1));
    for (const Segment& s : kDimensions) Draw(painter, s);

    for (const Letter& letter : kLetters) Draw(painter, letter);
    painter.restore();
}

QIcon HBeamIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(3, 3, 26, 6, kBlue);
    painter.fillRect(13, 9, 6, 14, kBlue);
    painter.fillRect(3, 23, 26, 6, kBlue);
    painter.end();
    return QIcon(pixmap);
}

}  // namespace tolvara
