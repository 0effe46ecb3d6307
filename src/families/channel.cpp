#include "families/channel.h"

#include "calculator/prompts.h"
#include "core/channel.h"
#include "core/number.h"
#include "toolkit/events.h"

namespace tolvara {

using ui::kEnter;

Channel::Channel(FrmTools& form) : Family(form) {
    f.ComboCaoGLX->Click = [this] { ComboCaoGLX_Click(); };
    f.ComboCaoG->Click = [this] { ComboCaoG_Click(); };
    f.ComboCaoG->GotFocus = [this] { ComboCaoG_GotFocus(); };
    f.ComboCaoG->KeyUp = [this](int k) { ComboCaoG_KeyUp(k); };
}

void Channel::ComboCaoGLX_Click() {
    f.ClearResult(FrmTools::kKeepType);
    // The switch puts the prompts back; the type just picked is what is meant.
    f.ChooseKeeping(f.OptCaoG, {f.ComboCaoGLX, f.ComboCaoG});
    f.ComboCaoG->RemoveAll();
    // A text that is neither type leaves the number list empty.
    if (const auto type = ChannelTypeOf(f.ComboCaoGLX->Text())) {
        f.LblXH->SetCaption(f.ComboCaoGLX->Text());
        for (std::string_view number : ChannelNumbers(*type)) f.ComboCaoG->AddItem(number);
    }
    f.ComboCaoG->SetText(prompts::kPickChannelNumber);
    f.ComboCaoG->setFocus(Qt::OtherFocusReason);
}

void Channel::ComboCaoG_Click() { NumberLookup(); }

void Channel::ComboCaoG_GotFocus() { f.DWeight = 0; }

void Channel::ComboCaoG_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    NumberLookup();
}

// The type is read from the type list's text, not from the entries that the
// last type pick put into the number list.
void Channel::NumberLookup() {
    f.DWeight = 0;
    f.ChooseKeeping(f.OptCaoG, {f.ComboCaoGLX, f.ComboCaoG});
    const auto type = ChannelTypeOf(f.ComboCaoGLX->Text());
    if (!type) {
        f.Refuse(f.ComboCaoGLX, messages::kNoSuchChannelType);
        return;
    }
    if (const ChannelRow* row = FindChannel(*type, f.ComboCaoG->Text())) {
        f.LblGG->SetCaption(row->dimension);
        f.DWeight = row->weight;
    }
    if (f.DWeight == 0) {
        f.Refuse(f.ComboCaoG, messages::kNoSuchSize);
        return;
    }
    f.LblXH->SetCaption(f.ComboCaoGLX->Text() + " " + f.ComboCaoG->Text() + "#");
    f.ShowUnitWeight("Kg/m");
    f.LblDWeight->SetCaption(LeadingPoint(f.LblDWeight->Caption()));
    f.TxtLong->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

}  // namespace tolvara
