// Choosing the kind of section, and the reset button.
#pragma once

#include "calculator/frm_tools.h"

#include <string_view>
#include <vector>

namespace tolvara {

class SectionSwitch : public Family {
public:
    explicit SectionSwitch(FrmTools& form);
    // The standard of the kind chosen, as the panel names it; empty for a kind without one.
    std::string_view Standard() const;

private:
    // What one option (or the reset) puts in the panel and where it sends the focus.
    struct Row {
        ui::OptionButton* option;  // the button made red
        std::string_view type;     // LblXH
        QWidget* target;           // the family's first field or list
        const char* standard;      // nullptr: LblOther is not written
        bool clearsWeight;         // the others leave it to their target's GotFocus
    };
    void Switch(const Row& row);
    std::string_view Prompt(const ui::ComboBox* list) const;

    std::vector<Row> rows_;
};

}  // namespace tolvara
