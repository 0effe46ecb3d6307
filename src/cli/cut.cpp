// tolvara cut: the cutting plan of a saved list, without a window.
#include "cli/commands.h"

#include "core/cutting/dxf.h"
#include "core/cutting/writers.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/list_file.h"
#include "core/text/figures.h"
#include "exports/exports.h"
#include "modules/cut/solver.h"
#include "text/qt_text.h"

#include <QDate>
#include <QGuiApplication>

#include <charconv>
#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>

namespace tolvara::cli {

namespace {

std::string Plain(double value) { return text::PlainCount(value); }

// The defaults of the usage are the settings' own.
std::string CutUsage() {
    const cutting::Settings d;
    std::string stock;
    for (const cutting::StockLength& s : d.stock) stock += (stock.empty() ? "" : ",") + Plain(s.length_mm);
    return "用法：tolvara cut 清单.tolvara [选项]\n"
           "\n"
           "把清单中同一截面、同一材质的行放在一起，算出买哪些定尺、每根怎么切，\n"
           "并给出下界：计划达到下界时为最优。未下料的行（件数不是整数、长于所有定尺、\n"
           "没有宽度的板材）逐项写在标准错误上。选项未给出时用清单文件中保存的下料设置，没有时用默认值。\n"
           "\n"
           "  --stock L[:N][@价][,…]   定尺长度（毫米，也可写 6m），N 为库存根数，价为每根单价（元）\n"
           "                           （默认 " +
           stock +
           "，不限根数，按清单单价）\n"
           "  --offcuts L:N[,…]        每个规格已有的余料：长度 × 根数，先用\n"
           "  --kerf 毫米              锯缝（默认 " +
           Plain(d.kerf_mm) +
           "）\n"
           "  --trim 毫米              每根定尺两端各切去（默认 " +
           Plain(d.trim_mm) +
           "）\n"
           "  --min-offcut 毫米        不短于此长的剩余料算余料，否则是废料（默认 " +
           Plain(d.min_offcut_mm) +
           "）\n"
           "  --time-limit 秒          整张清单的计算时间上限（默认 " +
           Plain(d.time_limit_s) +
           "）\n"
           "\n"
           "钢板、花纹钢板和焊接H型钢的板件在板材上套料（同类型、同厚度、同材质的一起）：\n"
           "  --sheets WxL[:N][@价][,…]   板材规格（宽×长，毫米），N 为库存张数，价为每张单价（元）\n"
           "                           （默认按板种和厚度取常用轧制规格）\n"
           "  --plate-offcuts WxL:N[,…]   每组已有的余料板：宽×长 × 张数，先用\n"
           "  --plate-kerf 毫米        板件之间的割缝（默认 " +
           Plain(d.plates.kerf_mm) +
           "）\n"
           "  --margin 毫米            板材四周留边（默认 " +
           Plain(d.plates.margin_mm) +
           "）\n"
           "  --mode cnc|shear         数控切割（默认）或剪板（一刀到边，至多三级）\n"
           "  --no-rotate              板件不可旋转 90°（备注写“不可旋转”的行总不旋转）\n"
           "  --dxf 文件夹             每种排版一个 DXF 文件，供数控切割；替换上次导出到此文件夹的\n"
           "\n"
           "  --json                   输出 JSON（格式见 docs/cutting.md）\n"
           "  -o 输出.xlsx|输出.pdf|输出.csv   写入文件：Excel（下料单、板材排版、采购单、未下料）、带下料图和排版图的 "
           "PDF、CSV\n"
           "  --purchase               与 -o 一起：只写采购单（按材质小计、合计），供采购\n"
           "\n"
           "退出码：0 已下料（未下料的行见标准错误）；1 文件无法读取或写入，某一截面的库存不够，\n"
           "或有板件大于所有板材；2 用法错误。\n";
}

}  // namespace

namespace {

std::optional<double> Mm(std::string_view word) { return sections::ReadLength(word).value; }

std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> Count(std::string_view word) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t next = text.find(at);
        parts.push_back(text.substr(0, next));
        if (next == std::string_view::npos) return parts;
        text.remove_prefix(next + 1);
    }
}

// "12000:5@480,9000@360": lengths with their counts on hand and their prices per bar.
std::optional<std::vector<cutting::StockLength>> Stock(std::string_view text) {
    std::vector<cutting::StockLength> stock;
    for (std::string_view part : Split(text, ',')) {
        cutting::StockLength s{0, std::nullopt, std::nullopt};
        const std::vector<std::string_view> priced = Split(part, '@');
        if (priced.size() > 2) return std::nullopt;
        if (priced.size() == 2) {
            s.price = Number(priced[1]);
            if (!s.price) return std::nullopt;
        }
        const std::vector<std::string_view> bits = Split(priced[0], ':');
        if (bits.size() > 2) return std::nullopt;
        const auto length = Mm(bits[0]);
        if (!length) return std::nullopt;
        s.length_mm = *length;
        if (bits.size() == 2) {
            s.on_hand = Count(bits[1]);
            if (!s.on_hand) return std::nullopt;
        }
        stock.push_back(s);
    }
    return stock;
}

// "2000x8000:3@5200": a sheet size (width × length, x, X, * or ×) with its sheets on
// hand and its price per sheet.
std::optional<std::pair<double, double>> SheetSize(std::string_view text) {
    for (const std::string_view by : {"×", "x", "X", "*"})
        if (const std::size_t at = text.find(by); at != std::string_view::npos) {
            const auto w = Mm(text.substr(0, at)), l = Mm(text.substr(at + by.size()));
            if (!w || !l) return std::nullopt;
            return std::pair{*w, *l};
        }
    return std::nullopt;
}

std::optional<std::vector<takeoff::SheetSize>> Sheets(std::string_view text) {
    std::vector<takeoff::SheetSize> sheets;
    for (std::string_view part : Split(text, ',')) {
        takeoff::SheetSize s;
        const std::vector<std::string_view> priced = Split(part, '@');
        if (priced.size() > 2) return std::nullopt;
        if (priced.size() == 2 && !(s.price = Number(priced[1]))) return std::nullopt;
        const std::vector<std::string_view> bits = Split(priced[0], ':');
        if (bits.size() > 2) return std::nullopt;
        const auto size = SheetSize(bits[0]);
        if (!size) return std::nullopt;
        std::tie(s.width_mm, s.length_mm) = *size;
        if (bits.size() == 2 && !(s.on_hand = Count(bits[1]))) return std::nullopt;
        sheets.push_back(s);
    }
    return sheets;
}

std::optional<std::vector<takeoff::PlateOffcut>> PlateOffcuts(std::string_view text) {
    std::vector<takeoff::PlateOffcut> offcuts;
    for (std::string_view part : Split(text, ',')) {
        const std::vector<std::string_view> bits = Split(part, ':');
        if (bits.size() != 2) return std::nullopt;
        const auto size = SheetSize(bits[0]);
        const auto count = Count(bits[1]);
        if (!size || !count) return std::nullopt;
        offcuts.push_back({size->first, size->second, *count});
    }
    return offcuts;
}

std::optional<std::vector<cutting::Offcut>> Offcuts(std::string_view text) {
    std::vector<cutting::Offcut> offcuts;
    for (std::string_view part : Split(text, ',')) {
        const std::vector<std::string_view> bits = Split(part, ':');
        if (bits.size() != 2) return std::nullopt;
        const auto length = Mm(bits[0]);
        const auto count = Count(bits[1]);
        if (!length || !count) return std::nullopt;
        offcuts.push_back({*length, *count});
    }
    return offcuts;
}

}  // namespace

int CutCommand(const std::vector<std::string>& args) {
    std::optional<std::string> list, out;
    std::optional<std::vector<cutting::StockLength>> stock;
    std::optional<std::vector<cutting::Offcut>> offcuts;
    std::optional<double> kerf, trim, minOffcut, timeLimit, plateKerf, margin;
    std::optional<std::vector<takeoff::SheetSize>> sheets;
    std::optional<std::vector<takeoff::PlateOffcut>> plateOffcuts;
    std::optional<takeoff::PlateMode> mode;
    std::optional<std::string> dxf;
    bool json = false, noRotate = false, purchase = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << CutUsage();
            return kDone;
        }
        if (a == "--json" || a == "--no-rotate" || a == "--purchase") {
            (a == "--json" ? json : a == "--purchase" ? purchase : noRotate) = true;
            continue;
        }
        const bool takesValue = a == "--stock" || a == "--offcuts" || a == "--kerf" || a == "--trim" ||
                                a == "--min-offcut" || a == "--time-limit" || a == "-o" || a == "--sheets" ||
                                a == "--plate-offcuts" || a == "--plate-kerf" || a == "--margin" || a == "--mode" ||
                                a == "--dxf";
        if (takesValue) {
            if (i + 1 >= args.size()) return Usage(a + " 需要一个值");
            const std::string& value = args[++i];
            const auto bad = [&] { return Usage("无法识别 " + a + " 的值“" + value + "”"); };
            if (a == "--stock" && !(stock = Stock(value))) return bad();
            if (a == "--offcuts" && !(offcuts = Offcuts(value))) return bad();
            if (a == "--kerf" && !(kerf = sections::ReadLengthOrZero(value))) return bad();
            if (a == "--trim" && !(trim = sections::ReadLengthOrZero(value))) return bad();
            if (a == "--min-offcut" && !(minOffcut = sections::ReadLengthOrZero(value))) return bad();
            if (a == "--time-limit" && !(timeLimit = Number(value))) return bad();
            if (a == "--sheets" && !(sheets = Sheets(value))) return bad();
            if (a == "--plate-offcuts" && !(plateOffcuts = PlateOffcuts(value))) return bad();
            if (a == "--plate-kerf" && !(plateKerf = sections::ReadLengthOrZero(value))) return bad();
            if (a == "--margin" && !(margin = sections::ReadLengthOrZero(value))) return bad();
            if (a == "--mode") {
                if (value == "cnc")
                    mode = takeoff::PlateMode::kCnc;
                else if (value == "shear")
                    mode = takeoff::PlateMode::kShear;
                else
                    return bad();
            }
            if (a == "--dxf") dxf = value;
            if (a == "-o") out = value;
            continue;
        }
        if (a.starts_with("-")) return Usage("未知的选项“" + a + "”");
        if (list) return Usage("cut 只接受一个清单文件");
        list = a;
    }
    if (!list) return Usage("cut 需要一个清单文件，如 tolvara cut 清单.tolvara");
    const exports::FormatInfo* format = out ? exports::ForPath(*out) : nullptr;
    if (out && !format) return Usage("输出文件的扩展名须为 .csv、.xlsx 或 .pdf");
    if (purchase && !out) return Usage("--purchase 需与 -o 输出文件一起使用");

    // Before the plan is worked out, which may take its time limit.
    if (dxf)
        if (auto problem = cutting::DxfFolderProblem(*dxf)) return Failed(*problem);

    takeoff::ReadResult read = takeoff::OpenListFile(*list);
    if (!read.list) return Failed(read.error);
    cutting::Settings settings = read.list->cutting.value_or(cutting::Settings{});
    if (stock) settings.stock = *stock;
    if (kerf) settings.kerf_mm = *kerf;
    if (trim) settings.trim_mm = *trim;
    if (minOffcut) settings.min_offcut_mm = *minOffcut;
    if (timeLimit) settings.time_limit_s = *timeLimit;
    if (offcuts) {
        // The same offcuts for every section of the list.
        for (const takeoff::SummaryRow& s : takeoff::Summarize(*read.list)) {
            cutting::GroupSettings* group = nullptr;
            for (cutting::GroupSettings& g : settings.groups)
                if (g.kind == s.kind && g.size == s.size && g.material == s.material) group = &g;
            if (!group)
                group = &settings.groups.emplace_back(cutting::GroupSettings{s.kind, s.size, s.material, {}, {}});
            group->offcuts = *offcuts;
        }
    }
    takeoff::PlateSettings& plates = settings.plates;
    if (sheets) plates.sheets = *sheets;
    if (plateKerf) plates.kerf_mm = *plateKerf;
    if (margin) plates.margin_mm = *margin;
    if (mode) plates.mode = *mode;
    if (noRotate) plates.rotate = false;
    if (plateOffcuts) {
        // The same offcut plates for every plate group of the list.
        for (const cutting::PlateGroup& p : cutting::PlatesFromList(*read.list, settings).groups) {
            takeoff::PlateGroupCutting* group = nullptr;
            for (takeoff::PlateGroupCutting& g : plates.groups)
                if (g.kind == p.kind && g.thickness_mm == p.thickness_mm && g.material == p.material) group = &g;
            if (!group)
                group =
                    &plates.groups.emplace_back(takeoff::PlateGroupCutting{p.kind, p.thickness_mm, p.material, {}, {}});
            group->offcuts = *plateOffcuts;
        }
    }
    if (auto problem = takeoff::CheckCuttingSettings(settings)) return Usage(*problem);

    const modules::cut::Planned planned = modules::cut::PlanList(*read.list, settings);
    if (!planned.fallback.empty()) std::cerr << "tolvara: " << planned.fallback << "；以首次适应递减下料\n";
    if (!planned.plan) return Failed(planned.refused);
    const cutting::Plan& plan = *planned.plan;
    for (const std::string& f : plan.failures) std::cerr << "tolvara: 求解器意外终止，已跳过这一步：" << f << '\n';

    if (out) {
        const std::unique_ptr<QGuiApplication> app = format->needsFonts ? PaintingApplication() : nullptr;
        const std::string date = text::ToUtf8(QDate::currentDate().toString(Qt::ISODate));
        const std::string& project = read.list->project;
        if (auto failed = purchase ? exports::ExportPurchase(plan, project, *out, format->format, date)
                                   : exports::ExportPlan(plan, project, *out, format->format, date))
            return Failed(*failed);
    } else {
        std::cout << (json ? cutting::PlanJson(plan) : cutting::PlanText(plan));
    }
    if (dxf) {
        std::vector<std::string> written, removed;
        if (auto failed = cutting::WriteSheetDxfs(plan, *dxf, &written, &removed)) return Failed(*failed);
        // On standard error with the other notes: standard output may be the plan.
        for (const std::string& name : written)
            std::cerr << "tolvara: 已写入 " << (std::filesystem::path(*dxf) / name).string() << '\n';
        for (const std::string& name : removed)
            std::cerr << "tolvara: 已删除上次导出的 " << (std::filesystem::path(*dxf) / name).string() << '\n';
    }
    // What the plan leaves out, a line each; a section that could not be planned at
    // all fails the command.
    for (const cutting::NotCut& n : cutting::NotPlanned(plan))
        std::cerr << "tolvara: 未下料：" << cutting::NotPlannedText(n) << '\n';
    for (const cutting::GroupPlan& g : plan.groups)
        if (!g.error.empty()) return kFailed;
    for (const cutting::PlateGroupPlan& g : plan.plate_groups)
        if (!g.error.empty()) return kFailed;
    return kDone;
}

}  // namespace tolvara::cli
