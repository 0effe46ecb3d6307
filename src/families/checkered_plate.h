// Checkered plate: pattern and thickness give the weight per square metre, which
// the width turns into the weight per metre.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class CheckeredPlate : public Family {
public:
    explicit CheckeredPlate(FrmTools& form);

    void ComboHWB_Click();
    void ComboHWB_GotFocus();
    void ComboHWBthick_Click();
    void TxtWide_KeyUp(int KeyCode);
    void TxtWide_LostFocus();

private:
    // The weight the width is applied to: the area weight of the thickness pick,
    // held here so that leaving the width field again starts from it, not from
    // its own result.
    double areaWeight_ = 0;
    bool applied_ = false;  // DWeight holds the last application's result
    double lastResult_ = 0;
    void SetWeight(double w);  // DWeight written by one of this family's own steps
};

}  // namespace tolvara
