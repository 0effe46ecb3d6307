#include "families/c_section.h"

#include "core/c_section.h"
#include "core/number.h"

namespace tolvara {

using ui::kEnter;

CSection::CSection(FrmTools& form) : Family(form) {
    f.TxtCG->GotFocus = [this] { TxtCG_GotFocus(); };
    f.TxtCG->KeyUp = [this](int k) { TxtCG_KeyUp(k); };
    f.TxtCG2->KeyUp = [this](int k) { TxtCG2_KeyUp(k); };
    f.Cgx->KeyUp = [this](int k) { Cgx_KeyUp(k); };
    f.TxtCG3->KeyUp = [this](int k) { TxtCG3_KeyUp(k); };
    f.TxtCG3->LostFocus = [this] { TxtCG3_LostFocus(); };
}

// The flange and thickness fields test the height, not themselves.
bool CSection::HeightAccepted() const { return TextToNumber(f.TxtCG->Text()) >= 10; }

// Nothing for a section that cannot exist: a size below 0, bends over the length.
std::optional<double> CSection::UnitWeight() const {
    return CSectionUnitWeight(TextToNumber(f.TxtCG->Text()), TextToNumber(f.TxtCG2->Text()),
                              TextToNumber(f.Cgx->Text()), TextToNumber(f.TxtCG3->Text()));
}

void CSection::TxtCG_GotFocus() {
    f.DWeight = 0;
    f.ClearResult("C 型钢");
    f.OptCG->Choose();
}

void CSection::TxtCG_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (HeightAccepted()) f.TxtCG2->setFocus(Qt::OtherFocusReason);
    else f.Refuse(f.TxtCG);
}

void CSection::TxtCG2_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (HeightAccepted()) f.Cgx->setFocus(Qt::OtherFocusReason);
    else f.Refuse(f.TxtCG2);
}

void CSection::Cgx_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (TextToNumber(f.Cgx->Text()) >= 5) f.TxtCG3->setFocus(Qt::OtherFocusReason);
    else f.Refuse(f.Cgx);
}

void CSection::TxtCG3_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (HeightAccepted() && UnitWeight()) {
        std::string caption = "C";  // appended in steps: GCC 12 warns falsely on "C" + std::string
        caption += f.TxtCG->Text() + "*" + f.TxtCG2->Text() + "*" + f.TxtCG3->Text();
        f.LblGG->SetCaption(caption);
        f.TxtLong->setFocus(Qt::OtherFocusReason);
    } else {
        f.Refuse(f.TxtCG3);
    }
}

void CSection::TxtCG3_LostFocus() {
    f.DWeight = UnitWeight().value_or(0);
    f.ShowUnitWeight(" Kg/m");
}

}  // namespace tolvara
