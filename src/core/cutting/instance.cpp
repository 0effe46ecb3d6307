#include "core/cutting/instance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <queue>
#include <tuple>

namespace tolvara::cutting {

Instance MakeInstance(const Group& group) {
    Instance inst;
    for (const Piece& p : group.pieces) {
        inst.size.push_back(p.length);
        inst.demand.push_back(p.count);
    }
    inst.kerf = group.kerf;
    inst.min_offcut = group.min_offcut;
    inst.objective = group.objective;
    const auto add = [&](const Stock& s) {
        Kind k;
        k.length = s.length;
        k.room = Usable(group, s) + group.kerf;
        k.limit = s.on_hand ? *s.on_hand : -1;
        k.bought = !s.offcut;
        if (k.bought)
            k.cost = group.objective == Objective::kCost ? s.price.value_or(0) : static_cast<double>(s.length);
        inst.kinds.push_back(k);
    };
    for (const Stock& s : group.stock) add(s);
    for (const Stock& s : group.offcuts) add(s);
    double dearest = 0;
    for (const Kind& k : inst.kinds) dearest = std::max(dearest, k.cost);
    inst.scale = dearest > 0 ? dearest : 1;
    return inst;
}

Length Filled(const Instance& inst, const Pattern& p) {
    Length used = 0;
    for (const auto& [i, c] : p.items) used += (inst.size[i] + inst.kerf) * c;
    return used;
}

bool IsWhole(const Instance& inst, const Pattern& p) {
    return p.items.size() == 1 && p.items[0].second == 1 && inst.size[p.items[0].first] == inst.kinds[p.kind].length;
}

bool Fits(const Instance& inst, const Pattern& p) {
    return Filled(inst, p) <= inst.kinds[p.kind].room || IsWhole(inst, p);
}

namespace {

Length KeptOffcut(const Instance& inst, const Pattern& p) {
    if (IsWhole(inst, p)) return 0;
    const Length tail = inst.kinds[p.kind].room - Filled(inst, p);  // what is left after the last piece
    const Length left = std::max<Length>(0, tail - inst.kerf);
    return left >= inst.min_offcut && left > 0 ? left : 0;
}

}  // namespace

Score ScoreOf(const Instance& inst, const Solution& s) {
    Score score;
    for (const Use& u : s) {
        const Kind& k = inst.kinds[u.pattern.kind];
        score.objective += k.cost * static_cast<double>(u.count);
        if (k.bought) score.bars += u.count;
        score.patterns += 1;
        score.kept += KeptOffcut(inst, u.pattern) * u.count;
    }
    return score;
}

bool SameObjective(const Instance& inst, double a, double b) {
    if (inst.objective == Objective::kLength) return std::fabs(a - b) < 0.5;
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool Better(const Instance& inst, const Score& a, const Score& b) {
    if (!SameObjective(inst, a.objective, b.objective)) return a.objective < b.objective;
    if (a.bars != b.bars) return a.bars < b.bars;
    if (a.patterns != b.patterns) return a.patterns < b.patterns;
    return a.kept > b.kept;
}

// ---- Normalize -----------------------------------------------------------------
namespace {

void Merge(Solution& s) {
    std::map<std::pair<int, std::vector<std::pair<int, std::int64_t>>>, std::int64_t> counts;
    for (Use& u : s) {
        if (u.count <= 0 || u.pattern.items.empty()) continue;
        std::sort(u.pattern.items.begin(), u.pattern.items.end());
        counts[{u.pattern.kind, u.pattern.items}] += u.count;
    }
    s.clear();
    for (auto& [key, count] : counts) s.push_back({Pattern{key.first, key.second}, count});
}

void RemoveSurplus(const Instance& inst, Solution& s) {
    std::vector<std::int64_t> made(inst.size.size(), 0);
    for (const Use& u : s)
        for (const auto& [i, c] : u.pattern.items) made[i] += c * u.count;
    // Fewest bars first: their patterns split into fewer new ones.
    std::stable_sort(s.begin(), s.end(), [](const Use& a, const Use& b) { return a.count < b.count; });
    Solution out;
    for (Use& u : s) {
        std::int64_t bars = u.count;
        while (bars > 0) {
            // How many of these bars can lose all their surplus pieces alike.
            std::int64_t alike = bars;
            bool any = false;
            for (const auto& [i, c] : u.pattern.items) {
                const std::int64_t surplus = made[i] - inst.demand[i];
                if (surplus <= 0) continue;
                any = true;
                alike = std::min(alike, std::max<std::int64_t>(1, surplus / c));
            }
            if (!any) {
                out.push_back({u.pattern, bars});
                break;
            }
            Pattern p = u.pattern;
            for (auto& [i, c] : p.items) {
                const std::int64_t surplus = made[i] - inst.demand[i];
                if (surplus <= 0) continue;
                const std::int64_t drop = std::min(c, surplus / alike);
                c -= drop;
                made[i] -= drop * alike;
            }
            std::erase_if(p.items, [](const auto& item) { return item.second == 0; });
            out.push_back({std::move(p), alike});
            bars -= alike;
        }
    }
    s = std::move(out);
}

void MoveToCheaperStock(const Instance& inst, Solution& s) {
    std::vector<std::int64_t> used(inst.kinds.size(), 0);
    for (const Use& u : s) used[u.pattern.kind] += u.count;
    // Cheapest first; among equals the shortest, so that long offcuts stay for long pieces.
    std::vector<int> order(inst.kinds.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::tie(inst.kinds[a].cost, inst.kinds[a].room) < std::tie(inst.kinds[b].cost, inst.kinds[b].room);
    });
    // The fullest bars take the free and cheap stock first.
    std::stable_sort(s.begin(), s.end(),
                     [&](const Use& a, const Use& b) { return Filled(inst, a.pattern) > Filled(inst, b.pattern); });
    Solution out;
    for (Use& u : s) {
        for (const int k : order) {
            if (u.count == 0) break;
            const Kind& kind = inst.kinds[k];
            if (!(kind.cost < inst.kinds[u.pattern.kind].cost) || !Fits(inst, Pattern{k, u.pattern.items})) continue;
            const std::int64_t free = kind.limit < 0 ? u.count : std::min(u.count, kind.limit - used[k]);
            if (free <= 0) continue;
            Pattern moved = u.pattern;
            moved.kind = k;
            used[k] += free;
            used[u.pattern.kind] -= free;
            u.count -= free;
            out.push_back({std::move(moved), free});
        }
        if (u.count > 0) out.push_back(std::move(u));
    }
    s = std::move(out);
}

}  // namespace

void Normalize(const Instance& inst, Solution& s) {
    Merge(s);
    RemoveSurplus(inst, s);
    Merge(s);
    MoveToCheaperStock(inst, s);
    Merge(s);
}

// ---- first fit decreasing --------------------------------------------------------
std::optional<Solution> FirstFit(const Instance& inst, const std::vector<std::int64_t>& demand,
                                 const std::vector<std::int64_t>& limits) {
    struct Open {
        int kind;
        Length left;
        std::vector<std::pair<int, std::int64_t>> items;
        std::int64_t bars;
    };
    std::vector<Open> open;
    std::vector<std::int64_t> avail = limits;
    std::vector<int> newBar;  // offcuts on hand first, then stock; each longest first
    for (int k = 0; k < static_cast<int>(inst.kinds.size()); ++k)
        if (!inst.kinds[k].bought) newBar.push_back(k);
    for (int k = 0; k < static_cast<int>(inst.kinds.size()); ++k)
        if (inst.kinds[k].bought) newBar.push_back(k);
    const auto add = [](Open o, int i, std::int64_t n, Length w) {
        o.left -= n * w;
        o.items.push_back({i, n});
        return o;
    };
    for (int i = 0; i < static_cast<int>(inst.size.size()); ++i) {
        std::int64_t d = demand[i];
        if (d <= 0) continue;
        const Length w = inst.size[i] + inst.kerf;
        // A piece as long as a bar on hand or in stock is that bar, whole.
        for (const int k : newBar) {
            if (d == 0) break;
            if (inst.kinds[k].length != inst.size[i] || avail[k] == 0) continue;
            const std::int64_t n = avail[k] < 0 ? d : std::min(d, avail[k]);
            open.push_back(Open{k, 0, {{i, 1}}, n});
            if (avail[k] >= 0) avail[k] -= n;
            d -= n;
        }
        for (std::size_t at = 0; at < open.size() && d > 0; ++at) {
            if (open[at].left < w) continue;
            const std::int64_t t = std::min<std::int64_t>(open[at].left / w, d);  // pieces per bar
            const std::int64_t full = std::min(open[at].bars, d / t);
            if (full == open[at].bars) {
                open[at].left -= t * w;
                open[at].items.push_back({i, t});
                d -= full * t;
                continue;
            }
            const Open c = open[at];
            std::vector<Open> parts;
            if (full > 0) parts.push_back(add(Open{c.kind, c.left, c.items, full}, i, t, w));
            std::int64_t rest = c.bars - full;
            if (const std::int64_t r = d - full * t; r > 0) {
                parts.push_back(add(Open{c.kind, c.left, c.items, 1}, i, r, w));
                --rest;
            }
            if (rest > 0) parts.push_back(Open{c.kind, c.left, c.items, rest});
            d = 0;
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
            open.insert(open.begin() + static_cast<std::ptrdiff_t>(at), parts.begin(), parts.end());
            break;
        }
        while (d > 0) {
            int kind = -1;
            for (const int k : newBar)
                if (avail[k] != 0 && inst.kinds[k].room >= w) {
                    kind = k;
                    break;
                }
            if (kind < 0) return std::nullopt;
            const Kind& k = inst.kinds[kind];
            const std::int64_t per = std::min<std::int64_t>(k.room / w, d);
            std::int64_t n = d / per;
            if (avail[kind] >= 0) n = std::min(n, avail[kind]);
            open.push_back(Open{kind, k.room - per * w, {{i, per}}, n});
            if (avail[kind] >= 0) avail[kind] -= n;
            d -= n * per;
            if (d > 0 && d < per && avail[kind] != 0) {
                open.push_back(Open{kind, k.room - d * w, {{i, d}}, 1});
                if (avail[kind] >= 0) avail[kind] -= 1;
                d = 0;
            }
        }
    }
    Solution s;
    for (Open& o : open) s.push_back({Pattern{o.kind, std::move(o.items)}, o.bars});
    return s;
}

// ---- rows ------------------------------------------------------------------------
std::vector<Bars> ToBars(const Group& group, const Instance& inst, const Solution& s) {
    struct Left {
        std::size_t row;
        std::int64_t pieces;
    };
    std::vector<std::deque<Left>> rows(group.pieces.size());
    for (std::size_t i = 0; i < group.pieces.size(); ++i)
        for (const RowPieces& r : group.pieces[i].rows) rows[i].push_back({r.row, r.pieces});
    const auto take = [&](int i, std::int64_t n, Bars& bar) {
        while (n > 0 && !rows[i].empty()) {
            Left& front = rows[i].front();
            const std::int64_t here = std::min(n, front.pieces);
            for (std::int64_t k = 0; k < here; ++k) {
                bar.cuts.push_back(inst.size[i]);
                bar.rows.push_back(front.row);
            }
            front.pieces -= here;
            n -= here;
            if (front.pieces == 0) rows[i].pop_front();
        }
    };
    std::vector<Bars> out;
    for (const Use& u : s) {
        const Kind& kind = inst.kinds[u.pattern.kind];
        std::int64_t bars = u.count;
        while (bars > 0) {
            std::int64_t alike = bars;
            for (const auto& [i, c] : u.pattern.items)
                alike = std::min(alike, rows[i].empty() ? 0 : rows[i].front().pieces / c);
            if (alike == 0) alike = 1;  // this bar's pieces come from more than one row
            Bars bar;
            bar.stock = kind.length;
            bar.offcut = !kind.bought;
            if (kind.bought)
                for (const Stock& st : group.stock)
                    if (st.length == kind.length) {
                        bar.price = st.price;
                        bar.price_given = st.price_given;
                    }
            bar.count = alike;
            for (const auto& [i, c] : u.pattern.items) {
                if (alike == 1) {
                    take(i, c, bar);
                } else {
                    // Every one of the alike bars takes c pieces of the front row.
                    Left& front = rows[i].front();
                    for (std::int64_t k = 0; k < c; ++k) {
                        bar.cuts.push_back(inst.size[i]);
                        bar.rows.push_back(front.row);
                    }
                    front.pieces -= c * alike;
                    if (front.pieces == 0) rows[i].pop_front();
                }
            }
            const Length left = Leftover(group, bar.stock, bar.cuts);
            (left >= group.min_offcut && left > 0 ? bar.offcut_kept : bar.scrap) = left;
            out.push_back(std::move(bar));
            bars -= alike;
        }
    }
    // Bars cut alike are one entry: offcuts on hand first, then the longest stock,
    // the most bars first.
    std::map<std::tuple<bool, Length, std::vector<Length>, std::vector<std::size_t>>, std::size_t> index;
    std::vector<Bars> merged;
    for (Bars& b : out) {
        const auto key = std::make_tuple(b.offcut, b.stock, b.cuts, b.rows);
        if (const auto it = index.find(key); it != index.end()) {
            merged[it->second].count += b.count;
        } else {
            index.emplace(key, merged.size());
            merged.push_back(std::move(b));
        }
    }
    std::stable_sort(merged.begin(), merged.end(), [](const Bars& a, const Bars& b) {
        if (a.offcut != b.offcut) return a.offcut;
        if (a.stock != b.stock) return a.stock > b.stock;
        return a.count > b.count;
    });
    return merged;
}

std::string OutOfStock() { return "定尺和余料的库存不够切出全部零件"; }

}  // namespace tolvara::cutting
