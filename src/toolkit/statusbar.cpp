#include "toolkit/statusbar.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#include <X11/XKBlib.h>

namespace tolvara::ui {

bool IndicatorOn(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}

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
        case Panel::NumLock: label->setEnabled(IndicatorOn("Num Lock")); break;
        case Panel::Kana: label->setEnabled(IndicatorOn("Kana")); break;
        case Panel::Time: label->setText(now.toString(QStringLiteral("HH:mm"))); break;
        case Panel::Date: label->setText(now.toString(QStringLiteral("yyyy-MM-dd"))); break;
        case Panel::Text: break;
        }
    }
}

bool StatusBar::event(QEvent* e) {
    if (e->type() == QEvent::Show) Refresh();
    return QStatusBar::event(e);
}

}  // namespace tolvara::ui
