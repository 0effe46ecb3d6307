// Steel plate: thickness and width typed in mm give the weight per metre.
#pragma once

#include "calculator/frm_tools.h"

namespace tolvara {

class SteelPlate : public Family {
public:
    explicit SteelPlate(FrmTools& form);

    void TxtGBthick_GotFocus();
    void TxtGBthick_KeyUp(int KeyCode);
    void TxtGBwide_GotFocus();
    void TxtGBwide_KeyUp(int KeyCode);
    void TxtGBwide_LostFocus();

private:
    std::optional<double> Entered(ui::TextBox* field, double minimum, QWidget* next);

    double GBthick = 0, GBwide = 0;  // mm
};

}  // namespace tolvara
