// Any bytes as a list file: no crash or undefined behaviour, a refusal always says
// why, and every accepted file writes back and reads again to the very same list.
#include "core/takeoff/coating.h"
#include "core/takeoff/columns.h"
#include "core/takeoff/export.h"
#include "core/takeoff/format.h"
#include "core/takeoff/list_file.h"
#include "fuzz_check.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

using namespace tolvara::takeoff;

namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool SameList(const List& a, const List& b) {
    if (a.project != b.project || a.cutting != b.cutting || a.materials.size() != b.materials.size() ||
        a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        const Material &x = a.materials[i], &y = b.materials[i];
        if (x.name != y.name || !Same(x.density, y.density) || !Same(x.price, y.price)) return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const Item &x = a.items[i], &y = b.items[i];
        if (x.kind != y.kind || x.size != y.size || x.standard != y.standard || x.material != y.material ||
            x.note != y.note || !Same(x.unit_weight, y.unit_weight) || !Same(x.length_mm, y.length_mm) ||
            !Same(x.pieces, y.pieces) || !Same(x.price, y.price) || !Same(x.surface_per_m, y.surface_per_m) ||
            !Same(x.area_mm2, y.area_mm2) || !Same(x.top_face_mm, y.top_face_mm) || x.coating != y.coating)
            return false;
    }
    if (a.default_coating != b.default_coating || a.coatings.size() != b.coatings.size()) return false;
    for (std::size_t s = 0; s < a.coatings.size(); ++s) {
        const CoatingSystem &x = a.coatings[s], &y = b.coatings[s];
        if (x.name != y.name || x.coats.size() != y.coats.size()) return false;
        for (std::size_t c = 0; c < x.coats.size(); ++c) {
            const Coat &p = x.coats[c], &q = y.coats[c];
            if (p.name != q.name || p.kind != q.kind || !Same(p.film_um, q.film_um) ||
                !Same(p.solids_pct, q.solids_pct) || !Same(p.thickness_mm, q.thickness_mm) ||
                !Same(p.density, q.density) || !Same(p.loss_pct, q.loss_pct) || !Same(p.price, q.price))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadResult first = ReadList(bytes, "f.tolvara");
    if (!first.list) {
        FUZZ_CHECK(first.error.rfind("文件 \"f.tolvara\" ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(first.error.empty());
    const List& list = *first.list;
    const std::string text = WriteList(list);
    const ReadResult again = ReadList(text, "f.tolvara");
    FUZZ_CHECK(again.list.has_value());
    FUZZ_CHECK(SameList(list, *again.list));
    FUZZ_CHECK(WriteList(*again.list) == text);

    // What an accepted list shows is finite and never negative.
    const Totals totals = ComputeTotals(list);
    FUZZ_CHECK(std::isfinite(totals.weight) && totals.weight >= 0);
    FUZZ_CHECK(std::isfinite(totals.amount) && totals.amount >= 0);
    FUZZ_CHECK(std::isfinite(totals.pieces) && totals.pieces >= 0);
    FUZZ_CHECK(std::isfinite(totals.surface) && totals.surface >= 0);
    FUZZ_CHECK(std::isfinite(totals.coating) && totals.coating >= 0);
    // An accepted list's systems pass the checks the window's dialog makes.
    FUZZ_CHECK(!CheckCoatings(list.coatings, list.default_coating));
    // Every figure shown is finite and a few dozen characters long: a film of 5e-324 µm
    // once spread paint infinitely far, a length of 5e-324 mm was 330 digits.
    const auto shows = [](Figure figure, double value) {
        return std::isfinite(value) && Shown(figure, value).size() <= 64;
    };
    for (const CoatingLine& line : SummarizeCoatings(list))
        FUZZ_CHECK(shows(Figure::kKg, line.rate) && shows(Figure::kKg, line.litres) && shows(Figure::kKg, line.kg) &&
                   shows(Figure::kYuan, line.money) && line.money >= 0);
    for (std::size_t r = 0; r < list.items.size(); ++r) {
        const RowFigures row = FiguresOf(list, r);
        for (const ItemColumn& column : kItemColumns) {
            if (column.figure == Figure::kText) continue;
            const Cell cell = column.cell(row);
            FUZZ_CHECK(cell.blank || shows(column.figure, cell.number));
        }
    }
    FUZZ_CHECK(Displayable(TotalsLine(totals)));
    for (const SummaryRow& row : Summarize(list)) FUZZ_CHECK(std::isfinite(row.weight) && std::isfinite(row.length_m));
    FUZZ_CHECK(!ToCsv(list).empty());
    FUZZ_CHECK(!ToTsv(list).empty());
    return 0;
}
