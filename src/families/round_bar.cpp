#include "families/round_bar.h"

#include "core/number.h"
#include "core/round_bar.h"
#include "toolkit/events.h"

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
    f.ClearResult("");
    f.ChooseKeeping(f.OptYG, {f.ComboYG});
    f.LblXH->SetCaption("圆钢");
    f.DWeight = RoundBarWeight(f.ComboYG->Text());
    if (f.DWeight == 0) {
        f.Refuse(f.ComboYG, messages::kNoSuchSize);
        return;
    }
    f.LblGG->SetCaption(f.ComboYG->Text());
    f.LblDWeight->SetCaption(LeadingPoint(NumberToText(f.DWeight) + "Kg/m"));
    f.TxtLong->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

}  // namespace tolvara
