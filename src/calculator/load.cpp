// Start-up: the catalogue lists are filled once, each completely before the next.
#include "calculator/frm_tools.h"
#include "core/channel.h"
#include "core/checkered_plate.h"
#include "core/equal_angle.h"
#include "core/h_section.h"
#include "core/round_bar.h"
#include "core/unequal_angle.h"

namespace tolvara {

namespace {
template <class Texts> void Append(ui::ComboBox* list, const Texts& texts) {
    for (std::string_view text : texts) list->AddItem(text);
}
}  // namespace

void FrmTools::Load() {
    Append(ComboYG, kRoundBarList);
    Append(ComboDJG, kEqualAngleModels);
    Append(ComboHWB, kCheckeredPatterns);
    Append(ComboHWBthick, kCheckeredThicknesses);
    Append(ComboHG, kHSectionModels);
    Append(ComboBJG, kUnequalAngleModels);
    Append(ComboCaoGLX, kChannelTypes);
}

}  // namespace tolvara
