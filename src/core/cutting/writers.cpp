#include "core/cutting/writers.h"

#include "core/cutting/plan_columns.h"

#include "core/takeoff/csv_table.h"
#include "core/text/figures.h"
#include "core/text/utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <tuple>

namespace tolvara::cutting {
namespace {

using Json = nlohmann::ordered_json;

Json Number(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) return static_cast<std::int64_t>(value);
    return value;
}
Json Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Number(std::round(value * scale) / scale + 0.0);
}
Json MmJson(Length length) { return Number(ToMm(length)); }
Json Optional(const std::optional<double>& value, int decimals) {
    return value ? Rounded(*value, decimals) : Json(nullptr);
}
std::string Safe(std::string_view text) { return text::ValidUtf8(text); }

Json StockJson(const std::vector<StockLength>& stock) {
    Json out = Json::array();
    for (const StockLength& s : stock)
        out.push_back(Json{{"length_mm", Number(s.length_mm)},
                           {"on_hand", s.on_hand ? Json(*s.on_hand) : Json(nullptr)},
                           {"price", s.price ? Number(*s.price) : Json(nullptr)}});
    return out;
}

Json PlateSettingsJson(const takeoff::PlateSettings& s) { return Json::parse(takeoff::PlateSettingsToJson(s).dump()); }

Json SettingsJson(const Settings& s) {
    Json out{{"stock", StockJson(s.stock)},
             {"kerf_mm", Number(s.kerf_mm)},
             {"trim_mm", Number(s.trim_mm)},
             {"min_offcut_mm", Number(s.min_offcut_mm)},
             {"time_limit_s", Number(s.time_limit_s)}};
    Json groups = Json::array();
    for (const GroupSettings& g : s.groups) {
        Json offcuts = Json::array();
        for (const Offcut& o : g.offcuts)
            offcuts.push_back(Json{{"length_mm", Number(o.length_mm)}, {"count", o.count}});
        groups.push_back(Json{{"kind", Safe(g.kind)},
                              {"size", Safe(g.size)},
                              {"material", Safe(g.material)},
                              {"stock", StockJson(g.stock)},
                              {"offcuts", std::move(offcuts)}});
    }
    out["groups"] = std::move(groups);
    out["plates"] = PlateSettingsJson(s.plates);
    return out;
}

Json GroupJson(const GroupPlan& g) {
    Json bars = Json::array();
    for (const Bars& b : g.bars) {
        Json cuts = Json::array(), rows = Json::array();
        for (const Length c : b.cuts) cuts.push_back(MmJson(c));
        for (const std::size_t r : b.rows) rows.push_back(r);
        bars.push_back(Json{{"stock_mm", MmJson(b.stock)},
                            {"from_offcuts", b.offcut},
                            {"count", b.count},
                            {"cuts_mm", std::move(cuts)},
                            {"rows", std::move(rows)},
                            {"offcut_mm", MmJson(b.offcut_kept)},
                            {"scrap_mm", MmJson(b.scrap)}});
    }
    const bool cost = g.objective == Objective::kCost;
    const bool planned = g.error.empty();
    Json notes = Json::array();
    for (const std::string& n : g.notes) notes.push_back(Safe(n));
    return Json{
        {"kind", Safe(g.kind)},
        {"size", Safe(g.size)},
        {"material", Safe(g.material)},
        {"unit_weight", Number(g.unit_weight)},
        {"rows", g.rows},
        {"error", planned ? Json(nullptr) : Json(Safe(g.error))},
        {"notes", std::move(notes)},
        {"objective", cost ? "cost" : "length"},
        {"bars", std::move(bars)},
        {"bars_bought", g.bars_bought},
        {"patterns", g.patterns},
        {"stock_length_mm", MmJson(g.stock_length)},
        {"offcuts_used_mm", MmJson(g.offcut_length)},
        {"offcuts_kept_mm", MmJson(g.offcuts_kept)},
        {"cost", Optional(g.cost, 2)},
        {"lower_bound_mm", planned && !cost ? MmJson(static_cast<Length>(std::llround(g.lower_bound))) : Json(nullptr)},
        {"lower_bound_cost", planned && cost ? Rounded(g.lower_bound, 2) : Json(nullptr)},
        {"optimal", g.optimal},
        {"ffd_stock_length_mm", g.ffd_stock_length ? MmJson(*g.ffd_stock_length) : Json(nullptr)},
        {"ffd_bars", g.ffd_bars},
        {"ffd_cost", Optional(g.ffd_cost, 2)},
        {"net_kg", Rounded(g.net_kg, 3)},
        {"purchase_kg", Rounded(g.purchase_kg, 3)},
        {"waste_percent", Rounded(g.waste_percent, 2)}};
}

Json SqM(double tenthsSquared) { return Rounded(tenthsSquared / kAreaPerSquareMetre, 3); }

Json PlateGroupJson(const PlateGroupPlan& g) {
    Json sheets = Json::array();
    for (const SheetLayout& s : g.sheets) {
        Json parts = Json::array();
        for (const Placement& p : s.parts)
            parts.push_back(Json{{"row", p.row},
                                 {"x_mm", MmJson(p.x)},
                                 {"y_mm", MmJson(p.y)},
                                 {"length_mm", MmJson(Along(g, p))},
                                 {"width_mm", MmJson(Across(g, p))},
                                 {"rotated", p.turned}});
        Json remnant = nullptr;
        if (s.remnant)
            remnant = Json{{"x_mm", MmJson(s.remnant->x)},
                           {"y_mm", MmJson(s.remnant->y)},
                           {"width_mm", MmJson(s.remnant->width)},
                           {"length_mm", MmJson(s.remnant->length)}};
        sheets.push_back(Json{{"width_mm", MmJson(s.width)},
                              {"length_mm", MmJson(s.length)},
                              {"count", s.count},
                              {"from_offcuts", s.offcut},
                              {"whole", WholeSheet(g, s)},
                              {"price", Optional(s.price, 2)},
                              {"parts", std::move(parts)},
                              {"remnant", std::move(remnant)}});
    }
    const bool cost = g.objective == Objective::kCost;
    const bool planned = g.error.empty();
    Json notes = Json::array();
    for (const std::string& n : g.notes) notes.push_back(Safe(n));
    return Json{{"kind", Safe(g.kind)},
                {"thickness_mm", Number(g.thickness_mm)},
                {"material", Safe(g.material)},
                {"unit_weight", Rounded(g.unit_weight, 6)},
                {"rows", g.rows},
                {"error", planned ? Json(nullptr) : Json(Safe(g.error))},
                {"notes", std::move(notes)},
                {"mode", g.mode == takeoff::PlateMode::kShear ? "shear" : "cnc"},
                {"kerf_mm", MmJson(g.kerf)},
                {"margin_mm", MmJson(g.margin)},
                {"objective", cost ? "cost" : "area"},
                {"sheets", std::move(sheets)},
                {"sheets_bought", g.sheets_bought},
                {"sheet_area_m2", SqM(g.area_bought)},
                {"offcut_area_m2", SqM(g.offcut_area)},
                {"cost", Optional(g.cost, 2)},
                {"lower_bound_m2", planned && !cost ? SqM(g.lower_bound) : Json(nullptr)},
                {"lower_bound_cost", planned && cost ? Rounded(g.lower_bound, 2) : Json(nullptr)},
                {"optimal", g.optimal},
                {"baseline_sheet_area_m2", g.baseline_area ? SqM(*g.baseline_area) : Json(nullptr)},
                {"baseline_cost", Optional(g.baseline_cost, 2)},
                {"net_kg", Rounded(g.net_kg, 3)},
                {"purchase_kg", Rounded(g.purchase_kg, 3)},
                {"waste_percent", Rounded(g.waste_percent, 2)}};
}

}  // namespace

std::string PlanJson(const Plan& plan) {
    Json groups = Json::array();
    for (const GroupPlan& g : plan.groups) groups.push_back(GroupJson(g));
    Json plateGroups = Json::array();
    for (const PlateGroupPlan& g : plan.plate_groups) plateGroups.push_back(PlateGroupJson(g));
    Json notCut = Json::array();
    for (const NotCut& n : NotPlanned(plan))
        notCut.push_back(
            Json{{"row", n.row}, {"kind", Safe(n.kind)}, {"size", Safe(n.size)}, {"reason", Safe(n.reason)}});
    Json failures = Json::array();
    for (const std::string& f : plan.failures) failures.push_back(Safe(f));
    const Json doc{{"format", kPlanFormat},
                   {"version", kPlanVersion},
                   {"settings", SettingsJson(plan.settings)},
                   {"groups", std::move(groups)},
                   {"plate_groups", std::move(plateGroups)},
                   {"not_cut", std::move(notCut)},
                   {"failures", std::move(failures)},
                   {"totals", Json{{"bars", plan.totals.bars},
                                   {"sheets", plan.totals.sheets},
                                   {"net_kg", Rounded(plan.totals.net_kg, 3)},
                                   {"purchase_kg", Rounded(plan.totals.purchase_kg, 3)},
                                   {"waste_percent", Rounded(plan.totals.waste_percent, 2)},
                                   {"cost", Optional(plan.totals.cost, 2)}}},
                   {"complete", !plan.cancelled && !plan.time_up},
                   {"cancelled", plan.cancelled}};
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// ---- text ------------------------------------------------------------------------
namespace {

std::string Mm(Length length) { return text::FormatCount(ToMm(length)) + " mm"; }

}  // namespace

std::string RowsText(const std::vector<std::size_t>& rows) {
    std::string out = "第 ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 8 && rows.size() > 10) return out + " 等 " + std::to_string(rows.size()) + " 项";
        out += (i ? "、" : "") + std::to_string(rows[i]);
    }
    return out + " 项";
}

std::string GroupHeading(const GroupPlan& g) {
    return Safe(g.kind) + " " + Safe(g.size) + " " + Safe(g.material) + "（" + RowsText(g.rows) + "）";
}

namespace {

std::string Weights(double net, double purchase, double waste, const std::optional<double>& cost) {
    std::string out = "净重 " + text::FormatKg(net) + " kg，采购 " + text::FormatKg(purchase) + " kg，损耗 " +
                      text::FormatCount(std::round(waste * 100) / 100) + "%";
    if (cost) out += "，金额 ¥ " + text::FormatYuan(*cost);
    return out;
}

}  // namespace

std::string GroupFiguresText(const GroupPlan& g) { return Weights(g.net_kg, g.purchase_kg, g.waste_percent, g.cost); }

std::string TotalsText(const Plan& plan) {
    const PlanTotals& t = plan.totals;
    std::string bought = "买入 " + std::to_string(t.bars) + " 根";
    if (t.sheets > 0 || !plan.plate_groups.empty()) bought += "、板材 " + std::to_string(t.sheets) + " 张";
    return bought + "，" + Weights(t.net_kg, t.purchase_kg, t.waste_percent, t.cost);
}

std::string PlateGroupHeading(const PlateGroupPlan& g) {
    return Safe(g.kind) + " " + ThicknessText(g.thickness_mm) + " " + Safe(g.material) + "（" + RowsText(g.rows) + "）";
}

double Utilisation(const PlateGroupPlan& g, const SheetLayout& sheet) {
    double parts = 0;
    for (const Placement& p : sheet.parts)
        parts += static_cast<double>(g.parts[p.part].length) * static_cast<double>(g.parts[p.part].width);
    const double area = static_cast<double>(sheet.length) * static_cast<double>(sheet.width);
    return area > 0 ? parts / area * 100 : 0;
}

std::string PlateFiguresText(const PlateGroupPlan& g) {
    double parts = 0;
    for (const SheetLayout& s : g.sheets)
        for (const Placement& p : s.parts)
            parts += static_cast<double>(g.parts[p.part].length) * static_cast<double>(g.parts[p.part].width) *
                     static_cast<double>(s.count);
    const double area = g.area_bought + g.offcut_area;
    const double used = area > 0 ? parts / area * 100 : 0;
    return Weights(g.net_kg, g.purchase_kg, g.waste_percent, g.cost) + "，利用率 " +
           text::FormatCount(std::round(used * 100) / 100) + "%";
}

std::string PlateGapText(const PlateGroupPlan& g) {
    if (g.optimal) return "最优（下界 " + PlateObjectiveText(g.objective, g.lower_bound) + "）";
    const double gap = std::max(0.0, ObjectiveValue(g) - g.lower_bound);
    return "距最优至多 " + PlateObjectiveText(g.objective, gap) + "（下界 " +
           PlateObjectiveText(g.objective, g.lower_bound) + "）";
}

std::string SheetLabel(const SheetLayout& s) {
    return std::string(s.offcut ? "余料板 " : "") + SizeText(s.width, s.length) + " mm × " + std::to_string(s.count) +
           " 张";
}

// "400 × 300 ×4（第 4 项）+ 300 × 200 转（GL1）": equal parts of one row written once;
// "整张，不切（GL1）" where the part is the sheet.
std::string SheetPartsText(const PlateGroupPlan& g, const SheetLayout& s) {
    if (WholeSheet(g, s)) return "整张，不切（" + PieceText(g.marks, s.parts.front().row) + "）";
    std::map<std::tuple<std::size_t, std::size_t, bool>, std::int64_t> counts;  // (row, part, turned)
    std::vector<std::tuple<std::size_t, std::size_t, bool>> order;
    for (const Placement& p : s.parts) {
        const auto key = std::make_tuple(p.row, p.part, p.turned);
        if (counts[key]++ == 0) order.push_back(key);
    }
    std::string out;
    for (const auto& key : order) {
        const auto& [row, part, turned] = key;
        if (!out.empty()) out += " + ";
        out += SizeText(g.parts[part].width, g.parts[part].length);
        if (turned) out += " 转";
        if (counts[key] > 1) out += " ×" + std::to_string(counts[key]);
        out += "（" + PieceText(g.marks, row) + "）";
    }
    return out;
}

std::string NotPlannedText(const NotCut& n) {
    std::string out = "第 " + std::to_string(n.row) + " 项";
    if (!n.kind.empty() || !n.size.empty()) out += " " + Safe(n.kind) + " " + Safe(n.size);
    return out + "（" + Safe(n.reason) + "）";
}

std::string PieceText(const Marks& marks, std::size_t row) {
    const auto it = marks.find(row);
    return it == marks.end() ? "第 " + std::to_string(row) + " 项" : Safe(it->second);
}

// "5800 ×2（GL1）+ 3000（第 7 项）": equal cuts for the same row written once.
std::string CutsText(const GroupPlan& g, const Bars& b) {
    std::string out;
    for (std::size_t k = 0; k < b.cuts.size();) {
        std::size_t n = 1;
        while (k + n < b.cuts.size() && b.cuts[k + n] == b.cuts[k] && b.rows[k + n] == b.rows[k]) ++n;
        if (!out.empty()) out += " + ";
        out += text::FormatCount(ToMm(b.cuts[k]));
        if (n > 1) out += " ×" + std::to_string(n);
        out += "（" + PieceText(g.marks, b.rows[k]) + "）";
        k += n;
    }
    return out;
}

std::string GapText(const GroupPlan& g) {
    if (g.optimal) return "最优（下界 " + ObjectiveText(g.objective, g.lower_bound) + "）";
    const double gap = std::max(0.0, ObjectiveValue(g) - g.lower_bound);
    return "距最优至多 " + ObjectiveText(g.objective, gap) + "（下界 " + ObjectiveText(g.objective, g.lower_bound) +
           "）";
}

std::string PlanText(const Plan& plan) {
    std::string out = "下料方案\n";
    const Settings& s = plan.settings;
    out += "锯缝 " + text::FormatCount(s.kerf_mm) + " mm，两端切头各 " + text::FormatCount(s.trim_mm) +
           " mm，最短余料 " + text::FormatCount(s.min_offcut_mm) + " mm\n";
    for (const GroupPlan& g : plan.groups) {
        out += "\n" + GroupHeading(g) + "，单重 " + text::FormatCount(g.unit_weight) + " kg/m\n";
        for (const std::string& n : g.notes) out += "  注：" + Safe(n) + "\n";
        if (!g.error.empty()) {
            out += "  不下料：" + Safe(g.error) + "\n";
            continue;
        }
        for (const PurchaseRow& r : PurchaseRows(g)) {
            out += "  买入 " + Mm(r.stock) + " × " + std::to_string(r.bars) + " 根，" + text::FormatKg(r.kg) + " kg";
            if (r.amount) out += "，¥ " + text::FormatYuan(*r.amount);
            out += "\n";
        }
        for (const Bars& b : g.bars) {
            out += "  " + std::string(b.offcut ? "余料 " : "") + Mm(b.stock) + " × " + std::to_string(b.count) +
                   " 根：" + (b.Whole() ? "整根，不切（" + PieceText(g.marks, b.rows[0]) + "）" : CutsText(g, b));
            if (b.offcut_kept > 0) out += "，余料 " + Mm(b.offcut_kept);
            if (b.scrap > 0) out += "，废料 " + Mm(b.scrap);
            out += "\n";
        }
        out += "  " + GroupFiguresText(g) + "\n  " + GapText(g);
        if (g.ffd_stock_length)
            out += "；首次适应递减 " + (g.objective == Objective::kCost && g.ffd_cost
                                            ? ObjectiveText(g.objective, *g.ffd_cost)
                                            : Mm(*g.ffd_stock_length));
        out += "\n";
    }
    for (const PlateGroupPlan& g : plan.plate_groups) {
        out += "\n" + PlateGroupHeading(g) + "，" + text::FormatCount(g.unit_weight) + " kg/m²\n";
        for (const std::string& n : g.notes) out += "  注：" + Safe(n) + "\n";
        if (!g.error.empty()) {
            out += "  不套料：" + Safe(g.error) + "\n";
            continue;
        }
        for (const PurchaseRow& r : PurchaseRows(g)) {
            out += "  买入 " + SizeText(r.width, r.stock) + " mm × " + std::to_string(r.bars) + " 张，" +
                   text::FormatKg(r.kg) + " kg";
            if (r.amount) out += "，¥ " + text::FormatYuan(*r.amount);
            out += "\n";
        }
        for (const SheetLayout& s : g.sheets) {
            out += "  " + SheetLabel(s) + "：" + SheetPartsText(g, s);
            if (s.remnant) out += "，余料 " + SizeText(s.remnant->width, s.remnant->length) + " mm";
            out += "\n";
        }
        out += "  " + PlateFiguresText(g) + "\n  " + PlateGapText(g) + "\n";
    }
    if (const std::vector<NotCut> left = NotPlanned(plan); !left.empty()) {
        out += "\n未下料\n";
        for (const NotCut& n : left) out += "  " + NotPlannedText(n) + "\n";
    }
    out += "\n合计：" + TotalsText(plan) + "\n";
    if (plan.cancelled)
        out += "已取消：以上是取消前找到的最好方案\n";
    else if (plan.time_up)
        out += "计算时间已到：以上是找到的最好方案\n";
    return out;
}

// ---- CSV -------------------------------------------------------------------------

namespace {

void AppendPurchase(std::string& out, const Plan& plan) {
    const auto title = [&](std::string_view name) { takeoff::AppendCsvLine(out, std::array{std::string(name)}); };
    const std::vector<PurchaseRow> purchases = PurchaseRows(plan);
    title("采购单");
    takeoff::AppendCsvTable(
        out, kPurchaseColumns, purchases.size(), [&](std::size_t r) { return purchases[r]; }, true);
    const std::vector<GradePurchase> grades = PurchaseGrades(purchases);
    if (!grades.empty()) {
        out += "\r\n";
        title("按材质小计");
        takeoff::AppendCsvTable(
            out, kPurchaseGradeColumns, grades.size(), [&](std::size_t r) { return grades[r]; }, true);
    }
}

}  // namespace

std::string PurchaseCsv(const Plan& plan) {
    std::string out = "\xEF\xBB\xBF";
    AppendPurchase(out, plan);
    return out;
}

std::string PlanCsv(const Plan& plan) {
    std::string out = "\xEF\xBB\xBF";
    const auto title = [&](std::string_view name) { takeoff::AppendCsvLine(out, std::array{std::string(name)}); };
    std::vector<CutRow> cuts;
    for (const GroupPlan& g : plan.groups)
        for (const Bars& b : g.bars) cuts.push_back(CutRowOf(g, b));
    title("下料单");
    takeoff::AppendCsvTable(
        out, kCutColumns, cuts.size(), [&](std::size_t r) { return cuts[r]; }, true);
    if (!plan.plate_groups.empty()) {
        std::vector<SheetRow> sheets;
        for (const PlateGroupPlan& g : plan.plate_groups)
            for (const SheetLayout& s : g.sheets) sheets.push_back(SheetRowOf(g, s));
        out += "\r\n";
        title("板材排版");
        takeoff::AppendCsvTable(
            out, kSheetColumns, sheets.size(), [&](std::size_t r) { return sheets[r]; }, true);
    }
    out += "\r\n";
    AppendPurchase(out, plan);
    if (const std::vector<NotCut> left = NotPlanned(plan); !left.empty()) {
        out += "\r\n";
        title("未下料");
        takeoff::AppendCsvTable(
            out, kNotCutColumns, left.size(), [&](std::size_t r) { return left[r]; }, false);
    }
    return out;
}

SheetRow SheetRowOf(const PlateGroupPlan& group, const SheetLayout& sheet) {
    SheetRow row{group,
                 sheet,
                 MmText(sheet.width) + "×" + MmText(sheet.length),
                 SheetPartsText(group, sheet),
                 {},
                 std::round(Utilisation(group, sheet) * 100) / 100};
    if (sheet.remnant) row.remnant = MmText(sheet.remnant->width) + "×" + MmText(sheet.remnant->length);
    return row;
}

CutRow CutRowOf(const GroupPlan& group, const Bars& bars) {
    CutRow row{group, bars, {}, {}};
    for (std::size_t k = 0; k < bars.cuts.size(); ++k) {
        if (k > 0) {
            row.cuts += '+';
            row.rows += ' ';
        }
        row.cuts += text::PlainCount(ToMm(bars.cuts[k]));
        row.rows += RowLabel(group.marks, bars.rows[k]);
    }
    return row;
}

}  // namespace tolvara::cutting
