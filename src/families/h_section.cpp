#include "families/h_section.h"

#include "calculator/prompts.h"
#include "core/h_section.h"
#include "toolkit/events.h"
#include "toolkit/msgbox.h"

namespace tolvara {

using ui::kEnter;

namespace {
constexpr std::string_view kMissing = "不存在";
}  // namespace

HSection::HSection(FrmTools& form) : Family(form) {
    f.ComboHG->Click = [this] { ComboHG_Click(); };
    f.ComboHG->GotFocus = [this] { ComboHG_GotFocus(); };
    f.ComboHG->KeyUp = [this](int k) { ComboHG_KeyUp(k); };
    f.ComboHGJM->Click = [this] { ComboHGJM_Click(); };
    f.ComboHGJM->GotFocus = [this] { ComboHGJM_GotFocus(); };
    f.ComboHGJM->KeyUp = [this](int k) { ComboHGJM_KeyUp(k); };
}

void HSection::ComboHG_Click() { ModelPick(); }

void HSection::ComboHG_GotFocus() { f.DWeight = 0; }

void HSection::ComboHG_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    ModelPick();
}

void HSection::ComboHGJM_Click() { SectionPick(); }

// The section list is rebuilt from the model text whenever it is entered.
void HSection::ComboHGJM_GotFocus() { ModelPick(); }

void HSection::ComboHGJM_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    SectionPick();
}

void HSection::ModelPick() {
    f.DWeight = 0;
    f.SpecFound = 0;
    f.ClearResult("");
    // The switch puts the prompt back; the model just picked is what is meant.
    f.ChooseKeeping(f.OptHG, {f.ComboHG});
    f.ComboHGJM->RemoveAll();
    f.ComboHGJM->SetText(prompts::kPickSize);
    const std::vector<std::string_view> sections = HSectionsOfModel(f.ComboHG->Text());
    for (std::string_view section : sections) f.ComboHGJM->AddItem(section);
    if (!sections.empty()) f.SpecFound = 1;
    if (f.SpecFound == 0) {
        f.Refuse(f.ComboHG);
        return;
    }
    f.SpecFound = 0;
    f.ComboHGJM->setFocus(Qt::OtherFocusReason);
    f.LblXH->SetCaption("H钢型号" + f.ComboHG->Text());
}

void HSection::SectionPick() {
    f.DWeight = 0;
    f.SpecFound = 0;
    f.LblGG->SetCaption(f.ComboHGJM->Text());
    // One table for all models: a section is found whatever model filled the list.
    if (const HSectionRow* row = FindHSection(f.ComboHGJM->Text())) {
        f.LblGG->SetCaption(row->size);
        f.DWeight = row->weight;
        f.SpecFound = 1;
    }
    if (f.DWeight == 0 || f.SpecFound == 0) {
        for (ui::Label* l : {f.LblXH, f.LblGG, f.LblDWeight, f.Lblzweight, f.Lblnum}) l->SetCaption(kMissing);
        f.LblOther->SetCaption(messages::kNoSuchHSection.text);
        ui::Refuse(f.ComboHGJM, messages::kNoSuchHSection, ui::Selection::Keep);
        return;
    }
    f.SpecFound = 0;
    f.ShowUnitWeight(" Kg/m");
    f.TxtLong->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

}  // namespace tolvara
