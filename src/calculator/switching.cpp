#include "calculator/switching.h"

#include "calculator/prompts.h"
#include "toolkit/colours.h"

namespace tolvara {

SectionSwitch::SectionSwitch(FrmTools& form) : Family(form) {
    // Choosing 槽钢 clears the unit weight itself: its type list has no focus
    // handler that would, and a weight left from another kind must not enter the
    // channel's total.
    rows_ = {
        {f.OptGB, " 钢板 ", f.TxtGBthick, nullptr, true},
        {f.OptGG, "钢管（焊管）", f.TxtGG, " YB 242-63", false},
        {f.OptHG, "H 型钢", f.ComboHG, " GB/T 11263-1998", false},
        {f.OptDJG, "等边角钢", f.ComboDJG, " GB 9787-88", false},
        {f.OptBJG, "不等边角钢", f.ComboBJG, " GB 9788-88", false},
        {f.OptHWB, "花纹板", f.ComboHWB, " GB 3277-91", false},
        {f.OptYG, "圆钢", f.ComboYG, " GB 702-86、705-89", false},
        {f.OptCG, " C 型钢", f.TxtCG, " ", false},
        {f.OptCaoG, "槽钢", f.ComboCaoGLX, " GB 707-88", true},
    };
    for (const Row& row : rows_) row.option->Click = [this, &row] { Switch(row); };
    // The reset is the plate's switch started from its own button.
    f.Command2->Click = [this] { Switch(rows_.front()); };
}

std::string_view SectionSwitch::Standard() const {
    for (const Row& row : rows_) {
        if (row.option->Chosen()) return row.standard ? row.standard : "";
    }
    return {};
}

std::string_view SectionSwitch::Prompt(const ui::ComboBox* list) const {
    if (list == f.ComboYG) return prompts::kRoundBar;
    if (list == f.ComboHG) return prompts::kHSectionModel;
    if (list == f.ComboCaoGLX) return prompts::kChannelType;
    return prompts::kSize;
}

void SectionSwitch::Switch(const Row& row) {
    f.ClearResult(row.type);
    for (ui::TextBox* t : f.TypedFields()) t->SetText("");
    for (ui::OptionButton* o : f.Options())
        o->SetBackColor(o == row.option ? ui::colours::kRed : f.palette().color(QPalette::Button));
    for (ui::ComboBox* l : f.Lists()) l->SetText(Prompt(l));
    row.target->setFocus(Qt::OtherFocusReason);
    if (row.standard) f.LblOther->SetCaption(std::string(" 采用标准：\r") + row.standard);
    if (row.clearsWeight) f.DWeight = 0;
}

}  // namespace tolvara
