#include "hbeam/frm_hsteel.h"

#include "core/number.h"
#include "core/takeoff/list.h"
#include "core/takeoff/section_rows.h"
#include "hbeam/hbeam_drawing.h"
#include "takeoff/list_session.h"
#include "toolkit/accessibility.h"
#include "toolkit/colours.h"
#include "toolkit/events.h"
#include "toolkit/geometry.h"
#include "toolkit/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>

#include <cmath>
#include <string>

namespace tolvara {

using ui::kEnter;
using ui::Put;
using ui::Tw;

using namespace ui::colours;

namespace {

// Client area. The design's outer size is 11220 × 8385 with its frame; the
// height here leaves the status bar clear of the lower report frame.
constexpr int kWidth = 11100, kHeight = 8190, kStatusHeight = 285;

constexpr int kPanel[4] = {4140, 1320, 5055, 3615};
constexpr int kReportFrames[2][4] = {{1050, 5670, 7695, 1095}, {1050, 6840, 7695, 1005}};

QRect Twips(const int (&box)[4]) { return {Tw(box[0]), Tw(box[1]), Tw(box[2]), Tw(box[3])}; }

// A static label sized to its caption, bold and yellow unless said otherwise.
ui::Label* Static(QWidget* parent, std::string_view caption, int left, int top, double points,
                  const QColor& color = kYellow, bool bold = true, bool underline = false) {
    auto* label = new ui::Label(parent, nullptr, caption);
    label->setFont(text::SongFont(points, bold, underline));
    label->SetColors(QColor(), color);
    label->move(Tw(left), Tw(top));
    label->adjustSize();
    return label;
}
}  // namespace

FrmHsteel::FrmHsteel(QWidget* mainWindow, std::function<takeoff::ListSession&()> list)
    : mainWindow_(mainWindow), list_(std::move(list)) {
    setObjectName(QStringLiteral("frmHsteel"));
    setWindowTitle(text::FromUtf8("普通钢结构制作--试件设计"));
    setWindowIcon(HBeamIcon());
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    SetTabOrder();
    SetAccessibleTexts();
    for (int i = 0; i < 4; ++i) Text[i]->KeyUp = [this, i](int k) { Text_KeyUp(i, k); };
    TxtHlength->KeyUp = [this](int k) { TxtHlength_KeyUp(k); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    CmdHAddToList->Click = [this] { CmdHAddToList_Click(); };
    OptBH->Click = [this] { OptBH_Click(); };
    OptH->Click = [this] { OptH_Click(); };
    // Load: the weld weight starts at 0, as do the other values of the state.
    state.HFWeight = 0;
}

void FrmHsteel::Layout() {
    setFixedSize(Tw(kWidth), Tw(kHeight));

    Static(this, " 普通钢结构 H 钢计算方法 ", 2190, 450, 14.25, kRed, true, true);

    // ---- input panel
    Static(this, "数据输入", 5310, 1860, 15.75, kRed);
    Static(this, "H A*B*C*D", 6660, 1860, 14.25);

    OptH = Put(new ui::OptionButton(this, "OptH", "不包含焊缝"), 4410, 2520, 1335, 315);
    OptBH = Put(new ui::OptionButton(this, "OptBH", "包含焊缝，焊脚尺寸W为"), 6030, 2550, 2205, 315);
    OptH->setChecked(true);
    TxtHanJao = Put(new ui::TextBox(this, "TxtHanJao"), 8280, 2550, 435, 315);
    TxtHanJao->SetText("8");
    TxtHanJao->setEnabled(false);
    Label6 = new ui::Label(this, "Label6", "mm");
    Label6->setFont(text::SongFont(12));
    Label6->setAutoFillBackground(true);  // the system colours, not the sheet's grey
    Label6->move(Tw(8730), Tw(2550));
    Label6->adjustSize();
    Label6->setEnabled(false);

    Static(this, " H钢规格:", 4350, 3210, 12);
    Static(this, "H", 5640, 3180, 14.25);
    const int fieldLeft[4] = {5820, 6630, 7410, 8130};
    const int fieldWidth[4] = {555, 525, 465, 435};
    const int starLeft[3] = {6420, 7200, 7920};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Text(" + std::to_string(i) + ")";
        Text[i] = Put(new ui::TextBox(this, name.c_str()), fieldLeft[i], 3180, fieldWidth[i], 285);
        if (i < 3) Static(this, "*", starLeft[i], 3180, 14.25);
    }

    Static(this, " 请输入H钢长度:", 4350, 3810, 12);
    TxtHlength = Put(new ui::TextBox(this, "TxtHlength"), 6390, 3810, 1005, 255);
    Static(this, "米", 7440, 3810, 12);
    for (ui::TextBox* field : {Text[0], Text[1], Text[2], Text[3], TxtHlength, TxtHanJao})
        field->setAlignment(Qt::AlignCenter);

    Command1 = Put(new ui::CommandButton(this, "Command1", "数据分析"), 4950, 4320, 1005, 285);
    Command2 = Put(new ui::CommandButton(this, "Command2", "重新输入"), 6780, 4320, 1005, 285);
    Command1->SetBackColor(kRed);
    Command2->SetBackColor(kRed);
    CmdHAddToList = Put(new ui::CommandButton(this, "CmdHAddToList", "加入清单"), 8040, 4320, 1005, 285);
    CmdHAddToList->SetBackColor(kRed);
    CmdHAddToList->SetShortcut(QKeySequence(Qt::Key_F9));

    // ---- reports, inside the red frames painted beneath them
    Static(this, " H 钢数据分析 ", 1050, 5400, 12, Qt::black);
    Label3 = new ui::Label(this, "Label3");
    Label5 = new ui::Label(this, "Label5");
    Label3->move(Tw(1230), Tw(5790));
    Label5->move(Tw(1230), Tw(6960));
    for (ui::Label* report : {Label3, Label5}) {
        report->setFont(text::SongFont(9, true));
        report->SetColors(QColor(), kYellow);
        report->adjustSize();
    }

    StatusBar1 = new ui::StatusBar(this, "StatusBar1", {ui::Panel::Kana, ui::Panel::NumLock, ui::Panel::Date},
                                   Tw(2540), ui::Panel::NumLock);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setAutoFillBackground(true);
    StatusBar1->setGeometry(0, Tw(kHeight - kStatusHeight), Tw(kWidth), Tw(kStatusHeight));
}

void FrmHsteel::SetTabOrder() {
    // The two options are one stop: Tab lands on the chosen one only.
    QWidget* order[] = {Text[0], Text[1], Text[2], Text[3], Command1, TxtHlength, Command2, OptH, OptBH, TxtHanJao};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The dimension fields are named by the letters of the drawing; the options and
// buttons by their own text.
void FrmHsteel::SetAccessibleTexts() {
    ui::SetAccessibleTexts({
        {Text[0], "A 高度"},
        {Text[1], "B 翼板宽度"},
        {Text[2], "C 腹板厚度"},
        {Text[3], "D 翼板厚度"},
        {TxtHlength, "H钢长度"},
        {TxtHanJao, "焊脚尺寸 W"},
        {Label3, "单位重量", "H 钢及其翼板、腹板、焊缝每米的重量"},
        {Label5, "全长重量", "H 钢及其翼板、腹板、焊缝按所输长度的重量"},
    });
}

void FrmHsteel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGrey);
    DrawHBeam(painter);

    // The panel's 3-pixel border lies inside its box.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(Twips(kPanel)).adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(QPen(kRed, 1));
    for (const auto& frame : kReportFrames) painter.drawRect(Twips(frame).adjusted(0, 0, -1, -1));
}

void FrmHsteel::Start() {
    ui::CentreOnScreen(this);
    show();
    ui::Activate(this);
    Text[0]->setFocus(Qt::OtherFocusReason);
}

// QueryUnload: the calculator comes back as it was left; the close goes on.
void FrmHsteel::closeEvent(QCloseEvent* e) {
    if (mainWindow_) {
        mainWindow_->show();
        ui::Activate(mainWindow_);
    }
    e->accept();
}

void FrmHsteel::Analyse() {
    std::array<std::string, 4> texts;
    for (int k = 0; k < 4; ++k) texts[k] = Text[k]->Text();
    const HBeamAnalysis result = AnalyseHBeam(texts, TxtHlength->Text(), OptBH->Chosen(), TxtHanJao->Text(), state,
                                              Label3->Caption(), Label5->Caption());
    switch (result.outcome) {
    case HBeamAnalysis::Outcome::Missing:
        ui::Refuse(Text[result.missingField],
                   messages::kHBeamFieldEmpty.With(HBeamMissingMessage(result.missingField)), ui::Selection::Keep);
        return;
    case HBeamAnalysis::Outcome::Refused:
        for (int k = 0; k < 4; ++k) Text[k]->SetText(result.texts[k]);
        ui::Refuse(Text[0], messages::kInputError);
        return;
    case HBeamAnalysis::Outcome::Done: {
        for (int k = 0; k < 4; ++k) Text[k]->SetText(result.texts[k]);
        ShowReport(Label3, result.label3);
        ShowReport(Label5, result.label5);
        std::string size = "H" + result.texts[0];
        for (int k = 1; k < 4; ++k) size += "*" + result.texts[k];
        if (OptBH->Chosen()) size += " 焊脚" + TxtHanJao->Text();
        analysed_ = Analysed{std::move(size), result.unitWeight, TextToNumber(TxtHlength->Text()) * 1000};
        return;
    }
    }
}

// From the first analysis on, a report stays opaque red, also once emptied.
void FrmHsteel::ShowReport(ui::Label* label, const std::string& caption) {
    label->SetCaption(caption);
    label->adjustSize();
    label->SetColors(kRed, kYellow);
}

void FrmHsteel::Command1_Click() { Analyse(); }

void FrmHsteel::Command2_Click() {
    for (ui::TextBox* field : Text) field->SetText("");
    TxtHlength->SetText("");
    Text[0]->setFocus(Qt::OtherFocusReason);
    for (ui::Label* report : {Label3, Label5}) {
        report->SetCaption("");
        report->adjustSize();
    }
    state = HBeamState{};
    analysed_.reset();
}

void FrmHsteel::OptBH_Click() {
    TxtHanJao->setEnabled(true);
    Label6->setEnabled(true);
    TxtHanJao->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
    Command2_Click();
}

void FrmHsteel::OptH_Click() {
    TxtHanJao->setEnabled(false);
    Label6->setEnabled(false);
    Command2_Click();
}

void FrmHsteel::CmdHAddToList_Click() {
    if (!analysed_) {
        ui::MsgBox(this, messages::kNoAnalysisToAdd);
        return;
    }
    takeoff::Item item;
    item.kind = "焊接H型钢";
    item.size = analysed_->size;
    item.unit_weight = analysed_->unitWeight;
    item.length_mm = analysed_->lengthMm;
    item.pieces = 1;
    if (const auto beam = takeoff::WorksheetSection(item.size, state.FBthick, state.YBthick))
        takeoff::TakeSection(item, *beam);
    const std::string what = item.kind + " " + item.size;
    const auto added = list_().Add({std::move(item)}, text::FromUtf8("加入 " + what));
    if (!added.refused.empty()) {
        ui::MsgBox(this, messages::kCannotAdd.With("不能加入清单：" + added.refused));
        return;
    }
    StatusBar1->showMessage(text::FromUtf8("已加入清单第 " + std::to_string(added.number) + " 项：" + what + "，" +
                                  NumberToText(std::round(added.weight * 1000) / 1000) + " kg"),
                            5000);
}

void FrmHsteel::Text_KeyUp(int Index, int KeyCode) {
    if (KeyCode != kEnter) return;
    if (Index < 3) {
        Text[Index + 1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    TxtHlength->SetText("1");
    TxtHlength->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

void FrmHsteel::TxtHlength_KeyUp(int KeyCode) {
    if (KeyCode != kEnter) return;
    if (TextToNumber(TxtHlength->Text()) > 0) {
        Analyse();
        return;
    }
    ui::MsgBox(this, messages::kHBeamLengthError);
    TxtHlength->SetText("1");
    TxtHlength->setFocus(Qt::OtherFocusReason);
    ui::SelectFieldText();
}

}  // namespace tolvara
