// Equal-leg angle: a model picked or typed fills the size list, a
// size picked or typed gives the unit weight from the catalogue.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class EqualAngle : public Family {
public:
    explicit EqualAngle(FrmTools& form);

    void ComboDJG_Click();
    void ComboDJG_GotFocus();
    void ComboDJG_KeyUp(int KeyCode);
    void ComboDJGthick_Click();
    void ComboDJGthick_GotFocus();
    void ComboDJGthick_KeyUp(int KeyCode);

private:
    void ModelPick();
    void SizeLookup();
};

}  // namespace tolvara
