// Unequal-leg angle: only picks act. A model picked fills the size
// list, a size picked gives the unit weight from the catalogue.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class UnequalAngle : public Family {
public:
    explicit UnequalAngle(FrmTools& form);

    void ComboBJG_Click();
    void ComboBJG_GotFocus();
    void ComboBJGthick_Click();
};

}  // namespace tolvara
