// Status bar with keyboard-lock, time and date panels that keep themselves current.
#pragma once

#include <QStatusBar>

#include <initializer_list>
#include <vector>

class QLabel;
class QTimer;

namespace tolvara::ui {

enum class Panel { NumLock, Kana, Text, Time, Date };

class StatusBar : public QStatusBar {
public:
    // fixedWidth in pixels for every panel but the wide one (the text panel unless
    // said otherwise), which takes what is left.
    StatusBar(QWidget* parent, const char* name, std::initializer_list<Panel> panels, int fixedWidth,
              Panel wide = Panel::Text);
    void Refresh();
    // The plain text panel's text; nothing when there is no such panel.
    void SetText(const QString& text);

protected:
    bool event(QEvent* e) override;

private:
    std::vector<std::pair<Panel, QLabel*>> panels_;
    QTimer* timer_;
};

}  // namespace tolvara::ui
