// The calculator window: every family's controls, the information panel, the
// calculator state, and the handlers that belong to the window itself.
#pragma once

#include "calculator/tracked_double.h"
#include "core/messages.h"
#include "toolkit/controls.h"
#include "toolkit/statusbar.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvara {

class Family;
class FrmHsteel;
class SectionSwitch;
namespace takeoff {
class ListOwner;
class ListSession;
}

class FrmTools : public QWidget {
    Q_OBJECT
public:
    explicit FrmTools(takeoff::ListOwner& lists);
    ~FrmTools() override;

    // Fills the catalogue lists, each completely before the next.
    void Load();
    // Shows the window centred, activates it and gives OptGB the focus, which
    // chooses the steel plate.
    void Start();

    // ---- controls (named as the user-visible design names them)
    ui::OptionButton *OptGB, *OptGG, *OptHG, *OptDJG, *OptBJG, *OptHWB, *OptYG, *OptCG, *OptCaoG;
    ui::TextBox *TxtGBthick, *TxtGBwide, *TxtGG, *TxtGG2, *TxtCG, *TxtCG2, *Cgx, *TxtCG3, *TxtWide;
    ui::TextBox *TxtLong, *TxtNum;
    ui::ComboBox *ComboYG, *ComboHG, *ComboHGJM, *ComboCaoGLX, *ComboCaoG, *ComboDJG, *ComboDJGthick;
    ui::ComboBox *ComboBJG, *ComboBJGthick, *ComboHWB, *ComboHWBthick;
    ui::CommandButton *Command1, *CmdOk, *Command2;
    // The bill of materials; they take no focus, so the tab order stays as designed.
    ui::CommandButton *CmdAddToList, *CmdShowList;
    ui::Label *LblXH, *LblGG, *Lblnum, *LblDWeight, *Lblzweight, *LblOther;
    ui::StatusBar* StatusBar1;

    // ---- calculator state, shared by the families
    TrackedDouble DWeight;  // kg/m (the checkered plate's kg/m² until its width is applied)
    double PieceLong = 0, PieceNum = 0, ZWeight = 0;
    int SpecFound = 0;  // 1 only between a catalogue match and the end of its handling

    // ---- steps the families share
    // Empties what a new choice makes stale: the size, count, unit weight and
    // total lines and the length and quantity fields; the type line shows type,
    // or stays as it is with kKeepType; the standard line is emptied on request.
    static constexpr std::nullopt_t kKeepType = std::nullopt;
    enum class StandardLine { Kept, Cleared };
    void ClearResult(std::optional<std::string_view> type, StandardLine standard = StandardLine::Kept);
    // The error box (or message), then the focus back in field with its text selected.
    void Refuse(QWidget* field, const Message& message = messages::kInputError);
    void ShowUnitWeight(std::string_view unit);  // LblDWeight ← NumberToText(DWeight) + unit
    // A size picked or typed in a catalogue's size list, with the weight the
    // catalogue gives it: shown with the size and the focus on to the length, or
    // refused when the catalogue has none (0).
    void TakeListedSize(ui::ComboBox* sizes, double weight);
    // Chooses option from code while keeping the texts the user has just typed or
    // picked in lists: the switch resets them to their prompts.
    void ChooseKeeping(ui::OptionButton* option, std::initializer_list<ui::ComboBox*> lists);
    std::vector<ui::OptionButton*> Options() const;
    std::vector<ui::ComboBox*> Lists() const;
    std::vector<ui::TextBox*> TypedFields() const;

    // The bill of materials, made when first used; the program keeps it.
    takeoff::ListSession& TheList();
    takeoff::ListSession* ListIfMade() const;

protected:
    void closeEvent(QCloseEvent* e) override;  // QueryUnload

private:
    void Layout();
    void SetTabOrder();
    void SetAccessibleTexts();
    void Calculate();  // the weight calculation
    void Command1_Click();
    void CmdOk_Click();
    void TxtLong_KeyUp(int KeyCode);
    void TxtNum_KeyUp(int KeyCode);
    void CmdAddToList_Click();
    void CmdShowList_Click();
    const Message* NotListable() const;

    std::vector<std::unique_ptr<Family>> families_;
    SectionSwitch* switch_;
    // What the total shown was computed from, while it is shown.
    struct Computed {
        unsigned long writes;
        double pieceLong, pieceNum;
    };
    std::optional<Computed> computed_;
    takeoff::ListOwner& lists_;
    // The H-beam worksheet while it is open; it deletes itself on closing.
    QPointer<FrmHsteel> frmHsteel_;
};

// A section family: its handlers, wired to the window's controls on construction.
class Family {
public:
    explicit Family(FrmTools& form) : f(form) {}
    virtual ~Family() = default;
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    // A message when the result shown cannot go into the list as it stands.
    virtual const Message* NotListable() const { return nullptr; }

protected:
    FrmTools& f;
};

// Every family unit of the window, in no particular order.
std::vector<std::unique_ptr<Family>> MakeFamilies(FrmTools& form);

}  // namespace tolvara
