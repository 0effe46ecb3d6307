// Random plate nesting problems, from a list of a few plate rows (and now and then a
// welded H) and any plate settings that pass their check, in both ways of cutting:
// every layout passes the one checker (inside the sheet less its margin, or running
// to the edges of a sheet as wide as the part, or the sheet whole; a kerf
// between parts, turns only where allowed, the shear's cuts edge to edge, every
// part as often as its row asks, sheets on hand respected, the figures adding up),
// no plan is worse than the shelf baseline or below its own bound, and what the
// writers and the DXF make of it is finite text.
#include "core/cutting/check.h"
#include "core/cutting/dxf.h"
#include "core/cutting/writers.h"
#include "core/sections/families.h"
#include "core/takeoff/section_rows.h"
#include "fuzz_check.h"
#include "modules/cut/solve.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace tolvara;

namespace {

double Mm(FuzzedDataProvider& in, int least, int most) {
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        return in.ConsumeFloatingPointInRange(static_cast<double>(least), static_cast<double>(most));
    return in.ConsumeIntegralInRange(least * 10, most * 10) / 10.0;
}

// A plate or a welded H row, weighed and identified as the list's doors do it.
takeoff::Item Row(FuzzedDataProvider& in) {
    takeoff::Item item;
    const bool weldedH = in.ConsumeIntegralInRange(0, 6) == 0;
    const std::string size = weldedH ? "BH" + std::to_string(in.ConsumeIntegralInRange(150, 900)) + "*" +
                                           std::to_string(in.ConsumeIntegralInRange(100, 400)) + "*" +
                                           std::to_string(in.ConsumeIntegralInRange(6, 16)) + "*" +
                                           std::to_string(in.ConsumeIntegralInRange(8, 25))
                                     : "-" + std::to_string(in.ConsumeIntegralInRange(3, 40)) + "*" +
                                           std::to_string(in.ConsumeIntegralInRange(20, 2600));
    const auto section = takeoff::SectionOfText(weldedH ? "焊接H型钢" : "钢板", size, 0);
    item.kind = weldedH ? "焊接H型钢" : "钢板";
    item.size = size;
    if (section) {
        item.unit_weight = section->unitWeight;
        takeoff::TakeSection(item, *section);
    }
    item.length_mm = Mm(in, 1, 12000);
    item.pieces = in.ConsumeIntegralInRange(0, 11) == 0 ? 2.5 : in.ConsumeIntegralInRange(1, 60);
    item.material = in.ConsumeBool() ? "碳钢" : "Q355B";
    item.price = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange(1, 9000);
    if (in.ConsumeIntegralInRange(0, 4) == 0) item.note = "不可旋转";
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    takeoff::List list = takeoff::NewList();
    list.materials.push_back({"Q355B", 7.85, 0});
    if (in.ConsumeIntegralInRange(0, 9) == 0) {
        // The shape that met CBC's abort: two rows of very different sizes, one large
        // plate and many equal narrow ones, on the mill sizes.
        for (const bool large : {true, false}) {
            takeoff::Item item = Row(in);
            const std::string t = std::to_string(in.ConsumeIntegralInRange(4, 20));
            item.kind = "钢板";
            item.size =
                "-" + t + "*" +
                std::to_string(large ? in.ConsumeIntegralInRange(1000, 1700) : in.ConsumeIntegralInRange(100, 600));
            item.section.reset();
            if (const auto section = takeoff::SectionOfText(item.kind, item.size, 0)) {
                item.unit_weight = section->unitWeight;
                takeoff::TakeSection(item, *section);
            }
            item.length_mm = large ? Mm(in, 1000, 3000) : Mm(in, 3000, 7000);
            item.pieces = large ? 1 : in.ConsumeIntegralInRange(10, 60);
            list.items.push_back(item);
        }
    } else {
        for (int r = in.ConsumeIntegralInRange(1, 7); r > 0; --r) list.items.push_back(Row(in));
    }

    cutting::Settings s;
    takeoff::PlateSettings& p = s.plates;
    for (int k = in.ConsumeIntegralInRange(0, 3); k > 0; --k) {
        takeoff::SheetSize sheet{Mm(in, 1, 3000), Mm(in, 1, 12000), std::nullopt, std::nullopt};
        if (in.ConsumeIntegralInRange(0, 3) == 0) sheet.on_hand = in.ConsumeIntegralInRange(0, 20);
        if (in.ConsumeIntegralInRange(0, 2) == 0) sheet.price = in.ConsumeIntegralInRange(0, 900000) / 100.0;
        p.sheets.push_back(sheet);
    }
    p.kerf_mm = in.ConsumeIntegralInRange(0, 3) == 0 ? Mm(in, 0, 40) : in.ConsumeIntegralInRange(0, 5);
    p.margin_mm = in.ConsumeBool() ? 0 : Mm(in, 0, 60);
    p.mode = in.ConsumeBool() ? takeoff::PlateMode::kShear : takeoff::PlateMode::kCnc;
    p.rotate = in.ConsumeIntegralInRange(0, 3) != 0;
    // Now and then a sheet as wide as a row's plate, or as large: parts that run to its edges.
    if (in.ConsumeIntegralInRange(0, 2) == 0) {
        const takeoff::Item& row = list.items[in.ConsumeIntegralInRange<std::size_t>(0, list.items.size() - 1)];
        if (row.section && row.section->family == sections::Family::Plate)
            p.sheets.push_back({row.section->dims[1], in.ConsumeBool() ? row.length_mm : Mm(in, 1, 12000), std::nullopt,
                                std::nullopt});
    }
    if (takeoff::CheckCuttingSettings(s)) return 0;

    const cutting::Groups groups = cutting::FromList(list, s);
    cutting::Options options;
    options.time_limit_s = 0.05;
    std::atomic<bool> cancel{in.ConsumeIntegralInRange(0, 15) == 0};
    const cutting::Plan plan = tolvara::modules::cut::Solve(groups, options, {}, &cancel);

    const std::vector<std::string> problems = cutting::CheckPlan(groups, plan);
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) std::fprintf(stderr, "%s", cutting::PlanJson(plan).c_str());
    FUZZ_CHECK(problems.empty());
    for (std::size_t i = 0; i < plan.plate_groups.size(); ++i) {
        const cutting::PlateGroupPlan& g = plan.plate_groups[i];
        const cutting::PlateGroupPlan shelves = cutting::ShelfPlan(groups.plates[i]);
        FUZZ_CHECK(g.error.empty() || !shelves.error.empty());
        if (!g.error.empty() || !shelves.error.empty()) continue;
        const double value = cutting::ObjectiveValue(g), baseline = cutting::ObjectiveValue(shelves);
        FUZZ_CHECK(value <= baseline + 1e-9 * std::max(1.0, baseline) + 0.5);
        FUZZ_CHECK(std::isfinite(g.lower_bound) && g.lower_bound <= value + 0.5 + 1e-9 * value);
        const cutting::PartLabel label = [](std::size_t row) { return "第 " + std::to_string(row) + " 项"; };
        for (const cutting::SheetLayout& sheet : g.sheets) FUZZ_CHECK(Displayable(cutting::SheetDxf(g, sheet, label)));
    }
    FUZZ_CHECK(Displayable(cutting::PlanText(plan)));
    FUZZ_CHECK(Displayable(cutting::PlanCsv(plan)));
    FUZZ_CHECK(Displayable(cutting::PlanJson(plan)));
    return 0;
}
