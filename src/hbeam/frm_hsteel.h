// The welded H-beam worksheet: a drawing of the section, the input panel, and the
// two reports of the weight analysis. Opened from the calculator, which it hides
// while it is open and shows again when it closes.
#pragma once

#include "core/hbeam_analysis.h"
#include "toolkit/controls.h"
#include "toolkit/statusbar.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace tolvara {

namespace takeoff {
class ListSession;
}

class FrmHsteel : public QWidget {
    Q_OBJECT
public:
    // mainWindow is shown again when the worksheet closes; list gives the bill of
    // materials its beams go into. The worksheet deletes itself on closing.
    FrmHsteel(QWidget* mainWindow, std::function<takeoff::ListSession&()> list);

    // Shows the worksheet centred and active, the focus in Text(0).
    void Start();

    // ---- controls (named as the user-visible design names them)
    std::array<ui::TextBox*, 4> Text;  // A, B, C, D: "Text(0)" to "Text(3)"
    ui::TextBox *TxtHlength, *TxtHanJao;
    ui::OptionButton *OptH, *OptBH;
    ui::Label *Label3, *Label5, *Label6;
    ui::CommandButton *Command1, *Command2;
    ui::CommandButton* CmdHAddToList;  // takes no focus: the tab order stays as designed
    ui::StatusBar* StatusBar1;

    // ---- window state
    HBeamState state;

protected:
    void closeEvent(QCloseEvent* e) override;  // QueryUnload
    void paintEvent(QPaintEvent* e) override;

private:
    void Layout();
    void SetTabOrder();
    void SetAccessibleTexts();
    void Analyse();
    void ShowReport(ui::Label* label, const std::string& caption);

    void Command1_Click();
    void Command2_Click();
    void OptBH_Click();
    void OptH_Click();
    void Text_KeyUp(int Index, int KeyCode);
    void TxtHlength_KeyUp(int KeyCode);
    void CmdHAddToList_Click();

    QPointer<QWidget> mainWindow_;
    std::function<takeoff::ListSession&()> list_;
    // The beam the reports show, as it goes into the list.
    struct Analysed {
        std::string size;
        double unitWeight, lengthMm;
    };
    std::optional<Analysed> analysed_;
};

}  // namespace tolvara
