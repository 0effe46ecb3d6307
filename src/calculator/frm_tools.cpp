#include "calculator/frm_tools.h"

#include "calculator/prompts.h"
#include "calculator/switching.h"
#include "core/number.h"
#include "hbeam/frm_hsteel.h"
#include "takeoff/list_owner.h"
#include "toolkit/accessibility.h"
#include "toolkit/colours.h"
#include "toolkit/events.h"
#include "toolkit/geometry.h"
#include "toolkit/msgbox.h"

#include <QApplication>
#include <QCloseEvent>

namespace tolvara {

using ui::Put;
using ui::Tw;

using namespace ui::colours;

namespace {

ui::Label* Caption(QWidget* parent, std::string_view text, int left, int top, int width, int height = 300) {
    auto* label = Put(new ui::Label(parent, nullptr, text), left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
}  // namespace

FrmTools::FrmTools(takeoff::ListOwner& lists) : lists_(lists) {
    setObjectName(QStringLiteral("FrmTools"));
    setWindowTitle(text::FromUtf8(kAppTitle));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    Layout();
    SetTabOrder();
    SetAccessibleTexts();
    TxtLong->KeyUp = [this](int k) { TxtLong_KeyUp(k); };
    TxtNum->KeyUp = [this](int k) { TxtNum_KeyUp(k); };
    CmdOk->Click = [this] { CmdOk_Click(); };
    Command1->Click = [this] { Command1_Click(); };
    CmdAddToList->Click = [this] { CmdAddToList_Click(); };
    CmdShowList->Click = [this] { CmdShowList_Click(); };
    auto sectionSwitch = std::make_unique<SectionSwitch>(*this);
    switch_ = sectionSwitch.get();
    families_.push_back(std::move(sectionSwitch));
    for (auto& family : MakeFamilies(*this)) families_.push_back(std::move(family));
}

FrmTools::~FrmTools() { delete frmHsteel_.data(); }

takeoff::ListSession& FrmTools::TheList() { return lists_.Session(this); }

takeoff::ListSession* FrmTools::ListIfMade() const { return lists_.IfMade(); }

void FrmTools::Layout() {
    resize(Tw(12015), Tw(6615));

    auto* heading = Put(new ui::Label(this, nullptr, "Tolvara"), 360, 60, 3000, 480);
    heading->setFont(text::SongFont(18, true));

    // ---- selection frame: two columns of families, six rows on the left
    auto* sel = Put(new ui::Frame(this, "Frame1", "请对您的目标做出您的选择", kBlue), 120, 600, 9180, 4950);
    const int row[6] = {360, 1020, 1680, 2340, 3000, 3660};
    const int fieldH = 330, comboH = 345;
    auto option = [&](const char* name, std::string_view caption, int left, int top, int width) {
        return Put(new ui::OptionButton(sel, name, caption), left, top - 15, width, 360);
    };
    auto text = [&](const char* name, int left, int top, int width) {
        return Put(new ui::TextBox(sel, name), left, top, width, fieldH);
    };
    auto list = [&](const char* name, std::string_view initial, int left, int top, int width) {
        auto* combo = Put(new ui::ComboBox(sel, name), left, top - 8, width, comboH);
        combo->SetText(initial);
        return combo;
    };

    // Left column.
    OptGB = option("OptGB", "钢板", 120, row[0], 1200);
    Caption(sel, "厚度", 1380, row[0], 360);
    TxtGBthick = text("TxtGBthick", 1740, row[0], 750);
    Caption(sel, "mm", 2520, row[0], 330);
    Caption(sel, "宽度", 3090, row[0], 390);
    TxtGBwide = text("TxtGBwide", 3480, row[0], 750);
    Caption(sel, "mm", 4260, row[0], 330);

    OptGG = option("OptGG", "焊管", 120, row[1], 1200);
    Caption(sel, "外径", 1380, row[1], 360);
    TxtGG = text("TxtGG", 1740, row[1], 900);
    Caption(sel, "壁厚", 3090, row[1], 390);
    TxtGG2 = text("TxtGG2", 3480, row[1], 900);

    OptHG = option("OptHG", "H 钢", 120, row[2], 1200);
    Caption(sel, "型号", 1380, row[2], 360);
    ComboHG = list("ComboHG", prompts::kHSectionModel, 1740, row[2], 1320);
    Caption(sel, "截面", 3090, row[2], 390);
    ComboHGJM = list("ComboHGJM", prompts::kHSectionPartAtStart, 3480, row[2], 1320);

    OptDJG = option("OptDJG", "等边角钢", 120, row[3], 1200);
    Caption(sel, "型号", 1380, row[3], 360);
    ComboDJG = list("ComboDJG", prompts::kSize, 1740, row[3], 1320);
    Caption(sel, "规格", 3090, row[3], 390);
    ComboDJGthick = list("ComboDJGthick", prompts::kSize, 3480, row[3], 1320);

    OptBJG = option("OptBJG", "不等边角钢", 120, row[4], 1200);
    Caption(sel, "型号", 1380, row[4], 360);
    ComboBJG = list("ComboBJG", prompts::kUnequalAngleModelAtStart, 1740, row[4], 1320);
    Caption(sel, "规格", 3090, row[4], 390);
    ComboBJGthick = list("ComboBJGthick", prompts::kSize, 3480, row[4], 1320);

    OptHWB = option("OptHWB", "花纹板", 120, row[5], 1200);
    Caption(sel, "规格", 1380, row[5], 360);
    ComboHWB = list("ComboHWB", prompts::kSize, 1740, row[5], 1320);
    Caption(sel, "厚度", 3090, row[5], 390);
    ComboHWBthick = list("ComboHWBthick", prompts::kSize, 3480, row[5], 1320);
    Caption(sel, "宽度", 4890, row[5], 390);
    TxtWide = text("TxtWide", 5280, row[5], 750);
    Caption(sel, "mm", 6060, row[5], 330);

    // Right column, rows 1 to 3.
    const int r = 4860;
    OptYG = option("OptYG", "圆钢", r, row[0], 840);
    Caption(sel, "规格", r + 870, row[0], 390);
    ComboYG = list("ComboYG", prompts::kRoundBarAtStart, r + 1260, row[0], 2340);

    OptCG = option("OptCG", "C 钢", r, row[1], 840);
    Caption(sel, "规格", r + 870, row[1], 390);
    const QFont separator = text::SongFont(12, true);
    Caption(sel, "C", r + 1260, row[1], 180)->setFont(separator);
    TxtCG = text("TxtCG", r + 1440, row[1], 480);
    Caption(sel, "*", r + 1940, row[1], 150)->setFont(separator);
    TxtCG2 = text("TxtCG2", r + 2100, row[1], 480);
    Caption(sel, "*", r + 2600, row[1], 150)->setFont(separator);
    Cgx = text("Cgx", r + 2760, row[1], 480);
    Caption(sel, "*", r + 3260, row[1], 150)->setFont(separator);
    TxtCG3 = text("TxtCG3", r + 3420, row[1], 480);

    OptCaoG = option("OptCaoG", "槽钢", r, row[2], 840);
    Caption(sel, "类型", r + 870, row[2], 390);
    ComboCaoGLX = list("ComboCaoGLX", prompts::kSize, r + 1260, row[2], 1320);
    Caption(sel, "规格", r + 2610, row[2], 390);
    ComboCaoG = list("ComboCaoG", prompts::kSize, r + 3000, row[2], 1260);

    Command1 = Put(new ui::CommandButton(sel, "Command1", "焊接H型钢"), 120, 4290, 1800, 450);
    CmdAddToList = Put(new ui::CommandButton(sel, "CmdAddToList", "加入清单"), 2040, 4290, 1800, 450);
    CmdShowList = Put(new ui::CommandButton(sel, "CmdShowList", "材料清单"), 3960, 4290, 1800, 450);
    CmdAddToList->SetShortcut(QKeySequence(Qt::Key_F9));
    CmdShowList->SetShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    const QColor face = palette().color(QPalette::Button);
    for (ui::OptionButton* o : Options()) o->SetBackColor(o == OptGB || o == OptGG ? kLightGrey : face);

    // ---- information frame
    auto* info = Put(new ui::Frame(this, "Frame2", "信息提供区", kBlue), 9390, 600, 2505, 4950);
    Caption(info, "所选择钢材详细信息如下：", 120, 300, 2340)->SetColors(QColor(), kBlue);
    const char* captions[6] = {"类型：", "规格：", "数量：", "单重：", "总重：", "其他："};
    ui::Label** values[6] = {&LblXH, &LblGG, &Lblnum, &LblDWeight, &Lblzweight, &LblOther};
    const char* names[6] = {"LblXH", "LblGG", "Lblnum", "LblDWeight", "Lblzweight", "LblOther"};
    for (int i = 0; i < 6; ++i) {
        const int top = 720 + i * 450;
        Caption(info, captions[i], 120, top, 600, 330)->SetColors(QColor(), kBlue);
        auto* value = Put(new ui::Label(info, names[i]), 720, top, 1680, i == 5 ? 1260 : 330);
        value->SetColors(kGrey, kYellow);
        value->setAlignment(Qt::AlignCenter);
        *values[i] = value;
    }
    LblOther->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblOther->setWordWrap(true);

    // ---- bottom row
    const int bottom = 5760;
    Caption(this, "长度", 240, bottom, 450, 330);
    TxtLong = Put(new ui::TextBox(this, "TxtLong"), 720, bottom, 1350, 330);
    Caption(this, "mm", 2100, bottom, 400, 330)->SetColors(QColor(), kBlue);
    Caption(this, "数量", 2640, bottom, 450, 330);
    TxtNum = Put(new ui::TextBox(this, "TxtNum"), 3120, bottom, 1050, 330);
    CmdOk = Put(new ui::CommandButton(this, "CmdOk", "确定"), 4500, bottom - 45, 1200, 420);
    Command2 = Put(new ui::CommandButton(this, "Command2", "重新输入"), 5880, bottom - 45, 1350, 420);
    CmdOk->SetBackColor(kRed);
    Command2->SetBackColor(kRed);

    StatusBar1 = new ui::StatusBar(this, "StatusBar1",
                                   {ui::Panel::NumLock, ui::Panel::Text, ui::Panel::Time, ui::Panel::Date}, Tw(2540));
    StatusBar1->setGeometry(0, Tw(6615 - 330), Tw(12015), Tw(330));
}

void FrmTools::SetTabOrder() {
    QWidget* order[] = {OptGB, OptYG, ComboYG, OptGG, OptCaoG, ComboCaoG, OptCG, OptHG, ComboHG,
                        TxtGBwide, TxtGBthick, OptDJG, ComboDJG, OptBJG, ComboBJG, OptHWB, ComboHWB,
                        TxtLong, TxtNum, CmdOk, Command2, ComboHWBthick, ComboBJGthick, ComboDJGthick,
                        ComboHGJM, TxtWide, ComboCaoGLX, TxtCG, TxtCG2, TxtCG3, TxtGG, TxtGG2, Cgx, Command1};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Each field is named by its caption, and by its family where captions repeat;
// the options and buttons are named by their own text.
void FrmTools::SetAccessibleTexts() {
    ui::SetAccessibleTexts({
        {TxtGBthick, "钢板 厚度"},
        {TxtGBwide, "钢板 宽度"},
        {TxtGG, "焊管 外径"},
        {TxtGG2, "焊管 壁厚"},
        {ComboHG, "H 钢 型号"},
        {ComboHGJM, "H 钢 截面"},
        {ComboDJG, "等边角钢 型号"},
        {ComboDJGthick, "等边角钢 规格"},
        {ComboBJG, "不等边角钢 型号"},
        {ComboBJGthick, "不等边角钢 规格"},
        {ComboHWB, "花纹板 规格"},
        {ComboHWBthick, "花纹板 厚度"},
        {TxtWide, "花纹板 宽度"},
        {ComboYG, "圆钢 规格"},
        {TxtCG, "C 钢 高度"},
        {TxtCG2, "C 钢 腿宽"},
        {Cgx, "C 钢 卷边"},
        {TxtCG3, "C 钢 厚度"},
        {ComboCaoGLX, "槽钢 类型"},
        {ComboCaoG, "槽钢 规格"},
        {TxtLong, "长度"},
        {TxtNum, "数量"},
        {LblXH, "类型", "所选钢材的类型"},
        {LblGG, "规格", "所选钢材的规格"},
        {Lblnum, "数量", "所计算钢材的件数"},
        {LblDWeight, "单重", "所选钢材的单位重量"},
        {Lblzweight, "总重", "全部件数的总重量"},
        {LblOther, "其他", "所选钢材采用的标准等其他信息"},
    });
}

std::vector<ui::OptionButton*> FrmTools::Options() const {
    return {OptGB, OptGG, OptHG, OptDJG, OptBJG, OptHWB, OptYG, OptCG, OptCaoG};
}

std::vector<ui::ComboBox*> FrmTools::Lists() const {
    return {ComboYG, ComboHG, ComboHGJM, ComboCaoGLX, ComboCaoG, ComboDJG,
            ComboDJGthick, ComboBJG, ComboBJGthick, ComboHWB, ComboHWBthick};
}

std::vector<ui::TextBox*> FrmTools::TypedFields() const {
    return {TxtGBthick, TxtGBwide, TxtGG, TxtGG2, TxtCG, TxtCG2, Cgx, TxtCG3, TxtWide, TxtLong, TxtNum};
}

void FrmTools::Start() {
    ui::CentreOnScreen(this);
    show();
    ui::Activate(this);
    // Activation hands the first control the focus as an activation, which is
    // not a move; the start-up focus must be a real one so that OptGB is chosen.
    if (QWidget* first = QApplication::focusWidget()) first->clearFocus();
    OptGB->setFocus(Qt::OtherFocusReason);
}

void FrmTools::ClearResult(std::optional<std::string_view> type, StandardLine standard) {
    if (type) LblXH->SetCaption(*type);
    for (ui::Label* l : {LblGG, Lblnum, LblDWeight, Lblzweight}) l->SetCaption("");
    if (standard == StandardLine::Cleared) LblOther->SetCaption("");
    TxtLong->SetText("");
    TxtNum->SetText("");
}

void FrmTools::Refuse(QWidget* field, const Message& message) { ui::Refuse(field, message); }

void FrmTools::ShowUnitWeight(std::string_view unit) {
    LblDWeight->SetCaption(NumberToText(DWeight) + std::string(unit));
}

void FrmTools::TakeListedSize(ui::ComboBox* sizes, double weight) {
    DWeight = weight;
    if (DWeight == 0) {
        Refuse(sizes);
        return;
    }
    ShowUnitWeight(" Kg/m");
    LblDWeight->SetCaption(LeadingPoint(LblDWeight->Caption()));
    LblGG->SetCaption(sizes->Text());
    TxtLong->setFocus(Qt::OtherFocusReason);
}

void FrmTools::ChooseKeeping(ui::OptionButton* option, std::initializer_list<ui::ComboBox*> lists) {
    if (option->Chosen()) return;
    std::vector<std::string> kept;
    for (ui::ComboBox* l : lists) kept.push_back(l->Text());
    option->Choose();
    auto text = kept.begin();
    for (ui::ComboBox* l : lists) l->SetText(*text++);
}

void FrmTools::closeEvent(QCloseEvent* e) {
    if (ui::MsgBox(this, messages::kConfirmExit) != ui::vbYes) {
        e->ignore();
        return;
    }
    e->accept();
    QCoreApplication::exit(0);
}

// Opens the H-beam worksheet without waiting for it; the calculator waits hidden,
// everything in it kept, until the worksheet closes.
void FrmTools::Command1_Click() {
    if (!frmHsteel_) frmHsteel_ = new FrmHsteel(this, [this]() -> takeoff::ListSession& { return TheList(); });
    frmHsteel_->Start();
    hide();
}

}  // namespace tolvara
