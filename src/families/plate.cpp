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

// A dimension from its minimum on moves the focus to next, its text selected;
// below it is refused. Nothing when refused.
std::optional<double> SteelPlate::Entered(ui::TextBox* field, double minimum, QWidget* next) {
    const double value = TextToNumber(field->Text());
    if (value < minimum) {
        f.Refuse(field);
        return std::nullopt;
    }
    next->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
    return value;
}

void SteelPlate::TxtGBthick_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (const auto thick = Entered(f.TxtGBthick, 0.2, f.TxtGBwide)) GBthick = *thick;
}

void SteelPlate::TxtGBwide_GotFocus() { GBthick = TextToNumber(f.TxtGBthick->Text()); }

void SteelPlate::TxtGBwide_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (const auto wide = Entered(f.TxtGBwide, 10, f.TxtLong)) GBwide = *wide;
}

void SteelPlate::TxtGBwide_LostFocus() {
    GBwide = TextToNumber(f.TxtGBwide->Text());
    f.LblGG->SetCaption(f.TxtGBthick->Text() + "*" + f.TxtGBwide->Text());
    f.DWeight = PlateUnitWeight(GBthick, GBwide);
    f.ShowUnitWeight(" Kg/m");
}

}  // namespace tolvara
