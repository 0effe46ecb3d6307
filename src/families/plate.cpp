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
    f.ClearResult("钢板", FrmTools::StandardLine::Cleared);
    f.OptGB->Choose();
}

void SteelPlate::TxtGBthick_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double thick = TextToNumber(f.TxtGBthick->Text());
    if (thick >= 0.2) {
        f.TxtGBwide->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        GBthick = thick;
    } else {
        f.Refuse(f.TxtGBthick);
    }
}

void SteelPlate::TxtGBwide_GotFocus() { GBthick = TextToNumber(f.TxtGBthick->Text()); }

void SteelPlate::TxtGBwide_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double wide = TextToNumber(f.TxtGBwide->Text());
    if (wide >= 10) {
        f.TxtLong->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        GBwide = wide;
    } else {
        f.Refuse(f.TxtGBwide);
    }
}

void SteelPlate::TxtGBwide_LostFocus() {
    GBwide = TextToNumber(f.TxtGBwide->Text());
    f.LblGG->SetCaption(f.TxtGBthick->Text() + "*" + f.TxtGBwide->Text());
    f.DWeight = PlateUnitWeight(GBthick, GBwide);
    f.ShowUnitWeight(" Kg/m");
}

}  // namespace tolvara
