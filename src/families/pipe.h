// Welded pipe: outside diameter and wall typed in mm give the weight per metre.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class WeldedPipe : public Family {
public:
    explicit WeldedPipe(FrmTools& form);

    void TxtGG_GotFocus();
    void TxtGG_Click();
    void TxtGG_KeyUp(int KeyCode);
    void TxtGG2_KeyUp(int KeyCode);
    void TxtGG2_LostFocus();

private:
    std::optional<double> UnitWeight() const;
};

}  // namespace tolvara
