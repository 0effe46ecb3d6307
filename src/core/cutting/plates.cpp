#include "core/cutting/plates.h"

#include "core/checkered_plate.h"
#include "core/number.h"
#include "core/takeoff/section_rows.h"
#include "core/text/figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <variant>

namespace tolvara::cutting {

bool IsPlateRow(const takeoff::Item& item) {
    if (item.section) {
        const sections::Family f = item.section->family;
        return f == sections::Family::Plate || f == sections::Family::CheckeredPlate;
    }
    return IsPlateKind(item.kind);
}

bool IsWeldedHRow(const takeoff::Item& item) {
    if (item.section) return item.section->family == sections::Family::WeldedH;
    return item.kind == "焊接H型钢";
}

std::string SizeText(Length a, Length b) { return text::FormatCount(ToMm(a)) + " × " + text::FormatCount(ToMm(b)); }

Lying LieOn(const PlateGroup& g, Length sheetLength, Length sheetWidth, bool offcut, Length along, Length across) {
    // An offcut plate's edges are cut, not rolled: its margin stays. A sheet its margins
    // leave no room on holds nothing, as the layouts see it.
    const Length usableLength = sheetLength - 2 * g.margin, usableWidth = sheetWidth - 2 * g.margin;
    if (offcut || across != sheetWidth || usableWidth <= 0) return {along, across, Edges::kInside};
    if (along != sheetLength || usableLength <= 0) return {along, usableWidth, Edges::kFullWidth};
    return {usableLength, usableWidth, Edges::kWhole};
}

bool Fits(const PlateGroup& g, const SheetStock& s, const Lying& lying) {
    return lying.along <= UsableLength(g, s) && lying.across <= UsableWidth(g, s);
}

bool Fits(const PlateGroup& g, const SheetStock& s, const PlatePart& p) {
    return Fits(g, s, LieOn(g, s, p, false)) || (p.turn && Fits(g, s, LieOn(g, s, p, true)));
}

namespace {

constexpr std::string_view kPlate = "钢板";
constexpr std::string_view kCheckered = "花纹钢板";

// One plate of a row, before it is grouped: its group's key and its size.
struct Cut {
    std::string kind;
    double thickness = 0;
    Length length = 0, width = 0;
    std::int64_t count = 0;
    bool turn = true;
    double kgPerSquareMetre = 0;  // of the material
};

std::string Mm(double value) { return text::PlainCount(value) + " mm"; }

// A plate's length: the third number of its size where it has one, as quick entry
// reads it (a second length there would be a guess, and the size is what the drawing
// says), else its 长度.
double PartLength(const takeoff::Item& item) { return takeoff::LengthOfText(item.size).value_or(item.length_mm); }

// The plates a row is cut into, or why it cannot be nested.
std::variant<std::vector<Cut>, std::string> CutsOf(const takeoff::Item& item, double density, bool rotate) {
    if (!std::isfinite(item.pieces) || item.pieces <= 0 || item.pieces != std::trunc(item.pieces) ||
        takeoff::MemberPieces(item) > kMaxPieces)
        return "件数 " + text::PlainCount(item.pieces) + " 不是整数";
    const double mm = PartLength(item);
    if (!std::isfinite(mm) || mm <= 0 || mm > kMaxLength) return "长度 " + text::PlainCount(mm) + " mm 无效";
    const bool turn = rotate && item.note.find(takeoff::kNoTurn) == std::string::npos;
    const auto pieces = static_cast<std::int64_t>(takeoff::MemberPieces(item));
    const double scale = density / kSteelDensity;
    // A row that does not know its section yet (one made in code, not read from a
    // file) is read by its text, as a file's rows are.
    const std::optional<sections::SectionId> section =
        item.section ? item.section : takeoff::IdentityOfText(item.kind, item.size, item.unit_weight);
    if (!section) return "规格“" + item.size + "”读不出板厚和板宽，无法套料（请写作 -厚*宽，如 -10*200）";
    const auto& d = section->dims;
    const Length length = GridUp(mm);
    switch (section->family) {
    case sections::Family::Plate:
        return std::vector<Cut>{{std::string(kPlate), d[0], length, GridUp(d[1]), pieces, turn, d[0] * 7.85 * scale}};
    case sections::Family::CheckeredPlate: {
        // The table's kg/m² of the pattern and thickness, as the row was weighed.
        const double perMetre = item.unit_weight > 0 ? item.unit_weight : 0;
        const double perSquareMetre = perMetre / (d[1] / 1000) * scale;
        return std::vector<Cut>{{std::string(kCheckered), d[0], length, GridUp(d[1]), pieces, turn, perSquareMetre}};
    }
    case sections::Family::WeldedH: {
        // h, b, tw, tf: two flanges b × tf and a web (h − 2tf) × tw a piece.
        const double h = d[0], b = d[1], tw = d[2], tf = d[3];
        return std::vector<Cut>{{std::string(kPlate), tf, length, GridUp(b), 2 * pieces, turn, tf * 7.85 * scale},
                                {std::string(kPlate), tw, length, GridUp(h - 2 * tf), pieces, turn, tw * 7.85 * scale}};
    }
    default: return "不是板材";
    }
}

using Key = std::tuple<std::string, double, std::string>;  // kind, thickness, material

const takeoff::PlateGroupCutting* OwnSettings(const takeoff::PlateSettings& s, const Key& key) {
    for (const takeoff::PlateGroupCutting& g : s.groups)
        if (g.kind == std::get<0>(key) && g.thickness_mm == std::get<1>(key) && g.material == std::get<2>(key))
            return &g;
    return nullptr;
}

std::vector<SheetStock> OnGrid(const std::vector<SheetStock>& in, bool offcuts) {
    std::vector<SheetStock> out;
    for (SheetStock s : in) {
        if (s.length <= 0 || s.width <= 0) continue;
        const auto same = std::find_if(out.begin(), out.end(),
                                       [&](const SheetStock& o) { return o.length == s.length && o.width == s.width; });
        if (same != out.end()) {
            if (offcuts) *same->on_hand += *s.on_hand;
            continue;
        }
        out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SheetStock& a, const SheetStock& b) { return a.length * a.width > b.length * b.width; });
    return out;
}

void BuildStock(PlateGroup& g, const Key& key, const takeoff::PlateSettings& settings) {
    const takeoff::PlateGroupCutting* own = OwnSettings(settings, key);
    std::vector<takeoff::SheetSize> chosen = own && !own->sheets.empty() ? own->sheets : settings.sheets;
    if (chosen.empty()) chosen = takeoff::DefaultSheets(g.thickness_mm, g.kind == kCheckered);
    bool anyGiven = false, allPriced = true;
    std::vector<SheetStock> sheets;
    for (const takeoff::SheetSize& s : chosen) {
        SheetStock sheet;
        sheet.length = GridDown(std::max(s.length_mm, s.width_mm));
        sheet.width = GridDown(std::min(s.length_mm, s.width_mm));
        sheet.on_hand = s.on_hand;
        if (s.price) {
            sheet.price = *s.price;
            sheet.price_given = true;
            anyGiven = true;
        } else if (g.price_per_tonne > 0) {
            sheet.price =
                ToMm(sheet.length) / 1000 * ToMm(sheet.width) / 1000 * g.unit_weight * g.price_per_tonne / 1000;
        } else {
            allPriced = false;
        }
        sheets.push_back(sheet);
    }
    g.sheets = OnGrid(sheets, false);
    g.objective = anyGiven && allPriced ? Objective::kCost : Objective::kLength;
    if (anyGiven && !allPriced) g.notes.push_back("部分板材没有单价，按买入面积最少套料");
    if (own) {
        std::vector<SheetStock> offcuts;
        for (const takeoff::PlateOffcut& o : own->offcuts)
            offcuts.push_back({GridDown(std::max(o.length_mm, o.width_mm)), GridDown(std::min(o.length_mm, o.width_mm)),
                               o.count, std::nullopt, true});
        g.offcuts = OnGrid(offcuts, true);
    }
}

// A part no sheet holds, in either way where it may turn, makes the group impossible.
void CheckParts(PlateGroup& g) {
    for (const PlatePart& p : g.parts) {
        bool held = false;
        for (const std::vector<SheetStock>* list : {&g.sheets, &g.offcuts})
            for (const SheetStock& s : *list) held = held || Fits(g, s, p);
        if (held) continue;
        Length longest = 0, widest = 0;
        for (const SheetStock& s : g.sheets) {
            longest = std::max(longest, UsableLength(g, s));
            widest = std::max(widest, UsableWidth(g, s));
        }
        g.error = "第 " + std::to_string(p.rows.front().row) + " 项的板件 " + SizeText(p.width, p.length) +
                  " mm 大于所有板材（留边后最大可用 " + SizeText(widest, longest) + " mm" +
                  (p.turn ? "" : "，不可旋转") + "）";
        return;
    }
}

}  // namespace

PlateProblem PlatesFromList(const takeoff::List& list, const Settings& settings) {
    PlateProblem out;
    const takeoff::PlateSettings& ps = settings.plates;
    struct Collected {
        std::map<std::tuple<Length, Length, bool>, PlatePart> parts;
        std::vector<std::size_t> rows;
        double unitWeight = 0, pricePerTonne = 0, netKg = 0;
        std::vector<std::string> notes;
        Marks marks;
    };
    std::map<Key, Collected> groups;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const takeoff::Item& item = list.items[i];
        if (!IsPlateRow(item) && !IsWeldedHRow(item)) continue;
        const std::size_t row = i + 1;
        const auto cuts = CutsOf(item, takeoff::DensityOf(list, item.material), ps.rotate);
        if (const auto* why = std::get_if<std::string>(&cuts)) {
            out.not_cut.push_back({row, *why, item.kind, item.size});
            continue;
        }
        for (const Cut& c : std::get<std::vector<Cut>>(cuts)) {
            Collected& g = groups[Key{c.kind, c.thickness, item.material}];
            if (g.rows.empty() || g.rows.back() != row) g.rows.push_back(row);
            if (!item.mark.empty()) g.marks[row] = item.mark;
            g.unitWeight = std::max(g.unitWeight, c.kgPerSquareMetre);
            g.pricePerTonne = std::max(g.pricePerTonne, item.price);
            g.netKg += ToMm(c.length) / 1000 * ToMm(c.width) / 1000 * c.kgPerSquareMetre * static_cast<double>(c.count);
            PlatePart& part = g.parts[{c.length, c.width, c.turn}];
            part.length = c.length;
            part.width = c.width;
            part.turn = c.turn;
            part.count += c.count;
            part.rows.push_back({row, c.count});
            const double mm = PartLength(item);
            // Only a plate's size gives a length: one part a row.
            if (mm != item.length_mm)
                g.notes.push_back("第 " + std::to_string(row) + " 项规格写明长 " + Mm(mm) + "，按此套料（长度为 " +
                                  Mm(item.length_mm) + "）");
            if (!OnGrid(mm))
                g.notes.push_back("第 " + std::to_string(row) + " 项长度 " + Mm(mm) + " 不是 0.1 mm 的整数倍，按 " +
                                  MmText(c.length) + " mm 套料");
        }
    }
    for (auto& [key, c] : groups) {
        PlateGroup g;
        std::tie(g.kind, g.thickness_mm, g.material) = key;
        g.unit_weight = c.unitWeight;
        g.price_per_tonne = c.pricePerTonne;
        g.net_kg = c.netKg;
        g.rows = std::move(c.rows);
        std::sort(g.rows.begin(), g.rows.end());
        g.notes = std::move(c.notes);
        g.marks = std::move(c.marks);
        for (auto& [size, part] : c.parts) g.parts.push_back(std::move(part));
        std::stable_sort(g.parts.begin(), g.parts.end(), [](const PlatePart& a, const PlatePart& b) {
            return a.length * a.width > b.length * b.width;
        });
        g.kerf = GridUp(ps.kerf_mm);
        g.margin = GridUp(ps.margin_mm);
        g.mode = ps.mode;
        BuildStock(g, key, ps);
        std::int64_t total = 0;
        for (const PlatePart& p : g.parts) total += p.count;
        if (total > kMaxGroupPieces)
            g.error = "共 " + std::to_string(total) + " 件，超过一组最多 " + std::to_string(kMaxGroupPieces) + " 件";
        else
            CheckParts(g);
        out.groups.push_back(std::move(g));
    }
    return out;
}

}  // namespace tolvara::cutting
