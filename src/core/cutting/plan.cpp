#include "core/cutting/plan.h"

#include "core/text/figures.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tolvara::cutting {

Length Leftover(const Group& group, Length stock, const std::vector<Length>& cuts) {
    if (cuts.size() == 1 && cuts[0] == stock) return 0;  // the bar is the piece
    Length tail = stock - 2 * group.trim;
    for (const Length c : cuts) tail -= c;
    if (!cuts.empty()) tail -= static_cast<Length>(cuts.size() - 1) * group.kerf;
    return std::max<Length>(0, tail - group.kerf);
}

double ObjectiveValue(const GroupPlan& plan) {
    if (plan.objective == Objective::kCost) return plan.cost.value_or(0);
    return static_cast<double>(plan.stock_length);
}

std::string ObjectiveText(Objective objective, double value) {
    if (objective == Objective::kCost) return "¥ " + text::FormatYuan(value);
    return text::FormatCount(std::round(value) / kUnitsPerMm) + " mm";
}

void Summarize(const Group& group, GroupPlan& plan) {
    plan.kind = group.kind;
    plan.size = group.size;
    plan.material = group.material;
    plan.unit_weight = group.unit_weight;
    plan.rows = group.rows;
    plan.notes = group.notes;
    plan.marks = group.marks;
    plan.kerf = group.kerf;
    plan.trim = group.trim;
    plan.objective = group.objective;
    plan.stock_length = plan.offcut_length = plan.offcuts_kept = 0;
    plan.bars_bought = 0;
    double cost = 0;
    bool priced = true;
    std::set<std::pair<Length, std::vector<Length>>> patterns;
    for (const Bars& b : plan.bars) {
        patterns.insert({b.stock, b.cuts});
        plan.offcuts_kept += b.offcut_kept * b.count;
        if (b.offcut) {
            plan.offcut_length += b.stock * b.count;
            continue;
        }
        plan.stock_length += b.stock * b.count;
        plan.bars_bought += b.count;
        if (b.price)
            cost += *b.price * static_cast<double>(b.count);
        else
            priced = false;
    }
    plan.patterns = static_cast<std::int64_t>(patterns.size());
    plan.cost = priced && plan.error.empty() ? std::optional<double>(cost) : std::nullopt;
    if (!plan.error.empty()) {
        plan.optimal = false;
        plan.net_kg = plan.purchase_kg = plan.used_kg = plan.waste_percent = 0;
        return;
    }
    const double value = ObjectiveValue(plan);
    const double tolerance = plan.objective == Objective::kLength ? 0.5 : 1e-9 * std::max(1.0, std::fabs(value));
    plan.optimal = value <= plan.lower_bound + tolerance;
    plan.net_kg = group.net_kg;
    plan.purchase_kg = ToMm(plan.stock_length) / 1000 * group.unit_weight;
    plan.used_kg = ToMm(plan.stock_length + plan.offcut_length) / 1000 * group.unit_weight;
    plan.waste_percent = plan.used_kg > 0 ? std::max(0.0, (plan.used_kg - plan.net_kg) / plan.used_kg * 100) : 0;
}

std::vector<PurchaseRow> PurchaseRows(const GroupPlan& g) {
    std::vector<PurchaseRow> rows;
    for (const Bars& b : g.bars) {
        if (b.offcut) continue;
        auto it = std::find_if(rows.begin(), rows.end(), [&](const PurchaseRow& r) { return r.stock == b.stock; });
        if (it == rows.end()) {
            rows.push_back({g.kind,
                            g.size,
                            g.material,
                            b.stock,
                            0,
                            0,
                            0,
                            b.price ? std::optional<double>(0) : std::nullopt,
                            {},
                            b.price_given ? b.price : std::nullopt});
            it = rows.end() - 1;
        }
        it->bars += b.count;
        if (it->amount && b.price)
            *it->amount += *b.price * static_cast<double>(b.count);
        else
            it->amount = std::nullopt;
    }
    std::sort(rows.begin(), rows.end(), [](const PurchaseRow& a, const PurchaseRow& b) { return a.stock > b.stock; });
    for (PurchaseRow& r : rows) {
        r.kg = ToMm(r.stock * r.bars) / 1000 * g.unit_weight;
        r.stock_text = MmText(r.stock);
    }
    return rows;
}

std::string ThicknessText(double thickness_mm) { return "-" + text::PlainCount(thickness_mm); }

std::vector<PurchaseRow> PurchaseRows(const PlateGroupPlan& g) {
    std::vector<PurchaseRow> rows;
    for (const SheetLayout& s : g.sheets) {
        if (s.offcut) continue;
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const PurchaseRow& r) { return r.stock == s.length && r.width == s.width; });
        if (it == rows.end()) {
            rows.push_back({g.kind,
                            ThicknessText(g.thickness_mm),
                            g.material,
                            s.length,
                            s.width,
                            0,
                            0,
                            s.price ? std::optional<double>(0) : std::nullopt,
                            {},
                            s.price_given ? s.price : std::nullopt});
            it = rows.end() - 1;
        }
        it->bars += s.count;
        if (it->amount && s.price)
            *it->amount += *s.price * static_cast<double>(s.count);
        else
            it->amount = std::nullopt;
    }
    std::sort(rows.begin(), rows.end(),
              [](const PurchaseRow& a, const PurchaseRow& b) { return a.stock * a.width > b.stock * b.width; });
    for (PurchaseRow& r : rows) {
        r.kg = static_cast<double>(r.stock) * static_cast<double>(r.width) * static_cast<double>(r.bars) /
               kAreaPerSquareMetre * g.unit_weight;
        r.stock_text = MmText(r.width) + " × " + MmText(r.stock);
    }
    return rows;
}

std::vector<GradePurchase> PurchaseGrades(const std::vector<PurchaseRow>& rows) {
    std::vector<GradePurchase> grades;
    for (const PurchaseRow& r : rows) {
        auto it = std::find_if(grades.begin(), grades.end(),
                               [&](const GradePurchase& g) { return g.material == r.material; });
        if (it == grades.end())
            it = grades.insert(grades.end(), GradePurchase{r.material, 0, std::optional<double>(0)});
        it->kg += r.kg;
        if (it->amount && r.amount)
            *it->amount += *r.amount;
        else
            it->amount = std::nullopt;
    }
    return grades;
}

std::vector<PurchaseLine> PurchaseLines(const Plan& plan) {
    const std::vector<PurchaseRow> rows = PurchaseRows(plan);
    std::vector<PurchaseLine> lines;
    PurchaseRow total{"合计", {}, {}, 0, 0, 0, 0, std::optional<double>(0), {}, std::nullopt};
    for (const GradePurchase& g : PurchaseGrades(rows)) {
        for (const PurchaseRow& r : rows)
            if (r.material == g.material) lines.push_back({PurchaseLine::Kind::kItem, r});
        lines.push_back(
            {PurchaseLine::Kind::kSubtotal, {"小计", {}, g.material, 0, 0, 0, g.kg, g.amount, {}, std::nullopt}});
        total.kg += g.kg;
        total.amount = total.amount && g.amount ? std::optional<double>(*total.amount + *g.amount) : std::nullopt;
    }
    if (!rows.empty()) lines.push_back({PurchaseLine::Kind::kTotal, total});
    return lines;
}

std::vector<PurchaseRow> PurchaseRows(const Plan& plan) {
    std::vector<PurchaseRow> rows;
    for (const GroupPlan& g : plan.groups) {
        std::vector<PurchaseRow> own = PurchaseRows(g);
        rows.insert(rows.end(), own.begin(), own.end());
    }
    for (const PlateGroupPlan& g : plan.plate_groups) {
        std::vector<PurchaseRow> own = PurchaseRows(g);
        rows.insert(rows.end(), own.begin(), own.end());
    }
    return rows;
}

std::vector<NotCut> NotPlanned(const Plan& plan) {
    std::vector<NotCut> out = plan.not_cut;
    for (const GroupPlan& g : plan.groups) {
        if (g.error.empty()) continue;
        for (const std::size_t row : g.rows) out.push_back({row, "本组不下料：" + g.error, g.kind, g.size});
    }
    for (const PlateGroupPlan& g : plan.plate_groups) {
        if (g.error.empty()) continue;
        for (const std::size_t row : g.rows)
            out.push_back({row, "本组不套料：" + g.error, g.kind, ThicknessText(g.thickness_mm)});
    }
    std::stable_sort(out.begin(), out.end(), [](const NotCut& a, const NotCut& b) { return a.row < b.row; });
    return out;
}

void SummarizeTotals(Plan& plan) {
    PlanTotals t;
    double used = 0, cost = 0;
    bool priced = true;
    for (const GroupPlan& g : plan.groups) {
        if (!g.error.empty()) continue;
        t.bars += g.bars_bought;
        t.net_kg += g.net_kg;
        t.purchase_kg += g.purchase_kg;
        used += g.used_kg;
        if (g.cost)
            cost += *g.cost;
        else
            priced = false;
    }
    for (const PlateGroupPlan& g : plan.plate_groups) {
        if (!g.error.empty()) continue;
        t.sheets += g.sheets_bought;
        t.net_kg += g.net_kg;
        t.purchase_kg += g.purchase_kg;
        used += (g.area_bought + g.offcut_area) / kAreaPerSquareMetre * g.unit_weight;
        if (g.cost)
            cost += *g.cost;
        else
            priced = false;
    }
    t.waste_percent = used > 0 ? std::max(0.0, (used - t.net_kg) / used * 100) : 0;
    t.cost = priced ? std::optional<double>(cost) : std::nullopt;
    plan.totals = t;
}

}  // namespace tolvara::cutting
