#include "families/equal_angle.h"

#include "core/equal_angle.h"
#include "core/number.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"

namespace tolvara {

using ui::kEnter;

namespace {
constexpr std::string_view kPrompt = "请选择规格";

bool ShowsNoModel(const ui::ComboBox* list) { return list->Text() == kPrompt || list->Text().empty(); }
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
        f.ErrorBox();
        f.ComboDJG->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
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
    f.LblXH->SetCaption("等边角钢");
    f.LblGG->SetCaption("");
    f.TxtLong->SetText("");
    f.TxtNum->SetText("");
    for (ui::Label* l : {f.LblDWeight, f.Lblzweight, f.Lblnum}) l->SetCaption("");
    // The switch puts the prompt back; the model just picked is what is meant.
    f.ChooseKeeping(f.OptDJG, {f.ComboDJG});
    if (ShowsNoModel(f.ComboDJG)) {
        ui::MsgBox(&f, "不存在此种规格的角钢", ui::Buttons::OkCancel, ui::Icon::Error, "错误的规格");
        f.ComboDJG->setFocus(Qt::OtherFocusReason);
        return;
    }
    f.ComboDJGthick->RemoveAll();
    f.ComboDJGthick->SetText("待选择");
    const std::vector<std::string_view> sizes = EqualAngleSizes(f.ComboDJG->Text());
    for (std::string_view size : sizes) f.ComboDJGthick->AddItem(size);
    if (!sizes.empty()) f.SpecFound = 1;
    if (f.SpecFound == 0) {
        ui::MsgBox(&f, "不存在此种规格的角钢", ui::Buttons::OkCancel, ui::Icon::Error, "错误的规格");
        f.ComboDJG->setFocus(Qt::OtherFocusReason);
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
    f.DWeight = EqualAngleWeight(f.ComboDJGthick->Text());
    if (f.DWeight == 0) {
        f.ErrorBox();
        f.ComboDJGthick->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
        return;
    }
    f.ShowUnitWeight(" Kg/m");
    f.LblDWeight->SetCaption(LeadingPoint(f.LblDWeight->Caption()));
    f.LblGG->SetCaption(f.ComboDJGthick->Text());
    f.TxtLong->setFocus(Qt::OtherFocusReason);
}

}  // namespace tolvara
