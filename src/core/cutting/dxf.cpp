#include "core/cutting/dxf.h"

#include "core/cutting/plan.h"
#include "core/files.h"

#include "core/text/figures.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <filesystem>

namespace tolvara::cutting {
namespace {

// Characters beyond ASCII as \U+XXXX, as DXF writes them in any code page, so that
// the file is plain ASCII that every reader takes the same way.
std::string Escaped(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const text::CodePoint& c : text::Decode(utf8)) {
        if (c.c < 0x80) {
            out += static_cast<char>(c.c);
            continue;
        }
        const char32_t v = c.c > 0xFFFF ? U'?' : c.c;  // DXF escapes the basic plane only
        out += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
    }
    return out;
}

class Dxf {
public:
    void Pair(int code, const std::string& value) {
        out_ += std::to_string(code);
        out_ += '\n';
        out_ += value;
        out_ += '\n';
    }
    void Number(int code, Length tenths) { Pair(code, MmText(tenths)); }
    void Polyline(const std::string& layer, Length x, Length y, Length along, Length across) {
        Pair(0, "POLYLINE");
        Pair(8, layer);
        Pair(66, "1");
        Pair(70, "1");  // closed
        for (const auto& [px, py] : {std::pair{x, y}, {x + along, y}, {x + along, y + across}, {x, y + across}}) {
            Pair(0, "VERTEX");
            Pair(8, layer);
            Number(10, px);
            Number(20, py);
        }
        Pair(0, "SEQEND");
        Pair(8, layer);
    }
    void Text(const std::string& layer, Length x, Length y, Length height, const std::string& text) {
        Pair(0, "TEXT");
        Pair(8, layer);
        Number(10, x);
        Number(20, y);
        Number(40, height);
        Pair(1, Escaped(text));
    }
    void Layer(const std::string& name, int colour) {
        Pair(0, "LAYER");
        Pair(2, name);
        Pair(70, "0");
        Pair(62, std::to_string(colour));
        Pair(6, "CONTINUOUS");
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::string SheetDxf(const PlateGroupPlan& g, const SheetLayout& sheet, const PartLabel& label) {
    Dxf d;
    d.Pair(0, "SECTION");
    d.Pair(2, "HEADER");
    d.Pair(9, "$ACADVER");
    d.Pair(1, "AC1009");
    d.Pair(9, "$DWGCODEPAGE");
    d.Pair(3, "ANSI_1252");
    d.Pair(9, "$INSUNITS");
    d.Pair(70, "4");  // millimetres
    d.Pair(9, "$EXTMIN");
    d.Number(10, 0);
    d.Number(20, 0);
    d.Pair(9, "$EXTMAX");
    d.Number(10, sheet.length);
    d.Number(20, sheet.width);
    d.Pair(0, "ENDSEC");
    d.Pair(0, "SECTION");
    d.Pair(2, "TABLES");
    d.Pair(0, "TABLE");
    d.Pair(2, "LAYER");
    d.Pair(70, "4");
    d.Layer("SHEET", 7);
    d.Layer("PARTS", 1);
    d.Layer("LABELS", 3);
    d.Layer("REMNANT", 5);
    d.Pair(0, "ENDTAB");
    d.Pair(0, "ENDSEC");
    d.Pair(0, "SECTION");
    d.Pair(2, "ENTITIES");
    d.Polyline("SHEET", 0, 0, sheet.length, sheet.width);
    for (const Placement& p : sheet.parts) {
        const Length along = Along(g, p), across = Across(g, p);
        d.Polyline("PARTS", p.x, p.y, along, across);
        // The label inside the part, as high as a fifth of its narrower side (2–40 mm).
        const Length height = std::clamp<Length>(std::min(along, across) / 5, 20, 400);
        const std::string size = text::PlainCount(ToMm(g.parts[p.part].width)) + "x" +
                                 text::PlainCount(ToMm(g.parts[p.part].length)) + (p.turned ? " R" : "");
        d.Text("LABELS", p.x + height / 2, p.y + across / 2, height, label(p.row) + " " + size);
    }
    if (sheet.remnant) {
        const Rect& r = *sheet.remnant;
        d.Polyline("REMNANT", r.x, r.y, r.length, r.width);
        d.Text("REMNANT", r.x + 100, r.y + r.width / 2, 400,
               "余料 " + text::PlainCount(ToMm(r.width)) + "x" + text::PlainCount(ToMm(r.length)));
    }
    d.Pair(0, "ENDSEC");
    d.Pair(0, "EOF");
    return d.Take();
}

std::string SheetDxfName(const PlateGroupPlan& g, const SheetLayout& sheet, std::size_t number) {
    std::string name = g.kind + "-δ" + text::PlainCount(g.thickness_mm) + "-" + text::ValidUtf8(g.material) + "-" +
                       text::PlainCount(ToMm(sheet.width)) + "x" + text::PlainCount(ToMm(sheet.length)) + "-" +
                       std::to_string(number) + ".dxf";
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
            (static_cast<unsigned char>(c) < 0x20))
            c = '_';
    return name;
}

std::optional<std::string> WriteSheetDxfs(const Plan& plan, const std::string& folder,
                                          std::vector<std::string>* written) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "无法创建文件夹“" + text::ValidUtf8(folder) + "”：" + files::Reason(error.value());
    for (const PlateGroupPlan& g : plan.plate_groups) {
        if (!g.error.empty()) continue;
        const PartLabel label = [&g](std::size_t row) {
            const auto it = g.marks.find(row);
            return it == g.marks.end() ? "第 " + std::to_string(row) + " 项" : it->second;
        };
        for (std::size_t n = 0; n < g.sheets.size(); ++n) {
            const std::string name = SheetDxfName(g, g.sheets[n], n + 1);
            const std::string path = (std::filesystem::path(folder) / name).string();
            if (auto failed = files::WriteAtomically(path, SheetDxf(g, g.sheets[n], label)))
                return "无法写入“" + text::ValidUtf8(path) + "”：" + *failed;
            if (written) written->push_back(name);
        }
    }
    return std::nullopt;
}

}  // namespace tolvara::cutting
