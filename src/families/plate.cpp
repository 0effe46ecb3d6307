#include "families/plate.h"

#include "core/number.h"
#include "core/weight.h"
#include "toolkit/events.h"

namespace tolvara {

using ui::kEnter;

SteelPlate::SteelPlate(FrmTools& form) : Family(form) {
    f.TxtGBthick->GotFocus = [this] { TxtGBthick_GotFocus(); };
    f.TxtGBthick->KeyUp = [this](int k) { TxtGBthick_KeyUp(k); };
    f.TxtGBwide->GotFocus = [this] { TxtGBwide_GotFocus(); };
    f.TxtGBwide->KeyUp = [this](int k) { TxtGBwide_KeyUp(k); };
    f.TxtGBwide->LostFocus = [this] { TxtGBwide_LostFocus(); };
}

void SteelPlate::TxtGBthick_GotFocus() {
    f.DWeight = 0;
    f.LblXH->SetCaption("钢板");
    f.LblGG->SetCaption("");
    f.TxtLong->SetText("");
    f.TxtNum->SetText("");
    for (ui::Label* l : {f.LblDWeight, f.Lblzweight, f.Lblnum, f.LblOther}) l->SetCaption("");
    f.OptGB->Choose();
}

void SteelPlate::TxtGBthick_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double thick = TextToNumber(f.TxtGBthick->Text());
    if (thick >= 0.2) {
        f.TxtGBwide->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        f.GBthick = thick;
    } else {
        f.ErrorBox();
        f.TxtGBthick->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
    }
}

void SteelPlate::TxtGBwide_GotFocus() { f.GBthick = TextToNumber(f.TxtGBthick->Text()); }

void SteelPlate::TxtGBwide_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double wide = TextToNumber(f.TxtGBwide->Text());
    if (wide >= 10) {
        f.TxtLong->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        f.GBwide = wide;
    } else {
        f.ErrorBox();
        f.TxtGBwide->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
    }
}

void SteelPlate::TxtGBwide_LostFocus() {
    f.GBwide = TextToNumber(f.TxtGBwide->Text());
    f.LblGG->SetCaption(f.TxtGBthick->Text() + "*" + f.TxtGBwide->Text());
    f.DWeight = PlateUnitWeight(f.GBthick, f.GBwide);
    f.ShowUnitWeight(" Kg/m");
}

}  // namespace tolvara
