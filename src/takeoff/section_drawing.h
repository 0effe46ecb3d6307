// A drawing of the chosen section, its dimensions labelled, as the add dialog shows
// it: the shape to scale, each dimension with its line and its value in mm.
#pragma once

#include "core/sections/section.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tolvara::takeoff {

// The dimensions a drawing labels, in mm, in the order the size writes them
// (for I-beams and channels from their table row): height, width, web, flange...
std::vector<double> DimensionsOf(const sections::Section& section);

class SectionDrawing : public QWidget {
    Q_OBJECT
public:
    explicit SectionDrawing(QWidget* parent);
    void Show(const std::optional<sections::Section>& section);
    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::optional<sections::Section> section_;
};

}  // namespace tolvara::takeoff
