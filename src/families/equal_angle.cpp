#include "families/equal_angle.h"

#include "calculator/prompts.h"
#include "core/equal_angle.h"
#include "toolkit/msgbox.h"

namespace tolvara {

using ui::kEnter;

namespace {
bool ShowsNoModel(const ui::ComboBox* list) { return list->Text() == prompts::kSize || list->Text().empty(); }
}  // namespace

EqualAngle::EqualAngle(FrmTools& form) : Family(form) {
    f.ComboDJG->Click = [this] { ComboDJG_Click(); };
    f.ComboDJG->GotFocus = [this] { ComboDJG_GotFocus(); };
    f.ComboDJG->KeyUp = [this](int k) { ComboDJG_KeyUp(k); };
    f.ComboDJGthick->Click = [this] { ComboDJGthick_Click(); };
    f.ComboDJGthick->GotFocus = [this] { ComboDJGthick_GotFocus(); };
    f.ComboDJGthick->KeyUp = [this](int k) { ComboDJGthick_KeyUp(k); };
}

void EqualAngle::ComboDJG_Click() { ModelPick(); }

void EqualAngle::ComboDJG_GotFocus() { f.DWeight = 0; }

void EqualAngle::ComboDJG_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (ShowsNoModel(f.ComboDJG)) {
        f.Refuse(f.ComboDJG);
        return;
    }
    ModelPick();
}

void EqualAngle::ComboDJGthick_Click() { SizeLookup(); }

// Entering the list fills it afresh from the model list, so that it always
// offers the sizes of the model shown there.
void EqualAngle::ComboDJGthick_GotFocus() { ModelPick(); }

void EqualAngle::ComboDJGthick_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    SizeLookup();
}

void EqualAngle::ModelPick() {
    f.DWeight = 0;
    f.SpecFound = 0;
    f.ClearResult("等边角钢");
    // The switch puts the prompt back; the model just picked is what is meant.
    f.ChooseKeeping(f.OptDJG, {f.ComboDJG});
    if (ShowsNoModel(f.ComboDJG)) {
        ui::Refuse(f.ComboDJG, messages::kNoSuchAngle, ui::Selection::Keep);
        return;
    }
    f.ComboDJGthick->RemoveAll();
    f.ComboDJGthick->SetText(prompts::kPickSize);
    const std::vector<std::string_view> sizes = EqualAngleSizes(f.ComboDJG->Text());
    for (std::string_view size : sizes) f.ComboDJGthick->AddItem(size);
    if (!sizes.empty()) f.SpecFound = 1;
    if (f.SpecFound == 0) {
        ui::Refuse(f.ComboDJG, messages::kNoSuchAngle, ui::Selection::Keep);
        return;
    }
    f.SpecFound = 0;
    // Arriving in the list from elsewhere runs this handling once more, with
    // the same result.
    f.ComboDJGthick->setFocus(Qt::OtherFocusReason);
}

void EqualAngle::SizeLookup() {
    f.DWeight = 0;
    // Any size of the catalogue is taken, whatever model is shown.
    f.TakeListedSize(f.ComboDJGthick, EqualAngleWeight(f.ComboDJGthick->Text()));
}

}  // namespace tolvara
