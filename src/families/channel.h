// Channel: the type picked fills the number list, a number picked or typed is
// looked up in that type's table.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class Channel : public Family {
public:
    explicit Channel(FrmTools& form);

    void ComboCaoGLX_Click();
    void ComboCaoG_Click();
    void ComboCaoG_GotFocus();
    void ComboCaoG_KeyUp(int KeyCode);

private:
    void NumberLookup();
};

}  // namespace tolvara
