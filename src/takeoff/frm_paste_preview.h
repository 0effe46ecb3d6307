// What a pasted schedule will add: each line with the row it gives or the reason
// it gives none. 加入 adds the good lines in one step; 取消 adds nothing.
#pragma once

#include "core/takeoff/list.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tolvara::takeoff {

class FrmPastePreview : public QDialog {
    Q_OBJECT
public:
    FrmPastePreview(const std::vector<std::string>& lines, const List& list, QWidget* parent);

    const std::vector<Item>& Items() const { return items_; }
    int Refused() const { return refused_; }

private:
    QTableWidget* TablePaste;
    QLabel* LblPasteSummary;
    QPushButton* CmdPasteAdd;
    std::vector<Item> items_;
    int refused_ = 0;
};

}  // namespace tolvara::takeoff
