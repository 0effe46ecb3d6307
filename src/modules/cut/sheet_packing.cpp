#include "modules/cut/sheet_packing.h"

#include <algorithm>
#include <limits>

namespace tolvara::modules::cut {

using cutting::Length;
using cutting::PlateMode;
using cutting::Rect;

namespace {

double Area(const PlateGroup& g, const cutting::Lying& l) {
    return static_cast<double>(l.along + g.kerf) * static_cast<double>(l.across + g.kerf);
}

// The two ways a part may lie on a sheet, in the usable rectangle's terms.
struct Ways {
    cutting::Lying straight, turned;
    bool mayTurn;
};
Ways WaysOn(const PlateGroup& g, const SheetStock& s, const cutting::PlatePart& p) {
    return {cutting::LieOn(g, s, p, false), cutting::LieOn(g, s, p, true), p.turn && p.width != p.length};
}

}  // namespace

double Footprint(const PlateGroup& g, const SheetStock& s, std::size_t part) {
    const auto& p = g.parts[part];
    const Ways w = WaysOn(g, s, p);
    const bool straight = cutting::Fits(g, s, w.straight), turned = w.mayTurn && cutting::Fits(g, s, w.turned);
    if (straight && turned) return std::min(Area(g, w.straight), Area(g, w.turned));
    if (turned) return Area(g, w.turned);
    return Area(g, w.straight);
}

double Footprint(const PlateGroup& g, std::size_t part) {
    const auto& p = g.parts[part];
    // Where it runs to the edges of a mill sheet as wide as it, a part takes less of
    // that sheet's room than its own area: the least over the sheets it fits.
    double least = static_cast<double>(p.length + g.kerf) * static_cast<double>(p.width + g.kerf);
    for (const SheetStock& s : g.sheets)
        if (FitsSheet(g, s, part)) least = std::min(least, Footprint(g, s, part));
    return least;
}

double Room(const PlateGroup& g, const SheetStock& s) {
    return static_cast<double>(cutting::UsableLength(g, s) + g.kerf) *
           static_cast<double>(cutting::UsableWidth(g, s) + g.kerf);
}

bool FitsSheet(const PlateGroup& g, const SheetStock& s, std::size_t part) {
    return cutting::Fits(g, s, g.parts[part]);
}

namespace {

// Where a part placed in the usable rectangle lies on the sheet: from the edges it
// runs to.
Placement FromEdges(const cutting::Lying& l, Placement p) {
    if (l.edges != cutting::Edges::kInside) p.y = 0;
    if (l.edges == cutting::Edges::kWhole) p.x = 0;
    return p;
}

// Maximal rectangles in footprint terms (the usable rectangle grown by a kerf; each
// part with a kerf along its far sides).
class MaxRects {
public:
    MaxRects(Length length, Length width) : free_{{0, 0, length, width}} {}

    // The best spot for a footprint of along × across, by the shorter leftover side.
    bool Best(Length along, Length across, Rect& where, Length& score) const {
        bool found = false;
        for (const Rect& r : free_) {
            if (r.length < along || r.width < across) continue;
            const Length s = std::min(r.length - along, r.width - across);
            if (!found || s < score || (s == score && (r.y < where.y || (r.y == where.y && r.x < where.x)))) {
                where = {r.x, r.y, along, across};
                score = s;
                found = true;
            }
        }
        return found;
    }

    const std::vector<Rect>& Free() const { return free_; }

    void Use(const Rect& used) { free_ = cutting::SubtractFree(std::move(free_), used); }

private:
    std::vector<Rect> free_;
};

std::vector<Placement> ByMaxRects(const PlateGroup& g, const SheetStock& s, const std::vector<Want>& order) {
    const Length k = g.kerf, m = g.margin;
    MaxRects space(cutting::UsableLength(g, s) + k, cutting::UsableWidth(g, s) + k);
    std::vector<Placement> placed;
    for (const Want& w : order) {
        const Ways ways = WaysOn(g, s, g.parts[w.part]);
        std::int64_t want = w.most;
        while (want > 0) {
            Rect a{}, b{};
            Length sa = 0, sb = 0;
            const bool straight = space.Best(ways.straight.along + k, ways.straight.across + k, a, sa);
            const bool turned =
                g.parts[w.part].turn && space.Best(ways.turned.along + k, ways.turned.across + k, b, sb);
            if (!straight && !turned) break;
            const bool turn = turned && (!straight || sb < sa);
            const Rect& at = turn ? b : a;
            const cutting::Lying& lying = turn ? ways.turned : ways.straight;
            // Many alike go in as a block, row by row, in the free rectangle found:
            // one update of the free space for the block instead of one a part.
            Rect room{};
            for (const Rect& r : space.Free())
                if (r.x == at.x && r.y == at.y && r.length >= at.length && r.width >= at.width &&
                    static_cast<double>(r.length) * r.width > static_cast<double>(room.length) * room.width)
                    room = r;
            const std::int64_t across = std::max<std::int64_t>(1, room.length / at.length);
            const std::int64_t rows = std::max<std::int64_t>(1, room.width / at.width);
            const std::int64_t n = std::min(want, across * rows);
            const std::int64_t full = n / across, rest = n % across;
            for (std::int64_t i = 0; i < n; ++i)
                placed.push_back(FromEdges(
                    lying, {w.part, at.x + (i % across) * at.length + m, at.y + (i / across) * at.width + m, turn, 0}));
            if (full > 0) space.Use({at.x, at.y, across * at.length, full * at.width});
            if (rest > 0) space.Use({at.x, at.y + full * at.width, rest * at.length, at.width});
            want -= n;
        }
    }
    return placed;
}

// Shelves across the sheet, each as high as its first part (its shorter side across,
// where it may turn); in a shelf, stacks side by side, each as wide as its first part,
// the parts after it laid on it while the shelf's height allows. Three stages of
// guillotine cuts, edge to edge: between the shelves, between the stacks of a shelf,
// between the parts of a stack (each then trimmed to its size).
std::vector<Placement> ByShelves(const PlateGroup& g, const SheetStock& s, const std::vector<Want>& order) {
    const Length k = g.kerf, m = g.margin;
    const Length room = cutting::UsableLength(g, s) + k, height = cutting::UsableWidth(g, s) + k;
    struct Stack {
        Length x, along, used;  // used: of the shelf's height
    };
    struct Shelf {
        Length y, across, used;  // used: of the sheet's length
        std::vector<Stack> stacks;
    };
    std::vector<Shelf> shelves;
    Length usedHeight = 0;
    std::vector<Placement> placed;
    for (const Want& w : order) {
        // Its two ways of lying, footprints along × across; the shorter side across first.
        struct Way {
            Length along, across;
            bool turned;
            cutting::Lying lying;
        };
        const Ways both = WaysOn(g, s, g.parts[w.part]);
        std::vector<Way> ways{{both.straight.along + k, both.straight.across + k, false, both.straight}};
        if (both.mayTurn) ways.push_back({both.turned.along + k, both.turned.across + k, true, both.turned});
        std::stable_sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) { return a.across < b.across; });
        for (std::int64_t left = w.most; left > 0; --left) {
            bool done = false;
            for (Shelf& shelf : shelves) {
                // On a stack first, then a new stack of the shelf.
                for (const Way& way : ways)
                    for (Stack& stack : shelf.stacks)
                        if (!done && way.along <= stack.along && stack.used + way.across <= shelf.across) {
                            placed.push_back(
                                FromEdges(way.lying, {w.part, m + stack.x, m + shelf.y + stack.used, way.turned, 0}));
                            stack.used += way.across;
                            done = true;
                        }
                for (const Way& way : ways)
                    if (!done && way.across <= shelf.across && shelf.used + way.along <= room) {
                        shelf.stacks.push_back({shelf.used, way.along, way.across});
                        placed.push_back(FromEdges(way.lying, {w.part, m + shelf.used, m + shelf.y, way.turned, 0}));
                        shelf.used += way.along;
                        done = true;
                    }
                if (done) break;
            }
            if (done) continue;
            // A new shelf, as high as the part lying its shorter side across.
            const auto way = std::find_if(ways.begin(), ways.end(), [&](const Way& v) {
                return usedHeight + v.across <= height && v.along <= room;
            });
            if (way == ways.end()) break;
            shelves.push_back({usedHeight, way->across, way->along, {{0, way->along, way->across}}});
            placed.push_back(FromEdges(way->lying, {w.part, m, m + usedHeight, way->turned, 0}));
            usedHeight += way->across;
        }
    }
    return placed;
}

}  // namespace

std::vector<Placement> FillSheet(const PlateGroup& g, const SheetStock& s, const std::vector<Want>& order) {
    return g.mode == PlateMode::kShear ? ByShelves(g, s, order) : ByMaxRects(g, s, order);
}

}  // namespace tolvara::modules::cut
