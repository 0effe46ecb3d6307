#include "toolkit/statusbar.h"

#include "toolkit/platform.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace tolvara::ui {

StatusBar::StatusBar(QWidget* parent, const char* name, std::initializer_list<Panel> panels, int fixedWidth,
                     Panel wide)
    : QStatusBar(parent), timer_(new QTimer(this)) {
    setObjectName(QString::fromUtf8(name));
    for (Panel kind : panels) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        if (kind == Panel::Text) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (kind == wide) {
            addWidget(label, 1);
        } else {
            label->setFixedWidth(fixedWidth);
            addWidget(label, 0);
        }
        if (kind == Panel::NumLock) label->setText(QStringLiteral("NUM"));
        if (kind == Panel::Kana) label->setText(QStringLiteral("KANA"));
        panels_.emplace_back(kind, label);
    }
    // The clock panels and the lock indicators follow the system once a second.
    connect(timer_, &QTimer::timeout, this, &StatusBar::Refresh);
    timer_->start(1000);
}

void StatusBar::Refresh() {
    const QDateTime now = QDateTime::currentDateTime();
    for (auto& [kind, label] : panels_) {
        switch (kind) {
        case Panel::NumLock: label->setEnabled(IndicatorOn(Indicator::NumLock)); break;
        case Panel::Kana: label->setEnabled(IndicatorOn(Indicator::Kana)); break;
        case Panel::Time: label->setText(now.toString(QStringLiteral("HH:mm"))); break;
        case Panel::Date: label->setText(now.toString(QStringLiteral("yyyy-MM-dd"))); break;
        case Panel::Text: break;
        }
    }
}

void StatusBar::SetText(const QString& text) {
    for (auto& [kind, label] : panels_) {
        if (kind == Panel::Text) label->setText(text);
    }
}

bool StatusBar::event(QEvent* e) {
    if (e->type() == QEvent::Show) Refresh();
    return QStatusBar::event(e);
}

}  // namespace tolvara::ui
