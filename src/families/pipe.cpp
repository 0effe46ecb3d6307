#include "families/pipe.h"

#include "core/number.h"
#include "core/pipe.h"

namespace tolvara {

using ui::kEnter;

WeldedPipe::WeldedPipe(FrmTools& form) : Family(form) {
    f.TxtGG->GotFocus = [this] { TxtGG_GotFocus(); };
    f.TxtGG->Click = [this] { TxtGG_Click(); };
    f.TxtGG->KeyUp = [this](int k) { TxtGG_KeyUp(k); };
    f.TxtGG2->KeyUp = [this](int k) { TxtGG2_KeyUp(k); };
    f.TxtGG2->LostFocus = [this] { TxtGG2_LostFocus(); };
}

// Nothing for a pipe that cannot exist: a wall over half the diameter, a size below 0.
std::optional<double> WeldedPipe::UnitWeight() const {
    return PipeUnitWeight(TextToNumber(f.TxtGG->Text()), TextToNumber(f.TxtGG2->Text()));
}

void WeldedPipe::TxtGG_GotFocus() { f.DWeight = 0; }

void WeldedPipe::TxtGG_Click() {
    f.DWeight = 0;
    f.ClearResult("");
    f.OptGG->Choose();
    f.LblXH->SetCaption("钢管（焊管）");
}

void WeldedPipe::TxtGG_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (TextToNumber(f.TxtGG->Text()) >= 5) f.TxtGG2->setFocus(Qt::OtherFocusReason);
    else f.Refuse(f.TxtGG);
}

void WeldedPipe::TxtGG2_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (TextToNumber(f.TxtGG2->Text()) >= 0.5 && UnitWeight()) f.TxtLong->setFocus(Qt::OtherFocusReason);
    else f.Refuse(f.TxtGG2);
}

void WeldedPipe::TxtGG2_LostFocus() {
    f.LblGG->SetCaption("焊管" + f.TxtGG->Text() + "*" + f.TxtGG2->Text());
    f.DWeight = UnitWeight().value_or(0);
    f.ShowUnitWeight(" Kg/m");
}

}  // namespace tolvara
