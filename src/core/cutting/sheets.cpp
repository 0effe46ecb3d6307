#include "core/cutting/sheets.h"

#include "core/text/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>

namespace tolvara::cutting {

Length Along(const PlateGroup& g, const Placement& p) {
    return p.turned ? g.parts[p.part].width : g.parts[p.part].length;
}
Length Across(const PlateGroup& g, const Placement& p) {
    return p.turned ? g.parts[p.part].length : g.parts[p.part].width;
}
Length Along(const PlateGroupPlan& g, const Placement& p) {
    return p.turned ? g.parts[p.part].width : g.parts[p.part].length;
}
Length Across(const PlateGroupPlan& g, const Placement& p) {
    return p.turned ? g.parts[p.part].length : g.parts[p.part].width;
}

// ---- free rectangles ----------------------------------------------------------------
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.length && b.x < a.x + a.length && a.y < b.y + b.width && b.y < a.y + a.width;
}
bool Inside(const Rect& a, const Rect& b) {  // a within b
    return a.x >= b.x && a.y >= b.y && a.x + a.length <= b.x + b.length && a.y + a.width <= b.y + b.width;
}

}  // namespace

std::vector<Rect> SubtractFree(std::vector<Rect> free, const Rect& used) {
    std::vector<Rect> out;
    for (const Rect& r : free) {
        if (!Overlap(r, used)) {
            out.push_back(r);
            continue;
        }
        if (used.x > r.x) out.push_back({r.x, r.y, used.x - r.x, r.width});
        if (used.x + used.length < r.x + r.length)
            out.push_back({used.x + used.length, r.y, r.x + r.length - used.x - used.length, r.width});
        if (used.y > r.y) out.push_back({r.x, r.y, r.length, used.y - r.y});
        if (used.y + used.width < r.y + r.width)
            out.push_back({r.x, used.y + used.width, r.length, r.y + r.width - used.y - used.width});
    }
    // Only the maximal ones.
    std::vector<Rect> maximal;
    for (std::size_t i = 0; i < out.size(); ++i) {
        bool contained = false;
        for (std::size_t j = 0; j < out.size() && !contained; ++j)
            contained = j != i && Inside(out[i], out[j]) && (out[i] != out[j] || j < i);
        if (!contained) maximal.push_back(out[i]);
    }
    return maximal;
}

Rect Occupied(const PlateGroup& g, const SheetLayout& sheet, const Placement& p) {
    const Rect part{p.x, p.y, Along(g, p), Across(g, p)};
    const Lying lying = LieOn(g, sheet.length, sheet.width, sheet.offcut, part.length, part.width);
    if (lying.edges == Edges::kFullWidth && p.y == 0) return {p.x, g.margin, part.length, lying.across};
    if (lying.edges == Edges::kWhole && p.x == 0 && p.y == 0) return {g.margin, g.margin, lying.along, lying.across};
    return part;
}

bool WholeSheet(const PlateGroupPlan& g, const SheetLayout& sheet) {
    if (sheet.offcut || sheet.parts.size() != 1) return false;
    const Placement& p = sheet.parts.front();
    return p.part < g.parts.size() && Along(g, p) == sheet.length && Across(g, p) == sheet.width;
}

std::vector<Rect> FreeRectangles(const PlateGroup& g, const SheetLayout& sheet) {
    const Length m = g.margin, k = g.kerf;
    std::vector<Rect> free{{0, 0, sheet.length - 2 * m + k, sheet.width - 2 * m + k}};
    if (free[0].length <= 0 || free[0].width <= 0) return {};
    for (const Placement& p : sheet.parts) {
        const Rect r = Occupied(g, sheet, p);
        free = SubtractFree(std::move(free), {r.x - m, r.y - m, r.length + k, r.width + k});
    }
    // Back to the sheet's own terms: each less the kerf that cuts it free.
    std::vector<Rect> out;
    for (const Rect& r : free)
        if (r.length > k && r.width > k) out.push_back({r.x + m, r.y + m, r.length - k, r.width - k});
    return out;
}

std::optional<Rect> Remnant(const PlateGroup& g, const SheetLayout& sheet) {
    std::optional<Rect> best;
    for (const Rect& r : FreeRectangles(g, sheet)) {
        if (r.length < kLeastRemnant || r.width < kLeastRemnant) continue;
        if (!best || static_cast<double>(r.length) * r.width > static_cast<double>(best->length) * best->width)
            best = r;
    }
    return best;
}

// ---- figures --------------------------------------------------------------------------
double ObjectiveValue(const PlateGroupPlan& plan) {
    return plan.objective == Objective::kCost ? plan.cost.value_or(0) : plan.area_bought;
}

std::string PlateObjectiveText(Objective objective, double value) {
    if (objective == Objective::kCost) return "¥ " + text::FormatYuan(value);
    return text::FormatKg(value / kAreaPerSquareMetre) + " m²";
}

void Summarize(const PlateGroup& group, PlateGroupPlan& plan) {
    plan.kind = group.kind;
    plan.thickness_mm = group.thickness_mm;
    plan.material = group.material;
    plan.unit_weight = group.unit_weight;
    plan.rows = group.rows;
    plan.notes = group.notes;
    plan.kerf = group.kerf;
    plan.margin = group.margin;
    plan.mode = group.mode;
    plan.objective = group.objective;
    plan.parts = group.parts;
    plan.marks = group.marks;
    plan.area_bought = plan.offcut_area = 0;
    plan.sheets_bought = 0;
    double cost = 0;
    bool priced = true;
    for (const SheetLayout& s : plan.sheets) {
        const double area = static_cast<double>(s.length) * static_cast<double>(s.width) * static_cast<double>(s.count);
        if (s.offcut) {
            plan.offcut_area += area;
            continue;
        }
        plan.area_bought += area;
        plan.sheets_bought += s.count;
        if (s.price)
            cost += *s.price * static_cast<double>(s.count);
        else
            priced = false;
    }
    plan.cost = priced && plan.error.empty() ? std::optional<double>(cost) : std::nullopt;
    if (!plan.error.empty()) {
        plan.optimal = false;
        plan.net_kg = plan.purchase_kg = plan.waste_percent = 0;
        return;
    }
    const double value = ObjectiveValue(plan);
    const double tolerance = plan.objective == Objective::kLength ? 0.5 : 1e-9 * std::max(1.0, std::fabs(value));
    plan.optimal = value <= plan.lower_bound + tolerance;
    plan.net_kg = group.net_kg;
    plan.purchase_kg = plan.area_bought / kAreaPerSquareMetre * group.unit_weight;
    const double used = (plan.area_bought + plan.offcut_area) / kAreaPerSquareMetre * group.unit_weight;
    plan.waste_percent = used > 0 ? std::clamp((used - plan.net_kg) / used * 100, 0.0, 100.0) : 0;
}

// ---- rows -------------------------------------------------------------------------
namespace {

// What sheets cut alike share, hashed (FNV-1a): the sheet and every placement.
std::uint64_t Fingerprint(const SheetLayout& s) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(s.offcut);
    mix(static_cast<std::uint64_t>(s.length));
    mix(static_cast<std::uint64_t>(s.width));
    for (const Placement& p : s.parts) {
        mix(p.part);
        mix(static_cast<std::uint64_t>(p.x));
        mix(static_cast<std::uint64_t>(p.y));
        mix(p.turned);
        mix(p.row);
    }
    return h;
}

}  // namespace

std::vector<SheetLayout> WithRows(const PlateGroup& group, const std::vector<SheetLayout>& layouts) {
    struct Left {
        std::size_t row;
        std::int64_t pieces;
    };
    std::vector<std::deque<Left>> rows(group.parts.size());
    for (std::size_t i = 0; i < group.parts.size(); ++i)
        for (const RowPieces& r : group.parts[i].rows) rows[i].push_back({r.row, r.pieces});
    std::vector<SheetLayout> out;
    for (const SheetLayout& layout : layouts) {
        std::map<std::size_t, std::int64_t> uses;  // part → pieces a sheet
        for (const Placement& p : layout.parts) ++uses[p.part];
        std::int64_t sheets = layout.count;
        while (sheets > 0) {
            // As many sheets alike as the front rows give every part of the layout.
            std::int64_t alike = sheets;
            for (const auto& [part, n] : uses)
                alike = std::min(alike, rows[part].empty() ? 0 : rows[part].front().pieces / n);
            if (alike == 0) alike = 1;  // a sheet whose pieces come from more than one row
            SheetLayout sheet = layout;
            sheet.count = alike;
            std::map<std::size_t, std::int64_t> taken;
            for (Placement& p : sheet.parts) {
                std::deque<Left>& left = rows[p.part];
                if (left.empty()) continue;  // more pieces placed than asked: the checker says so
                p.row = left.front().row;
                if (alike == 1 && --left.front().pieces == 0) left.pop_front();
                if (alike > 1) ++taken[p.part];
            }
            if (alike > 1)
                for (const auto& [part, n] : taken) {
                    rows[part].front().pieces -= n * alike;
                    if (rows[part].front().pieces == 0) rows[part].pop_front();
                }
            out.push_back(std::move(sheet));
            sheets -= alike;
        }
    }
    // Sheets cut alike, rows included, are one entry: offcut plates first, then the
    // largest sheets, the most first.
    std::vector<SheetLayout> merged;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> alike;  // by Fingerprint, into merged
    for (SheetLayout& s : out) {
        std::vector<std::size_t>& candidates = alike[Fingerprint(s)];
        const auto same = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t at) {
            const SheetLayout& m = merged[at];
            return m.offcut == s.offcut && m.length == s.length && m.width == s.width && m.parts == s.parts;
        });
        if (same != candidates.end()) {
            merged[*same].count += s.count;
        } else {
            candidates.push_back(merged.size());
            merged.push_back(std::move(s));
        }
    }
    std::stable_sort(merged.begin(), merged.end(), [](const SheetLayout& a, const SheetLayout& b) {
        if (a.offcut != b.offcut) return a.offcut;
        if (a.length * a.width != b.length * b.width) return a.length * a.width > b.length * b.width;
        return a.count > b.count;
    });
    for (SheetLayout& s : merged) s.remnant = Remnant(group, s);
    return merged;
}

// ---- shelves ----------------------------------------------------------------------
namespace {

struct Oriented {
    std::size_t part;
    Length along, across;
    bool turned;
    Edges edges;
};

// The stock in the order a new sheet is taken: offcuts on hand first (the largest
// first), then the cheapest sheet per area, of equal ones the largest.
std::vector<const SheetStock*> StockOrder(const PlateGroup& g) {
    std::vector<const SheetStock*> order;
    for (const SheetStock& s : g.offcuts) order.push_back(&s);
    std::vector<const SheetStock*> bought;
    for (const SheetStock& s : g.sheets) bought.push_back(&s);
    const auto perArea = [&](const SheetStock* s) {
        const double area = static_cast<double>(s->length) * static_cast<double>(s->width);
        return g.objective == Objective::kCost ? s->price.value_or(0) / area : 1.0;
    };
    std::stable_sort(bought.begin(), bought.end(), [&](const SheetStock* a, const SheetStock* b) {
        if (perArea(a) != perArea(b)) return perArea(a) < perArea(b);
        return a->length * a->width > b->length * b->width;
    });
    order.insert(order.end(), bought.begin(), bought.end());
    return order;
}

// The way a part lies in shelves of this sheet (its extent in the usable rectangle):
// its shorter side across where it may turn and fits so; nothing where it does not
// fit at all.
std::optional<Oriented> Orient(const PlateGroup& g, const SheetStock& s, std::size_t i) {
    const PlatePart& p = g.parts[i];
    const Lying along = LieOn(g, s, p, false), across = LieOn(g, s, p, true);
    const bool straight = Fits(g, s, along), turned = p.turn && Fits(g, s, across);
    if (!straight && !turned) return std::nullopt;
    const bool turn = turned && (!straight || p.length < p.width);
    const Lying& l = turn ? across : along;
    return Oriented{i, l.along, l.across, turn, l.edges};
}

// A stock's parts as they lie in its shelves, widest across first (then longest),
// with what finds the next part still wanted that can go on the sheet: the least
// length along over ranges of them (a part no longer wanted counts as endless).
// Every part visited is placed, so a sheet costs what it holds, not the group's size.
class ShelfOrder {
public:
    ShelfOrder(const PlateGroup& g, const SheetStock& s, const std::vector<std::int64_t>& left)
        : position_(g.parts.size(), kNone) {
        for (std::size_t i = 0; i < g.parts.size(); ++i)
            if (left[i] > 0)
                if (auto o = Orient(g, s, i)) types_.push_back(*o);
        std::stable_sort(types_.begin(), types_.end(), [](const Oriented& a, const Oriented& b) {
            if (a.across != b.across) return a.across > b.across;
            return a.along > b.along;
        });
        for (std::size_t j = 0; j < types_.size(); ++j) position_[types_[j].part] = j;
        while (size_ < types_.size()) size_ *= 2;
        least_.assign(2 * size_, kEndless);
        for (std::size_t j = 0; j < types_.size(); ++j) least_[size_ + j] = types_[j].along;
        for (std::size_t n = size_; n-- > 1;) least_[n] = std::min(least_[2 * n], least_[2 * n + 1]);
    }
    const Oriented& operator[](std::size_t j) const { return types_[j]; }
    std::size_t size() const { return types_.size(); }
    void Done(std::size_t part) {
        if (position_[part] == kNone) return;
        std::size_t n = size_ + position_[part];
        least_[n] = kEndless;
        for (n /= 2; n >= 1; n /= 2) least_[n] = std::min(least_[2 * n], least_[2 * n + 1]);
    }
    // The first part at or after `from` still wanted whose length along is at most
    // `along`, or size(). Every part lies within the sheet's length.
    std::size_t Next(std::size_t from, Length along) const {
        if (from >= types_.size()) return types_.size();
        return Find(1, 0, size_, from, along);
    }
    // The first part at or after `from` no wider across than `across`.
    std::size_t Narrower(std::size_t from, Length across) const {
        const auto at = std::partition_point(types_.begin() + static_cast<std::ptrdiff_t>(std::min(from, size())),
                                             types_.end(), [&](const Oriented& o) { return o.across > across; });
        return static_cast<std::size_t>(at - types_.begin());
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr Length kEndless = std::numeric_limits<Length>::max();
    std::size_t Find(std::size_t n, std::size_t lo, std::size_t hi, std::size_t from, Length along) const {
        if (hi <= from || least_[n] > along) return types_.size();
        if (hi - lo == 1) return std::min(lo, types_.size());
        const std::size_t mid = (lo + hi) / 2;
        const std::size_t left = Find(2 * n, lo, mid, from, along);
        return left < types_.size() ? left : Find(2 * n + 1, mid, hi, from, along);
    }
    std::vector<Oriented> types_;
    std::vector<std::size_t> position_;
    std::size_t size_ = 1;
    std::vector<Length> least_;
};

}  // namespace

std::optional<std::vector<SheetLayout>> ShelfLayouts(const PlateGroup& g) {
    std::vector<std::int64_t> left;
    for (const PlatePart& p : g.parts) left.push_back(p.count);
    std::size_t wanted =
        static_cast<std::size_t>(std::count_if(left.begin(), left.end(), [](auto n) { return n > 0; }));
    std::map<const SheetStock*, std::int64_t> stockLeft;
    for (const SheetStock& s : g.sheets) stockLeft[&s] = s.on_hand.value_or(-1);
    for (const SheetStock& s : g.offcuts) stockLeft[&s] = s.on_hand.value_or(-1);
    const std::vector<const SheetStock*> order = StockOrder(g);
    std::map<const SheetStock*, ShelfOrder> lying;  // made when a sheet of the stock is first taken
    std::vector<SheetLayout> layouts;
    const Length k = g.kerf, m = g.margin;
    std::size_t first = 0;
    while (wanted > 0) {
        // The first part still to place, widest first, decides the sheet.
        while (left[first] == 0) ++first;
        const SheetStock* stock = nullptr;
        for (const SheetStock* s : order)
            if (stockLeft[s] != 0 && Orient(g, *s, first)) {
                stock = s;
                break;
            }
        if (!stock) return std::nullopt;
        const ShelfOrder& types = lying.try_emplace(stock, g, *stock, left).first->second;
        // This sheet's parts, in shelves. A shelf is as wide as the part that opened
        // it, and parts come widest first, so a part fits across every shelf open.
        const Length room = UsableLength(g, *stock) + k, height = UsableWidth(g, *stock) + k;
        struct Shelf {
            Length y, across, used;
        };
        std::vector<Shelf> shelves;
        Length usedHeight = 0, free = 0;  // free: the most room left along a shelf
        SheetLayout sheet{stock->length, stock->width,      stock->offcut, stock->price, 1, {},
                          std::nullopt,  stock->price_given};
        std::vector<std::pair<std::size_t, std::int64_t>> used;  // part, pieces on the sheet
        for (std::size_t j = 0;;) {
            // The next part that goes on a shelf open, or opens one of its own.
            j = std::min(types.Next(j, free - k), types.Next(types.Narrower(j, height - usedHeight - k), room));
            if (j >= types.size()) break;
            const Oriented& t = types[j++];
            std::int64_t want = left[t.part], placed = 0;
            for (std::size_t s = 0; want > 0; ++s) {
                if (s == shelves.size()) {
                    if (usedHeight + t.across + k > height) break;
                    shelves.push_back({usedHeight, t.across, 0});
                    usedHeight += t.across + k;
                }
                Shelf& shelf = shelves[s];
                if (shelf.across < t.across) continue;
                const std::int64_t fit = std::min(want, (room - shelf.used) / (t.along + k));
                for (std::int64_t n = 0; n < fit; ++n) {
                    // A part that runs to the sheet's edges fills the first shelf's height
                    // (and the whole sheet): it lies from the edge.
                    sheet.parts.push_back({t.part, t.edges == Edges::kWhole ? 0 : m + shelf.used,
                                           t.edges == Edges::kInside ? m + shelf.y : 0, t.turned, 0});
                    shelf.used += t.along + k;
                }
                want -= fit;
                placed += fit;
            }
            if (placed > 0) used.push_back({t.part, placed});
            free = 0;
            for (const Shelf& shelf : shelves) free = std::max(free, room - shelf.used);
        }
        // The same sheet again, as often as every part of it is still wanted.
        std::int64_t repeat = stockLeft[stock] < 0 ? std::numeric_limits<std::int64_t>::max() : stockLeft[stock];
        for (const auto& [i, n] : used) repeat = std::min(repeat, left[i] / n);
        repeat = std::max<std::int64_t>(1, repeat);
        for (const auto& [i, n] : used) {
            left[i] -= n * repeat;
            if (left[i] > 0) continue;
            --wanted;
            for (auto& [s, l] : lying) l.Done(i);
        }
        if (stockLeft[stock] > 0) stockLeft[stock] -= repeat;
        sheet.count = repeat;
        layouts.push_back(std::move(sheet));
    }
    return WithRows(g, layouts);
}

PlateGroupPlan ShelfPlan(const PlateGroup& group) {
    PlateGroupPlan plan;
    plan.error = group.error;
    if (plan.error.empty()) {
        if (auto layouts = ShelfLayouts(group))
            plan.sheets = std::move(*layouts);
        else
            plan.error = "板材和余料板的库存不够排下全部板件";
    }
    Summarize(group, plan);
    if (plan.error.empty()) {
        plan.baseline_area = plan.area_bought;
        if (plan.cost) plan.baseline_cost = plan.cost;
    }
    return plan;
}

// ---- guillotine -------------------------------------------------------------------
namespace {

struct Box {
    Length x0, y0, x1, y1;  // the part and the kerf after it, in both directions
};

bool Stages(const std::vector<Box>& boxes, int stage, bool alongX) {
    if (boxes.size() <= 1) return true;
    if (stage > 3) return false;
    // Cuts across this direction: between groups of boxes with nothing spanning the gap.
    std::vector<Box> sorted = boxes;
    std::sort(sorted.begin(), sorted.end(),
              [&](const Box& a, const Box& b) { return alongX ? a.x0 < b.x0 : a.y0 < b.y0; });
    std::vector<std::vector<Box>> slices{{}};
    Length reach = std::numeric_limits<Length>::min();
    for (const Box& b : sorted) {
        const Length start = alongX ? b.x0 : b.y0, end = alongX ? b.x1 : b.y1;
        if (!slices.back().empty() && start >= reach) slices.emplace_back();
        slices.back().push_back(b);
        reach = std::max(reach, end);
    }
    if (slices.size() == 1) return Stages(boxes, stage + 1, !alongX);  // no cut this way: the stage passes
    for (const auto& slice : slices)
        if (!Stages(slice, stage + 1, !alongX)) return false;
    return true;
}

}  // namespace

bool ThreeStageGuillotine(const PlateGroup& g, const SheetLayout& sheet) {
    std::vector<Box> boxes;
    for (const Placement& p : sheet.parts)
        boxes.push_back({p.x, p.y, p.x + Along(g, p) + g.kerf, p.y + Across(g, p) + g.kerf});
    return Stages(boxes, 1, true) || Stages(boxes, 1, false);
}

// ---- the check --------------------------------------------------------------------
namespace {

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

}  // namespace

std::vector<std::string> CheckPlateGroup(const PlateGroup& g, const PlateGroupPlan& p) {
    std::vector<std::string> problems;
    const std::string where = g.kind + " δ" + text::PlainCount(g.thickness_mm) + " " + g.material + "：";
    const auto fail = [&](const std::string& what) { problems.push_back(where + what); };
    if (p.kind != g.kind || p.thickness_mm != g.thickness_mm || p.material != g.material || p.rows != g.rows)
        fail("方案与分组不符");
    if (!g.error.empty()) {
        if (p.error.empty() || !p.sheets.empty()) fail("有错误的分组不应有排版");
        return problems;
    }
    if (!p.error.empty()) {
        if (!p.sheets.empty()) fail("不套料的分组却有排版");
        if (ShelfLayouts(g)) fail("说不能套料，而分层排版能套料");
        return problems;
    }
    // Pieces cut per part and row, in the order of the part's rows.
    std::vector<std::vector<std::int64_t>> cutOfPart(g.parts.size());
    for (std::size_t i = 0; i < g.parts.size(); ++i) cutOfPart[i].assign(g.parts[i].rows.size(), 0);
    std::map<std::tuple<bool, Length, Length>, std::int64_t> taken;
    for (const SheetLayout& s : p.sheets) {
        const std::string sheet = (s.offcut ? "余料板 " : "板材 ") + SizeText(s.width, s.length) + " mm：";
        if (s.count < 1) fail(sheet + "张数 " + std::to_string(s.count));
        const std::vector<SheetStock>& list = s.offcut ? g.offcuts : g.sheets;
        const auto stock = std::find_if(
            list.begin(), list.end(), [&](const SheetStock& t) { return t.length == s.length && t.width == s.width; });
        if (stock == list.end()) {
            fail(sheet + "不是这一组的板材");
        } else {
            if (s.price != stock->price) fail(sheet + "单价与板材不符");
            const std::int64_t n = taken[{s.offcut, s.length, s.width}] += s.count;
            if (stock->on_hand && n > *stock->on_hand)
                fail(sheet + "用了 " + std::to_string(n) + " 张，只有 " + std::to_string(*stock->on_hand) + " 张");
        }
        const Length x0 = g.margin, y0 = g.margin, x1 = s.length - g.margin, y1 = s.width - g.margin;
        for (std::size_t a = 0; a < s.parts.size(); ++a) {
            const Placement& pa = s.parts[a];
            if (pa.part >= g.parts.size()) {
                fail(sheet + "板件不在这一组");
                continue;
            }
            const PlatePart& part = g.parts[pa.part];
            if (pa.turned && !part.turn) fail(sheet + "第 " + std::to_string(pa.row) + " 项的板件不可旋转");
            // Within the margin, or running to the edges of a mill sheet as wide as it (or as large).
            const Rect r = Occupied(g, s, pa);
            if (r.x < x0 || r.y < y0 || r.x + r.length > x1 || r.y + r.width > y1)
                fail(sheet + "第 " + std::to_string(pa.row) + " 项的板件超出留边后的板面");
            const auto row =
                std::find_if(part.rows.begin(), part.rows.end(), [&](const RowPieces& r) { return r.row == pa.row; });
            if (row == part.rows.end())
                fail(sheet + "第 " + std::to_string(pa.row) + " 项没有 " + SizeText(part.length, part.width) +
                     " mm 的板件");
            else
                cutOfPart[pa.part][static_cast<std::size_t>(row - part.rows.begin())] += s.count;
            for (std::size_t b = a + 1; b < s.parts.size(); ++b) {
                const Placement& pb = s.parts[b];
                if (pb.part >= g.parts.size()) continue;
                const bool apart = pa.x + Along(g, pa) + g.kerf <= pb.x || pb.x + Along(g, pb) + g.kerf <= pa.x ||
                                   pa.y + Across(g, pa) + g.kerf <= pb.y || pb.y + Across(g, pb) + g.kerf <= pa.y;
                if (!apart)
                    fail(sheet + "第 " + std::to_string(pa.row) + " 项和第 " + std::to_string(pb.row) +
                         " 项的板件间距小于割缝");
            }
        }
        if (g.mode == PlateMode::kShear && !ThreeStageGuillotine(g, s)) fail(sheet + "剪板不能切出这种排版");
        if (s.remnant) {
            bool free = false;
            for (const Rect& r : FreeRectangles(g, s)) free = free || Inside(*s.remnant, r);
            if (!free || s.remnant->length < kLeastRemnant || s.remnant->width < kLeastRemnant)
                fail(sheet + "余料不是板上的空处");
        }
    }
    for (std::size_t i = 0; i < g.parts.size(); ++i)
        for (std::size_t k = 0; k < g.parts[i].rows.size(); ++k) {
            const RowPieces& r = g.parts[i].rows[k];
            const std::int64_t n = cutOfPart[i][k];
            if (n != r.pieces)
                fail("第 " + std::to_string(r.row) + " 项要 " + std::to_string(r.pieces) + " 块 " +
                     SizeText(g.parts[i].length, g.parts[i].width) + " mm，排了 " + std::to_string(n) + " 块");
        }
    // Figures.
    PlateGroupPlan again;  // what Summarize reads, not the whole plan once more
    again.error = p.error;
    again.sheets = p.sheets;
    again.lower_bound = p.lower_bound;
    Summarize(g, again);
    if (!Near(again.area_bought, p.area_bought) || again.sheets_bought != p.sheets_bought) fail("买入面积或张数不符");
    if (again.cost.has_value() != p.cost.has_value() || (p.cost && !Near(*again.cost, *p.cost))) fail("金额不符");
    if (!Near(again.net_kg, p.net_kg) || !Near(again.purchase_kg, p.purchase_kg)) fail("重量不符");
    const double value = ObjectiveValue(p);
    const double tolerance = p.objective == Objective::kLength ? 0.5 : 1e-9 * std::max(1.0, std::fabs(value));
    if (!std::isfinite(p.lower_bound) || value < p.lower_bound - tolerance) fail("方案低于自己的下界");
    if (p.optimal != (value <= p.lower_bound + tolerance)) fail("“最优”与下界不符");
    if (p.objective == Objective::kLength && p.baseline_area && p.area_bought > *p.baseline_area + tolerance)
        fail("比分层排版买得多");
    if (p.objective == Objective::kCost && p.baseline_cost && value > *p.baseline_cost + tolerance)
        fail("比分层排版贵");
    return problems;
}

}  // namespace tolvara::cutting
