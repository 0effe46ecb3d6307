// Any bytes as a list file: no crash or undefined behaviour, a refusal always says
// why, and every accepted file writes back and reads again to the very same list.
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
    if (a.project != b.project || a.cutting != b.cutting || a.materials.size() != b.materials.size() || a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.materials.size(); ++i) {
        const Material &x = a.materials[i], &y = b.materials[i];
        if (x.name != y.name || !Same(x.density, y.density) || !Same(x.price, y.price)) return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const Item &x = a.items[i], &y = b.items[i];
        if (x.kind != y.kind || x.size != y.size || x.standard != y.standard || x.material != y.material ||
            x.note != y.note || !Same(x.unit_weight, y.unit_weight) || !Same(x.length_mm, y.length_mm) ||
            !Same(x.pieces, y.pieces) || !Same(x.price, y.price))
            return false;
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
    FUZZ_CHECK(Displayable(TotalsLine(totals)));
    for (const SummaryRow& row : Summarize(list)) FUZZ_CHECK(std::isfinite(row.weight) && std::isfinite(row.length_m));
    FUZZ_CHECK(!ToCsv(list).empty());
    FUZZ_CHECK(!ToTsv(list).empty());
    return 0;
}
