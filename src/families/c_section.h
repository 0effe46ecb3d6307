// C-section: height, flange, lip and thickness typed in mm give the weight per metre.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class CSection : public Family {
public:
    explicit CSection(FrmTools& form);

    void TxtCG_GotFocus();
    void TxtCG_KeyUp(int KeyCode);
    void TxtCG2_KeyUp(int KeyCode);
    void Cgx_KeyUp(int KeyCode);
    void TxtCG3_KeyUp(int KeyCode);
    void TxtCG3_LostFocus();

private:
    bool HeightAccepted() const;
    std::optional<double> UnitWeight() const;
};

}  // namespace tolvara
