#include "calculator/frm_tools.h"
#include "families/plate.h"

namespace tolvara {

std::vector<std::unique_ptr<Family>> MakeFamilies(FrmTools& form) {
    std::vector<std::unique_ptr<Family>> all;
    all.push_back(std::make_unique<SteelPlate>(form));
    return all;
}

}  // namespace tolvara
