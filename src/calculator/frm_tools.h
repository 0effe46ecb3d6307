// The calculator window: every family's controls, the information panel, the
// calculator state, and the handlers that belong to the window itself.
#pragma once

#include "hbeam/frm_hsteel.h"
#include "toolkit/controls.h"
#include "toolkit/statusbar.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>
#include <vector>

namespace tolvara {

class Family;

// A double that counts its writes, so that a step can tell whether any other step
// has set it since its own last write.
class TrackedDouble {
public:
    TrackedDouble& operator=(double value) {
        value_ = value;
        ++writes_;
        return *this;
    }
    operator double() const { return value_; }
    unsigned long Writes() const { return writes_; }

private:
    double value_ = 0;
    unsigned long writes_ = 0;
};

class FrmTools : public QWidget {
public:
    FrmTools();
    ~FrmTools() override;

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
    ui::Label *LblXH, *LblGG, *Lblnum, *LblDWeight, *Lblzweight, *LblOther;
    ui::StatusBar* StatusBar1;

    // ---- calculator state
    TrackedDouble DWeight;
    double PieceLong = 0, PieceNum = 0, ZWeight = 0;
    double GBthick = 0, GBwide = 0, HWBwide = 0;
    int SpecFound = 0;

    // ---- shared by the families
    void ErrorBox();                      // "您的输入的错误"
    void Calculate();                     // the weight calculation
    void ShowUnitWeight(std::string_view unit);  // LblDWeight ← NumberToText(DWeight) + unit
    // Chooses option from code while keeping the texts the user has just typed or
    // picked in lists: the switch resets them to their prompts.
    void ChooseKeeping(ui::OptionButton* option, std::initializer_list<ui::ComboBox*> lists);
    std::vector<ui::OptionButton*> Options() const;
    std::vector<ui::ComboBox*> Lists() const;
    std::vector<ui::TextBox*> TypedFields() const;

    void Load();

protected:
    void closeEvent(QCloseEvent* e) override;  // QueryUnload

private:
    void Layout();
    void SetTabOrder();
    void SetAccessibleTexts();
    void Command1_Click();
    void CmdOk_Click();
    void TxtLong_KeyUp(int KeyCode);
    void TxtNum_KeyUp(int KeyCode);

    std::vector<std::unique_ptr<Family>> families_;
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

protected:
    FrmTools& f;
};

// Every family unit of the window, in no particular order.
std::vector<std::unique_ptr<Family>> MakeFamilies(FrmTools& form);

}  // namespace tolvara
