// Hot-rolled H-section: a model fills the section list, a section gives the
// full size and the unit weight from the catalogue.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class HSection : public Family {
public:
    explicit HSection(FrmTools& form);

    void ComboHG_Click();
    void ComboHG_GotFocus();
    void ComboHG_KeyUp(int KeyCode);
    void ComboHGJM_Click();
    void ComboHGJM_GotFocus();
    void ComboHGJM_KeyUp(int KeyCode);

private:
    void ModelPick();
    void SectionPick();
};

}  // namespace tolvara
