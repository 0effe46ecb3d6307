// Round bar: a diameter picked or typed is looked up in the catalogue.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class RoundBar : public Family {
public:
    explicit RoundBar(FrmTools& form);

    void ComboYG_Click() { DiameterLookup(); }
    void ComboYG_KeyUp(int KeyCode);
    void ComboYG_GotFocus();

private:
    void DiameterLookup();
};

}  // namespace tolvara
