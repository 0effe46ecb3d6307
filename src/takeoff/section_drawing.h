// A drawing of the chosen section, its dimensions labelled, as the add dialog shows
// it: the shape to scale, each dimension with its line and its value in mm.
#pragma once

#include "core/sections/section.h"

#include <QWidget>

#include <optional>

namespace tolvara::takeoff {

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
