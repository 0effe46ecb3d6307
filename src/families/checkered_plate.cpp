#include "families/checkered_plate.h"

#include "core/checkered_plate.h"
#include "core/number.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"

namespace tolvara {

using ui::kEnter;

CheckeredPlate::CheckeredPlate(FrmTools& form) : Family(form) {
    f.ComboHWB->Click = [this] { ComboHWB_Click(); };
    f.ComboHWB->GotFocus = [this] { ComboHWB_GotFocus(); };
    f.ComboHWBthick->Click = [this] { ComboHWBthick_Click(); };
    f.TxtWide->KeyUp = [this](int k) { TxtWide_KeyUp(k); };
    f.TxtWide->LostFocus = [this] { TxtWide_LostFocus(); };
}

void CheckeredPlate::ComboHWB_Click() {
    f.DWeight = 0;
    f.ClearResult("花纹板");
    f.ChooseKeeping(f.OptHWB, {f.ComboHWB});
    f.LblXH->SetCaption(f.ComboHWB->Text() + "花纹板");
    f.ComboHWBthick->setFocus(Qt::OtherFocusReason);
}

void CheckeredPlate::ComboHWB_GotFocus() { f.DWeight = 0; }

void CheckeredPlate::ComboHWBthick_Click() {
    f.DWeight = 0;
    const std::string pattern = f.ComboHWB->Text();
    if (!IsCheckeredPattern(pattern)) {
        ui::Refuse(f.ComboHWB, messages::kChooseCheckeredPattern, ui::Selection::Keep);
        return;
    }
    f.DWeight = CheckeredAreaWeight(pattern, f.ComboHWBthick->Text());
    f.ShowUnitWeight(" Kg/m2");
    if (f.DWeight == 0) {
        ui::Refuse(f.ComboHWBthick, messages::kNoSuchCheckeredThickness, ui::Selection::Keep);
        return;
    }
    f.TxtWide->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

void CheckeredPlate::TxtWide_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (TextToNumber(f.TxtWide->Text()) < 0.3) {
        f.Refuse(f.TxtWide);
    } else {
        f.TxtLong->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
    }
}

const Message* CheckeredPlate::NotListable() const {
    if (!f.OptHWB->Chosen() || appliedAt_ == f.DWeight.Writes()) return nullptr;
    return &messages::kEnterCheckeredWidth;
}

void CheckeredPlate::TxtWide_LostFocus() {
    HWBwide = TextToNumber(f.TxtWide->Text());
    // A DWeight set by any other step since the last application is the new base.
    if (appliedAt_ != f.DWeight.Writes()) areaWeight_ = f.DWeight;
    f.DWeight = CheckeredMetreWeight(areaWeight_, HWBwide);
    appliedAt_ = f.DWeight.Writes();
    f.LblGG->SetCaption(f.ComboHWBthick->Text() + "*" + f.TxtWide->Text() + "mm");
}

}  // namespace tolvara
