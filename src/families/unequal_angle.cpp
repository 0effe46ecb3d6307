#include "families/unequal_angle.h"

#include "calculator/prompts.h"
#include "core/unequal_angle.h"

namespace tolvara {

UnequalAngle::UnequalAngle(FrmTools& form) : Family(form) {
    f.ComboBJG->Click = [this] { ComboBJG_Click(); };
    f.ComboBJG->GotFocus = [this] { ComboBJG_GotFocus(); };
    f.ComboBJGthick->Click = [this] { ComboBJGthick_Click(); };
}

// A model that matches nothing is not reported: the size list is
// simply left empty.
void UnequalAngle::ComboBJG_Click() {
    f.DWeight = 0;
    f.ClearResult("不等边角钢");
    // The switch puts the prompt back; the model just picked is what is meant.
    f.ChooseKeeping(f.OptBJG, {f.ComboBJG});
    f.ComboBJGthick->RemoveAll();
    f.ComboBJGthick->SetText(prompts::kPickSize);
    for (std::string_view size : UnequalAngleSizes(f.ComboBJG->Text())) f.ComboBJGthick->AddItem(size);
    f.ComboBJGthick->setFocus(Qt::OtherFocusReason);
}

void UnequalAngle::ComboBJG_GotFocus() { f.DWeight = 0; }

// Neither chooses the option nor names the type: the entries left from the last
// model pick stay valid under any kind of section.
void UnequalAngle::ComboBJGthick_Click() {
    f.DWeight = 0;
    f.TakeListedSize(f.ComboBJGthick, UnequalAngleWeight(f.ComboBJGthick->Text()));
}

}  // namespace tolvara
