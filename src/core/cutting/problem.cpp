#include "core/cutting/problem.h"

#include "core/takeoff/section_rows.h"
#include "core/text/figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tolvara::cutting {

// Lengths are at most a few 1e8 tenths, far inside the range where a double holds
// every whole number, so the divisions below are correctly rounded comparisons.
std::optional<Length> OnGrid(double mm) {
    if (!std::isfinite(mm) || mm < 0 || mm > 1e15) return std::nullopt;
    const double tenths = std::nearbyint(mm * kUnitsPerMm);
    if (tenths / kUnitsPerMm != mm) return std::nullopt;
    return static_cast<Length>(tenths);
}

Length GridUp(double mm) {
    if (const auto exact = OnGrid(mm)) return *exact;
    auto n = static_cast<Length>(std::ceil(mm * kUnitsPerMm));
    while (static_cast<double>(n) / kUnitsPerMm < mm) ++n;
    while (n > 0 && static_cast<double>(n - 1) / kUnitsPerMm >= mm) --n;
    return n;
}

Length GridDown(double mm) {
    if (const auto exact = OnGrid(mm)) return *exact;
    auto n = static_cast<Length>(std::floor(mm * kUnitsPerMm));
    while (n > 0 && static_cast<double>(n) / kUnitsPerMm > mm) --n;
    while (static_cast<double>(n + 1) / kUnitsPerMm <= mm) ++n;
    return n;
}

std::string RowLabel(const Marks& marks, std::size_t row) {
    const auto it = marks.find(row);
    return it == marks.end() ? std::to_string(row) : it->second;
}

std::string MmText(Length length) {
    std::string text = std::to_string(length / kUnitsPerMm);
    if (length < 0 && length > -kUnitsPerMm) text = "-0";
    if (const Length tenth = std::abs(length % kUnitsPerMm); tenth != 0) {
        text += '.';
        text += static_cast<char>('0' + tenth);
    }
    return text;
}

bool IsPlateKind(std::string_view kind) {
    while (!kind.empty() && (kind.back() == ' ' || kind.back() == '\t')) kind.remove_suffix(1);
    constexpr std::string_view plate = "板";
    return kind.size() >= plate.size() && kind.substr(kind.size() - plate.size()) == plate;
}

namespace {

std::string Mm(double value) { return text::PlainCount(value) + " mm"; }

// A group: the section (its identity, or its text where the program does not know
// it) and the material.
struct Key {
    takeoff::RowGroup group;
    std::string material;
};
struct KeyLess {
    bool operator()(const Key& a, const Key& b) const {
        if (takeoff::GroupLess(a.group, b.group)) return true;
        if (takeoff::GroupLess(b.group, a.group)) return false;
        return takeoff::NaturalLess(a.material, b.material);
    }
};

// The settings of a group: those saved under its name, or under another name of the
// same section (a list saved before rows knew their sections names it as its rows did).
const GroupSettings* SettingsOf(const Settings& settings, const Key& key) {
    if (const GroupSettings* own = takeoff::FindGroupCutting(settings, key.group.kind, key.group.size, key.material))
        return own;
    if (!key.group.section) return nullptr;
    for (const GroupSettings& g : settings.groups)
        if (g.material == key.material &&
            takeoff::IdentityOfText(g.kind, g.size, key.group.unit_weight) == key.group.section)
            return &g;
    return nullptr;
}

// Stock of one kind, longest first; lengths that meet on the grid are one entry.
std::vector<Stock> OnGridStock(std::vector<Stock> stock, bool offcuts) {
    std::stable_sort(stock.begin(), stock.end(), [](const Stock& a, const Stock& b) { return a.length > b.length; });
    std::vector<Stock> merged;
    for (Stock& s : stock) {
        if (s.length <= 0) continue;
        if (!merged.empty() && merged.back().length == s.length) {
            if (offcuts) *merged.back().on_hand += *s.on_hand;
            continue;
        }
        merged.push_back(std::move(s));
    }
    return merged;
}

void BuildGroup(Group& g, const Key& key, const std::vector<std::size_t>& rows, const takeoff::List& list,
                const Settings& settings) {
    const double density = takeoff::DensityOf(list, g.material);
    std::map<Length, Piece> pieces;
    std::vector<double> weights;  // the rows' own unit weights, each once
    for (const std::size_t row : rows) {
        const takeoff::Item& item = list.items[row - 1];
        g.rows.push_back(row);
        if (!item.mark.empty()) g.marks[row] = item.mark;
        if (std::find(weights.begin(), weights.end(), item.unit_weight) == weights.end())
            weights.push_back(item.unit_weight);
        g.unit_weight = std::max(g.unit_weight, takeoff::RealUnitWeight(item, density));
        g.price_per_tonne = std::max(g.price_per_tonne, item.price);
        g.net_kg += takeoff::ItemWeight(item, density);
        const Length length = GridUp(item.length_mm);
        if (!OnGrid(item.length_mm))
            g.notes.push_back("第 " + std::to_string(row) + " 项长度 " + Mm(item.length_mm) +
                              " 不是 0.1 mm 的整数倍，按 " + MmText(length) + " mm 下料");
        Piece& piece = pieces[length];
        piece.length = length;
        const auto count = static_cast<std::int64_t>(takeoff::MemberPieces(item));  // 2L50*5: both angles
        piece.count += count;
        piece.rows.push_back({row, count});
    }
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) g.pieces.push_back(std::move(it->second));
    // Rows of one section that carry different unit weights (an older table's and
    // today's): what is bought is weighed as today's catalogue prints it.
    if (weights.size() > 1 && key.group.section) {
        takeoff::Item today;
        today.unit_weight = key.group.unit_weight;
        g.unit_weight = takeoff::RealUnitWeight(today, density);
        g.notes.push_back("本组各项单重不一，采购重量按现行标准 " + text::FormatCount(key.group.unit_weight) +
                          " kg/m 计");
    }

    const auto settingNote = [&](double mm, Length grid, const char* what) {
        if (!OnGrid(mm)) g.notes.push_back(std::string(what) + " " + Mm(mm) + " 按 " + MmText(grid) + " mm 计");
    };
    g.kerf = GridUp(settings.kerf_mm);
    settingNote(settings.kerf_mm, g.kerf, "锯缝");
    g.trim = GridUp(settings.trim_mm);
    settingNote(settings.trim_mm, g.trim, "切头");
    g.min_offcut = GridUp(settings.min_offcut_mm);
    settingNote(settings.min_offcut_mm, g.min_offcut, "最短余料");

    const GroupSettings* own = SettingsOf(settings, key);
    const std::vector<StockLength>& stock = own && !own->stock.empty() ? own->stock : settings.stock;
    bool anyGiven = false, allPriced = true;
    std::vector<Stock> bars;
    for (const StockLength& s : stock) {
        Stock bar;
        bar.length = GridDown(s.length_mm);
        settingNote(s.length_mm, bar.length, "定尺");
        bar.on_hand = s.on_hand;
        if (s.price) {
            bar.price = *s.price;
            bar.price_given = true;
            anyGiven = true;
        } else if (g.price_per_tonne > 0) {
            bar.price = g.unit_weight * ToMm(bar.length) / 1000 * g.price_per_tonne / 1000;
        } else {
            allPriced = false;
        }
        bars.push_back(bar);
    }
    g.stock = OnGridStock(std::move(bars), false);
    g.objective = anyGiven && allPriced ? Objective::kCost : Objective::kLength;
    if (anyGiven && !allPriced) g.notes.push_back("部分定尺没有单价，按买入总长度最少下料");

    if (own) {
        std::vector<Stock> offcuts;
        for (const Offcut& o : own->offcuts) {
            Stock bar;
            bar.length = GridDown(o.length_mm);
            settingNote(o.length_mm, bar.length, "余料");
            bar.on_hand = o.count;
            bar.offcut = true;
            offcuts.push_back(bar);
        }
        g.offcuts = OnGridStock(std::move(offcuts), true);
    }

    std::int64_t total = 0;
    for (const Piece& p : g.pieces) total += p.count;
    if (total > kMaxGroupPieces)
        g.error = "共 " + std::to_string(total) + " 件，超过一组最多 " + std::to_string(kMaxGroupPieces) + " 件";
}

// Why no bar of the group holds a piece of this length, cut from it or whole; nothing
// when one does.
std::optional<std::string> NotHeld(const Group& g, Length length) {
    Length longest = 0;
    for (const std::vector<Stock>* list : {&g.stock, &g.offcuts})
        for (const Stock& s : *list) {
            if (length <= Usable(g, s) || length == s.length) return std::nullopt;
            if (!s.offcut) longest = std::max(longest, s.length);
        }
    std::string why = "长 " + MmText(length) + " mm，长于所有定尺（最长定尺 " + MmText(longest) + " mm";
    if (g.trim > 0) why += "，两端切头后可用 " + MmText(std::max<Length>(0, longest - 2 * g.trim)) + " mm";
    return why + "）";
}

Group MakeGroup(const Key& key, const std::vector<std::size_t>& rows, const takeoff::List& list,
                const Settings& settings) {
    Group g;
    g.kind = key.group.kind;
    g.size = key.group.size;
    g.material = key.material;
    g.section = key.group.section;
    BuildGroup(g, key, rows, list, settings);
    return g;
}

}  // namespace

Groups FromList(const takeoff::List& list, const Settings& settings) {
    Groups out;
    out.settings = settings;
    std::map<Key, std::vector<std::size_t>, KeyLess> rowsOf;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const takeoff::Item& item = list.items[i];
        const std::size_t row = i + 1;
        // Plates and welded H are nested on sheets (plates.h).
        if (IsPlateRow(item) || IsWeldedHRow(item)) {
            continue;
        } else if (!std::isfinite(item.pieces) || item.pieces <= 0 || item.pieces != std::trunc(item.pieces) ||
                   takeoff::MemberPieces(item) > kMaxPieces) {
            out.not_cut.push_back({row, "件数 " + text::PlainCount(item.pieces) + " 不是整数", item.kind, item.size});
        } else if (!std::isfinite(item.length_mm) || item.length_mm <= 0 || item.length_mm > kMaxLength) {
            out.not_cut.push_back({row, "长度 " + text::PlainCount(item.length_mm) + " mm 无效", item.kind, item.size});
        } else {
            rowsOf[Key{takeoff::GroupOf(item), item.material}].push_back(row);
        }
    }
    for (const auto& [key, rows] : rowsOf) {
        Group g = MakeGroup(key, rows, list, settings);
        // A row whose pieces no bar holds is not cut; the rest of its group is.
        std::vector<std::size_t> held;
        for (const std::size_t row : rows) {
            const takeoff::Item& item = list.items[row - 1];
            if (auto why = NotHeld(g, GridUp(item.length_mm)))
                out.not_cut.push_back({row, std::move(*why), item.kind, item.size});
            else
                held.push_back(row);
        }
        if (held.empty()) continue;
        if (held.size() < rows.size()) g = MakeGroup(key, held, list, settings);
        out.groups.push_back(std::move(g));
    }
    PlateProblem plates = PlatesFromList(list, settings);
    out.plates = std::move(plates.groups);
    out.not_cut.insert(out.not_cut.end(), plates.not_cut.begin(), plates.not_cut.end());
    std::stable_sort(out.not_cut.begin(), out.not_cut.end(),
                     [](const NotCut& a, const NotCut& b) { return a.row < b.row; });
    return out;
}

}  // namespace tolvara::cutting
