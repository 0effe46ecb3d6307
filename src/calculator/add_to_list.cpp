// The calculator's two ways into the bill of materials: the result shown goes in
// as a row (F9), and the list window comes up (Ctrl+L).
#include "calculator/frm_tools.h"
#include "calculator/switching.h"
#include "core/number.h"
#include "core/takeoff/list.h"
#include "core/takeoff/section_rows.h"
#include "takeoff/list_owner.h"
#include "takeoff/list_session.h"
#include "toolkit/msgbox.h"
#include "text/qt_text.h"

#include <cmath>

namespace tolvara {

namespace {
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}  // namespace

// A row needs a total shown for the section as it stands: none shown, or a unit
// weight, length or count changed since, and the panel no longer says what would go in.
const Message* FrmTools::NotListable() const {
    for (const auto& family : families_) {
        if (const Message* m = family->NotListable()) return m;
    }
    const bool current = computed_ && computed_->writes == DWeight.Writes() && computed_->pieceLong == PieceLong &&
                         computed_->pieceNum == PieceNum;
    if (!current || Lblzweight->Caption().empty() || !(DWeight > 0) || !(PieceLong > 0) || !(PieceNum > 0))
        return &messages::kNothingToAdd;
    return nullptr;
}

void FrmTools::CmdAddToList_Click() {
    if (const Message* missing = NotListable()) {
        ui::MsgBox(this, *missing);
        return;
    }
    takeoff::Item item;
    item.kind = Trimmed(LblXH->Caption());
    item.size = LblGG->Caption();
    item.standard = Trimmed(switch_->Standard());
    item.unit_weight = DWeight;
    item.length_mm = PieceLong;
    item.pieces = PieceNum;
    if (const auto section = takeoff::CalculatorSection(item.kind, item.size, item.unit_weight))
        takeoff::TakeSection(item, *section);
    const std::string what = item.kind + " " + item.size + " × " + NumberToText(PieceNum);
    const auto added = TheList().Add({std::move(item)}, text::FromUtf8("加入 " + what));
    if (!added.refused.empty()) {
        ui::MsgBox(this, messages::kCannotAdd.With("不能加入清单：" + added.refused));
        return;
    }
    // The weight as the panel writes numbers, to the gram.
    const std::string kg = NumberToText(std::round(added.weight * 1000) / 1000);
    StatusBar1->SetText(text::FromUtf8("已加入清单第 " + std::to_string(added.number) + " 项：" + what + "，" + kg + " kg"));
}

void FrmTools::CmdShowList_Click() { lists_.ShowWindow(this); }

}  // namespace tolvara
