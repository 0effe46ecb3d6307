#include "cli/cli.h"

#include "cli/commands.h"

#include "core/number.h"
#include "core/sections/material_words.h"
#include "core/sections/quick_entry.h"
#include "core/takeoff/entry.h"
#include "core/takeoff/list_file.h"
#include "exports/exports.h"
#include "text/qt_text.h"

#include <QDate>
#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::cli {

std::unique_ptr<QGuiApplication> PaintingApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tolvara";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    text::SubstituteFonts();
    return app;
}

namespace {

constexpr std::string_view kUsageText =
    "用法：\n"
    "  tolvara                          启动计算器\n"
    "  tolvara export 输入.tolvara 输出.csv|输出.xlsx|输出.pdf [--page A4|A3] [--orientation portrait|landscape]\n"
    "                                   把材料清单导出为 CSV、Excel 工作簿或 PDF（按扩展名）；PDF 默认 A4，\n"
    "                                   表格放不下时自动横排\n"
    "  tolvara weigh 规格 [--length 毫米] [--pieces 件数] [--material 材质] [--json]\n"
    "                                   一个规格的单重与每米外表面积，给出长度时还有总重与表面积；\n"
    "                                   规格按快速录入的写法，\n"
    "                                   如 \"L50*4\"、\"[20a\"、\"HN400*200*8*13\"、\"Φ114*4\"\n"
    "  tolvara weigh - [--json]         从标准输入逐行读取快速录入行，每行输出一行结果\n"
    "  tolvara cut 清单.tolvara [选项]  下料优化：买哪些定尺、每根怎么切（tolvara cut --help）\n"
    "  tolvara --help                   显示本说明\n"
    "  tolvara --version                显示版本\n"
    "\n"
    "退出码：0 成功；1 文件无法读取或写入，或规格无法识别、不在标准中；2 用法错误。\n";

// "CSV 文件（.csv）、Excel 工作簿（.xlsx）、PDF 文件（.pdf）": what export writes.
std::string FormatsText() {
    std::string out;
    for (const exports::FormatInfo& f : exports::kFormats)
        out += (out.empty() ? "" : "、") + std::string(f.name) + "（." + std::string(f.extension) + "）";
    return out;
}

int Export(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    exports::PageOptions page;
    bool pageGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") return Usage("export 没有 JSON 格式；可导出为 " + FormatsText() + "，按输出文件的扩展名");
        if (a == "--page" || a == "--orientation") {
            if (i + 1 >= args.size()) return Usage(a + " 需要一个值");
            const std::string& v = args[++i];
            pageGiven = true;
            if (a == "--page" && (v == "A4" || v == "a4"))
                page.size = exports::PaperSize::kA4;
            else if (a == "--page" && (v == "A3" || v == "a3"))
                page.size = exports::PaperSize::kA3;
            else if (a == "--orientation" && v == "portrait")
                page.orientation = exports::Orientation::kPortrait;
            else if (a == "--orientation" && v == "landscape")
                page.orientation = exports::Orientation::kLandscape;
            else
                return Usage("无法识别 " + a + " 的值“" + v + "”（--page A4|A3，--orientation portrait|landscape）");
            continue;
        }
        if (a.starts_with("--")) return Usage("未知的选项“" + a + "”");
        files.push_back(a);
    }
    if (files.size() != 2) return Usage("export 需要一个输入文件和一个输出文件");
    const std::string& in = files[0];
    const std::string& out = files[1];
    const exports::FormatInfo* format = exports::ForPath(out);
    if (!format) return Usage("输出文件的扩展名须为 .csv、.xlsx 或 .pdf：可导出为 " + FormatsText());
    if (pageGiven && format->format != exports::Format::kPdf) return Usage("--page 和 --orientation 只用于 PDF");
    takeoff::ReadResult read = takeoff::OpenListFile(in);
    if (!read.list) return Failed(read.error);
    const std::string date = text::ToUtf8(QDate::currentDate().toString(Qt::ISODate));
    const std::unique_ptr<QGuiApplication> app = format->needsFonts ? PaintingApplication() : nullptr;
    if (auto failed = exports::Export(*read.list, out, format->format, date, {}, page)) return Failed(*failed);
    return kDone;
}

// ---- weigh

// The default material table, as a list starts with it.
const takeoff::List& Materials() {
    static const takeoff::List list = takeoff::NewList();
    return list;
}

struct Weighed {
    sections::QuickEntry entry;
    const takeoff::Material* material = nullptr;  // named, or nullptr for steel
    std::optional<double> total;                  // kg, with a length
    std::optional<double> surface;                // m², with a length
};

// kg to the gram and m² to the thousandth, as the list shows them, written shortest.
double Grams(double kg) { return std::round(kg * 1000) / 1000; }
// m²/m to the millionth: the printed columns whole, the outlines to a square millimetre a metre.
double PerMetre(double squareMetres) { return std::round(squareMetres * 1e6) / 1e6; }

Weighed Weigh(sections::QuickEntry entry) {
    Weighed w{std::move(entry), nullptr, std::nullopt, std::nullopt};
    if (w.entry.material) w.material = takeoff::FindMaterial(Materials(), *w.entry.material);
    if (w.entry.length) {
        const double density = w.material ? w.material->density : kSteelDensity;
        takeoff::Item item;
        item.unit_weight = w.entry.section.unitWeight;
        item.length_mm = *w.entry.length;
        item.pieces = w.entry.pieces.value_or(1);
        item.members = w.entry.members;
        item.surface_per_m = w.entry.section.surfacePerMetre;
        w.total = Grams(takeoff::ItemWeight(item, density));
        if (item.surface_per_m > 0) w.surface = Grams(takeoff::ItemSurface(item));
    }
    return w;
}

// A whole number as JSON writes integers ("6000"), any other as its shortest double.
nlohmann::ordered_json Number(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) return static_cast<std::int64_t>(value);
    return value;
}

std::string Json(const Weighed& w) {
    nlohmann::ordered_json out;
    if (!w.entry.mark.empty()) out["mark"] = w.entry.mark;
    out["kind"] = w.entry.section.kind;
    out["size"] = w.entry.section.size;
    if (w.entry.members > 1) out["members"] = w.entry.members;  // 2L50*5: the size is one angle's
    out["standard"] = w.entry.section.standard;
    out["unit_weight"] = Number(w.entry.section.unitWeight);
    if (w.entry.section.surfacePerMetre > 0)
        out["surface_m2_per_m"] = Number(PerMetre(w.entry.section.surfacePerMetre));
    if (w.entry.length) {
        out["length_mm"] = Number(*w.entry.length);
        out["pieces"] = Number(w.entry.pieces.value_or(1));
    }
    if (w.material) {
        out["material"] = w.material->name;
        out["density"] = Number(w.material->density);
    }
    if (w.total) out["total_kg"] = Number(*w.total);
    if (w.surface) out["surface_m2"] = Number(*w.surface);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// 规格 as the line wrote it: 2L50*5 for a pair.
std::string PairedSize(const sections::QuickEntry& e) {
    return e.members > 1 ? std::to_string(e.members) + e.section.size : e.section.size;
}

std::string Text(const Weighed& w) {
    const sections::Section& s = w.entry.section;
    std::string out =
        (w.entry.mark.empty() ? std::string() : "编号：" + w.entry.mark + "\n") + "类型：" + s.kind + "\n规格：" +
        PairedSize(w.entry) + "\n标准：" + s.standard + "\n单重：" +
        (w.entry.members > 1 ? NumberToText(s.unitWeight * w.entry.members) + " kg/m（" +
                                   std::to_string(w.entry.members) + " × " + NumberToText(s.unitWeight) + "）\n"
                             : NumberToText(s.unitWeight) + " kg/m\n");
    if (s.surfacePerMetre > 0) out += "每米面积：" + NumberToText(PerMetre(s.surfacePerMetre)) + " m²/m\n";
    if (w.entry.length) {
        out +=
            "长度：" + NumberToText(*w.entry.length) + " mm\n数量：" + NumberToText(w.entry.pieces.value_or(1)) + "\n";
    }
    if (w.material) out += "材质：" + w.material->name + "（" + NumberToText(w.material->density) + " g/cm³）\n";
    if (w.total) out += "总重：" + NumberToText(*w.total) + " kg\n";
    if (w.surface) out += "表面积：" + NumberToText(*w.surface) + " m²（不计两端）\n";
    return out;
}

// One line of a schedule: spec, kind, size, standard, unit weight, length, pieces, total,
// surface per metre, surface.
std::string Row(std::string_view line, const Weighed& w) {
    const sections::Section& s = w.entry.section;
    std::string out(line);
    for (const std::string& cell : {s.kind, PairedSize(w.entry), s.standard, NumberToText(s.unitWeight),
                                    w.entry.length ? NumberToText(*w.entry.length) : std::string(),
                                    w.entry.length ? NumberToText(w.entry.pieces.value_or(1)) : std::string(),
                                    w.total ? NumberToText(*w.total) : std::string(),
                                    s.surfacePerMetre > 0 ? NumberToText(PerMetre(s.surfacePerMetre)) : std::string(),
                                    w.surface ? NumberToText(*w.surface) : std::string()}) {
        out += '\t';
        out += cell;
    }
    return out;
}

int WeighLines(bool json) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> names = takeoff::MaterialNames(Materials());
    bool failed = false;
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const sections::QuickEntryResult read = sections::ParseQuickEntry(line, names);
        if (!read) {
            failed = true;
            if (json) {
                out += nlohmann::ordered_json{{"line", line}, {"error", read.error.message}}.dump(
                    -1, ' ', false, nlohmann::json::error_handler_t::replace);
            } else {
                out += line + "\t错误：" + read.error.message;
            }
        } else {
            const Weighed w = Weigh(*read.entry);
            out += json ? Json(w) : Row(line, w);
        }
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return failed ? kFailed : kDone;
}

int WeighCommand(const std::vector<std::string>& args) {
    std::optional<std::string> spec, length, pieces, material;
    bool json = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--json")
            json = true;
        else if (a == "--length") {
            if (!value(length)) return Usage("--length 需要一个长度（毫米）");
        } else if (a == "--pieces") {
            if (!value(pieces)) return Usage("--pieces 需要一个件数");
        } else if (a == "--material") {
            if (!value(material)) return Usage("--material 需要一个材质名称");
        } else if (a.starts_with("--"))
            return Usage("未知的选项“" + a + "”");
        else if (!spec)
            spec = a;
        else
            return Usage("weigh 只接受一个规格；多个规格请每行一个，用 weigh - 从标准输入读取");
    }
    if (!spec) return Usage("weigh 需要一个规格，如 tolvara weigh \"L50*4\" --length 6000");
    if (*spec == "-") {
        if (length || pieces || material) return Usage("weigh - 的长度、件数、材质写在每一行里");
        return WeighLines(json);
    }
    const std::vector<std::string_view> names = takeoff::MaterialNames(Materials());
    const sections::QuickEntryResult read = sections::ParseQuickEntry(*spec, names);
    // A size that is not there is not a usage error: the reason and the nearest sizes.
    if (!read) return Failed(read.error.message);
    sections::QuickEntry entry = *read.entry;
    // The options read as the fields of a typed line are read.
    if (length) {
        const sections::FieldRead value = sections::ReadLength(*length);
        if (!value.value) return Usage(value.error);
        entry.length = value.value;
    }
    if (pieces) {
        const sections::FieldRead value = sections::ReadPieces(*pieces);
        if (!value.value) return Usage(value.error);
        entry.pieces = value.value;
    }
    if (material) {
        const auto named = sections::MaterialNamed(*material, names);
        if (!named) return Usage("材质表中没有“" + *material + "”");
        entry.material = std::string(*named);
    }
    const Weighed w = Weigh(std::move(entry));
    std::cout << (json ? Json(w) + "\n" : Text(w));
    return kDone;
}

}  // namespace

bool IsCommandLine(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string_view first = argv[1];
    // What starts with a dash and is not ours belongs to Qt (-platform, -style, ...).
    return !first.starts_with('-') || first == "--help" || first == "-h" || first == "--version";
}

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string& command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsageText;
        return kDone;
    }
    if (command == "--version") {
        std::cout << "tolvara " << TOLVARA_VERSION << '\n';
        return kDone;
    }
    if (command == "export") return Export(args);
    if (command == "weigh") return WeighCommand(args);
    if (command == "cut") return CutCommand(args);
    return Usage("未知的命令“" + command + "”");
}

}  // namespace tolvara::cli
