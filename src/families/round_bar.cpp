#include "families/round_bar.h"

#include "core/number.h"
#include "core/round_bar.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"

namespace tolvara {

using ui::kEnter;

RoundBar::RoundBar(FrmTools& form) : Family(form) {
    f.ComboYG->Click = [this] { ComboYG_Click(); };
    f.ComboYG->KeyUp = [this](int k) { ComboYG_KeyUp(k); };
    f.ComboYG->GotFocus = [this] { ComboYG_GotFocus(); };
}

void RoundBar::ComboYG_KeyUp(int KeyCode) {
    if (KeyCode == kEnter) DiameterLookup();
}

void RoundBar::ComboYG_GotFocus() { f.DWeight = 0; }

void RoundBar::DiameterLookup() {
    f.DWeight = 0;
    f.LblXH->SetCaption("");
    f.LblGG->SetCaption("");
    f.TxtLong->SetText("");
    f.TxtNum->SetText("");
    for (ui::Label* l : {f.LblDWeight, f.Lblzweight, f.Lblnum}) l->SetCaption("");
    f.ChooseKeeping(f.OptYG, {f.ComboYG});
    f.LblXH->SetCaption("圆钢");
    f.DWeight = RoundBarWeight(f.ComboYG->Text());
    if (f.DWeight == 0) {
        ui::MsgBox(&f, "您输入的规格不存在。", ui::Buttons::OkCancel, ui::Icon::Error, "错误的输入");
        f.ComboYG->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        return;
    }
    f.LblGG->SetCaption(f.ComboYG->Text());
    f.LblDWeight->SetCaption(LeadingPoint(NumberToText(f.DWeight) + "Kg/m"));
    f.TxtLong->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

}  // namespace tolvara
