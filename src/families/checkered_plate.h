// Checkered plate: pattern and thickness give the weight per square metre, which
// the width turns into the weight per metre.
#pragma once

#include "calculator/frm_tools.h"

#include <optional>

namespace tolvara {

class CheckeredPlate : public Family {
public:
    explicit CheckeredPlate(FrmTools& form);

    void ComboHWB_Click();
    void ComboHWB_GotFocus();
    void ComboHWBthick_Click();
    void TxtWide_KeyUp(int KeyCode);
    void TxtWide_LostFocus();
    // While the plate is chosen, its unit weight is per metre only once the width
    // has been applied after the last step that set it.
    const Message* NotListable() const override;

private:
    double HWBwide = 0;
    // The weight the width is applied to: what DWeight held when the width was
    // first applied after any other step set it, so that leaving the width field
    // again starts from it, not from its own result.
    double areaWeight_ = 0;
    // DWeight's write count right after the last application, if there was one.
    std::optional<unsigned long> appliedAt_;
};

}  // namespace tolvara
