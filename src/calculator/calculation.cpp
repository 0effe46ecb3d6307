// The weight calculation, the length and quantity fields and the compute button.
#include "calculator/frm_tools.h"
#include "core/number.h"
#include "core/weight.h"
#include "toolkit/events.h"

namespace tolvara {

using ui::kEnter;

void FrmTools::Calculate() {
    // A negative length or quantity would give a negative total: refuse it in
    // the field it comes from, the length first.
    for (ui::TextBox* field : {TxtLong, TxtNum}) {
        if (TextToNumber(field->Text()) < 0) {
            Refuse(field);
            return;
        }
    }
    Lblnum->SetCaption(TxtNum->Text());
    PieceNum = TextToNumber(TxtNum->Text());
    PieceLong = TextToNumber(TxtLong->Text());
    if (const auto total = TotalWeight(PieceLong, PieceNum, DWeight)) {
        ZWeight = RoundTotal(*total);
        Lblzweight->SetCaption(NumberToText(ZWeight) + "千克");
        computed_ = Computed{DWeight.Writes(), PieceLong, PieceNum};
    } else {
        // Beyond the double range there is no total to show, and the last one
        // would be wrong.
        Lblzweight->SetCaption("");
    }
    LblDWeight->SetCaption(LeadingPoint(LblDWeight->Caption()));
    Lblzweight->SetCaption(LeadingPoint(Lblzweight->Caption()));
}

void FrmTools::CmdOk_Click() { Calculate(); }

void FrmTools::TxtLong_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double value = TextToNumber(TxtLong->Text());
    if (value >= 2) {
        PieceLong = value;
        TxtNum->setFocus(Qt::OtherFocusReason);
        ui::SelectFieldText();
    } else {
        Refuse(TxtLong);
    }
}

void FrmTools::TxtNum_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    const double value = TextToNumber(TxtNum->Text());
    if (value >= 0.3) {
        PieceNum = value;
        Lblnum->SetCaption(TxtNum->Text());
        Calculate();
    } else {
        Refuse(TxtNum);
    }
}

}  // namespace tolvara
