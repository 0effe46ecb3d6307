#include "calculator/frm_tools.h"
#include "families/c_section.h"
#include "families/channel.h"
#include "families/checkered_plate.h"
#include "families/equal_angle.h"
#include "families/h_section.h"
#include "families/pipe.h"
#include "families/plate.h"
#include "families/round_bar.h"
#include "families/unequal_angle.h"

namespace tolvara {

std::vector<std::unique_ptr<Family>> MakeFamilies(FrmTools& form) {
    std::vector<std::unique_ptr<Family>> all;
    all.push_back(std::make_unique<SteelPlate>(form));
    all.push_back(std::make_unique<WeldedPipe>(form));
    all.push_back(std::make_unique<CSection>(form));
    all.push_back(std::make_unique<RoundBar>(form));
    all.push_back(std::make_unique<EqualAngle>(form));
    all.push_back(std::make_unique<UnequalAngle>(form));
    all.push_back(std::make_unique<Channel>(form));
    all.push_back(std::make_unique<HSection>(form));
    all.push_back(std::make_unique<CheckeredPlate>(form));
    return all;
}

}  // namespace tolvara
