#include "core/sections/lookup.h"

#include "core/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <utility>

namespace tolvara::sections {

namespace {

// "20a" → 20 and 'a'.
std::pair<double, char> SplitNumber(std::string_view number) {
    std::size_t k = 0;
    while (k < number.size() && ((number[k] >= '0' && number[k] <= '9') || number[k] == '.')) ++k;
    double value = 0;
    std::from_chars(number.data(), number.data() + k, value);
    return {value, k < number.size() ? number[k] : '\0'};
}

// The count rows of the table nearest by distance, in the table's order.
template <typename Rows, typename Distance, typename Name>
std::vector<std::string> Nearest(const Rows& rows, Distance distance, Name name, std::size_t count = 3) {
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(distance(rows[i]), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (order.size() > count) order.resize(count);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> names;
    for (const auto& [d, i] : order) names.push_back(name(rows[i]));
    return names;
}

Weighing NotListed(const std::string& typed, std::string_view where, std::vector<std::string> nearest) {
    std::string message = typed;
    message.append(where).append("；相近：").append(Join(nearest));
    return Weighing::Refused(std::move(message), std::move(nearest));
}

Weighing LookUpTapered(const TypedSize& typed, std::span<const TaperedRow> rows, std::string_view mark,
                       Section (*from)(const TaperedRow&)) {
    const double number = typed.dims[0];
    for (const TaperedRow& row : rows) {
        const auto [value, letter] = SplitNumber(row.number);
        if (value == number && letter == typed.suffix) return {from(row), std::nullopt};
    }
    std::string shown(mark);
    shown += NumberToText(number);
    if (typed.suffix) shown += typed.suffix;
    return NotListed(shown, " 不存在",
                     Nearest(
                         rows,
                         [&](const TaperedRow& r) {
                             const auto [value, letter] = SplitNumber(r.number);
                             return std::fabs(value - number) + (typed.suffix && letter != typed.suffix ? 0.5 : 0);
                         },
                         [&](const TaperedRow& r) { return std::string(mark) + std::string(r.number); }));
}

template <typename Rows, typename From>
std::vector<Section> All(const Rows& rows, From from) {
    std::vector<Section> sections;
    sections.reserve(rows.size());
    for (const auto& row : rows) sections.push_back(from(row));
    return sections;
}

template <std::size_t N>
std::vector<Section> Weighed(const std::array<double, N>& sizes, std::optional<Section> (*weigh)(double)) {
    std::vector<Section> sections;
    for (double size : sizes) sections.push_back(*weigh(size));
    return sections;
}

std::string Typed(std::string_view mark, const std::vector<double>& dims) { return std::string(mark) + Dims(dims); }

// A table of rows in series (HW/HM/HN/HT, TW/TM/TN), with models: a size with its
// series word is looked up in that series only, with a bare letter in any. Four
// numbers name a row by its sizes or by its model's; two by its model's height and
// width, or its own. With a bare letter and a welded family beside it, four numbers
// no row has are left to the welded one.
template <typename Rows, typename From, typename Series>
Weighing LookUpSeries(const TypedSize& typed, const Rows& rows, std::string_view bareMark, std::string_view where,
                      From from, Series series, bool weldedBeside) {
    const std::vector<double>& dims = typed.dims;
    const bool bare = typed.series.empty();
    const auto inSeries = [&](const auto& r) { return bare || series(r) == typed.series; };
    const std::string shown = Typed(bare ? bareMark : std::string_view(typed.series), dims);
    if (dims.size() == 4) {
        for (const auto& r : rows)
            if (inSeries(r) && r.h == dims[0] && r.b == dims[1] && r.t1 == dims[2] && r.t2 == dims[3])
                return {from(r), std::nullopt};
        if (bare && weldedBeside) return Weighing::NotOurs();  // welded from plates of those sizes
        // The model's nominal height*width with the row's plates: HT200*100*4*6.
        for (const auto& r : rows)
            if (inSeries(r) && r.modelH == dims[0] && r.modelB == dims[1] && r.t1 == dims[2] && r.t2 == dims[3])
                return {from(r), std::nullopt};
    } else {
        std::vector<Section> actual, model;
        for (const auto& r : rows) {
            if (!inSeries(r)) continue;
            if (r.h == dims[0] && r.b == dims[1]) actual.push_back(from(r));
            if (r.modelH == dims[0] && r.modelB == dims[1]) model.push_back(from(r));
        }
        const auto& hits = actual.empty() ? model : actual;
        if (hits.size() == 1) return {hits.front(), std::nullopt};
        if (hits.size() > 1) {
            std::vector<std::string> names;
            for (const Section& s : hits) names.push_back(s.size);
            return Weighing::Refused(shown + " 有多个规格，请写全：" + Join(names), names);
        }
    }
    return NotListed(shown, where,
                     Nearest(
                         rows,
                         [&](const auto& r) {
                             double d = std::fabs(r.h - dims[0]) + std::fabs(r.b - dims[1]);
                             if (dims.size() == 4) d += std::fabs(r.t1 - dims[2]) + std::fabs(r.t2 - dims[3]);
                             return d + (inSeries(r) ? 0 : 1000);
                         },
                         [&](const auto& r) { return from(r).size; }));
}

Weighing LookUpHollow(const TypedSize& typed) {
    const std::vector<double>& dims = typed.dims;
    const double h = dims.size() == 2 ? dims[0] : std::max(dims[0], dims[1]);
    const double b = dims.size() == 2 ? dims[0] : std::min(dims[0], dims[1]);
    const double t = dims.back();
    for (const HollowRow& r : kHollowRows)
        if (r.h == h && r.b == b && r.t == t) return {FromHollow(r), std::nullopt};
    return NotListed(
        h == b ? Typed("□", {h, t}) : Typed("□", {h, b, t}), " 不在 GB/T 6728 中",
        Nearest(
            kHollowRows,
            [&](const HollowRow& r) { return std::fabs(r.h - h) + std::fabs(r.b - b) + 10 * std::fabs(r.t - t); },
            [](const HollowRow& r) { return FromHollow(r).size; }));
}

Weighing FindIBeam(const TypedSize& typed) { return LookUpTapered(typed, kIBeamRows, "I", FromIBeam); }
Weighing FindChannel(const TypedSize& typed) { return LookUpTapered(typed, kChannelRows, "[", FromChannel); }

Weighing FindEqualAngle(const TypedSize& typed) {
    const std::vector<double>& dims = typed.dims;
    if (dims.size() == 3 && dims[0] != dims[1]) return Weighing::NotOurs();
    const double b = dims[0], d = dims.back();
    for (const EqualAngleRow& r : kEqualAngleRows)
        if (r.b == b && r.d == d) return {FromEqualAngle(r), std::nullopt};
    return NotListed(
        Typed("L", {b, d}), " 不在 GB/T 706 等边角钢中",
        Nearest(
            kEqualAngleRows, [&](const EqualAngleRow& r) { return std::fabs(r.b - b) * 2 + std::fabs(r.d - d); },
            [](const EqualAngleRow& r) { return FromEqualAngle(r).size; }));
}

Weighing FindUnequalAngle(const TypedSize& typed) {
    const std::vector<double>& dims = typed.dims;
    const double big = std::max(dims[0], dims[1]), small = std::min(dims[0], dims[1]), d = dims[2];
    for (const UnequalAngleRow& r : kUnequalAngleRows)
        if (r.B == big && r.b == small && r.d == d) return {FromUnequalAngle(r), std::nullopt};
    return NotListed(Typed("L", {big, small, d}), " 不在 GB/T 706 不等边角钢中",
                     Nearest(
                         kUnequalAngleRows,
                         [&](const UnequalAngleRow& r) {
                             return std::fabs(r.B - big) + std::fabs(r.b - small) + std::fabs(r.d - d);
                         },
                         [](const UnequalAngleRow& r) { return FromUnequalAngle(r).size; }));
}

Weighing FindHBeam(const TypedSize& typed) {
    return LookUpSeries(
        typed, kHBeamRows, "H", " 不在 GB/T 11263 中", FromHBeam,
        [](const HBeamRow& r) { return SeriesName(r.series); }, true);
}

Weighing FindSplitTee(const TypedSize& typed) {
    return LookUpSeries(
        typed, kSplitTeeRows, "T", " 不在 GB/T 11263 剖分T型钢中", FromSplitTee,
        [](const SplitTeeRow& r) { return TSeriesName(r.series); }, false);
}

// "□100*100*4" is a square tube too.
Weighing FindSquareTube(const TypedSize& typed) {
    if (typed.dims.size() == 3 && typed.dims[0] != typed.dims[1]) return Weighing::NotOurs();
    return LookUpHollow(typed);
}

Weighing FindRectTube(const TypedSize& typed) { return LookUpHollow(typed); }

Weighing FindRebar(const TypedSize& typed) {
    const double d = typed.dims[0];
    for (const RebarRow& r : kRebarRows)
        if (r.d == d) return {FromRebar(r, typed.grade), std::nullopt};
    const auto nearest = Nearest(
        kRebarRows, [&](const RebarRow& r) { return std::fabs(r.d - d); },
        [&](const RebarRow& r) { return FromRebar(r, typed.grade).size; });
    return Weighing::Refused("钢筋直径 " + NumberToText(d) + " 不在 GB/T 1499.2 中；相近：" + Join(nearest), nearest);
}

}  // namespace

Weighing LookUp(Family family, const TypedSize& typed) {
    switch (family) {
    case Family::IBeam: return FindIBeam(typed);
    case Family::Channel: return FindChannel(typed);
    case Family::EqualAngle: return FindEqualAngle(typed);
    case Family::UnequalAngle: return FindUnequalAngle(typed);
    case Family::HBeam: return FindHBeam(typed);
    case Family::SplitTee: return FindSplitTee(typed);
    case Family::SquareTube: return FindSquareTube(typed);
    case Family::RectTube: return FindRectTube(typed);
    case Family::Rebar: return FindRebar(typed);
    default: return Weighing::NotOurs();
    }
}

std::vector<Section> CatalogueSizes(Family family) {
    const auto hollows = [](bool square) {
        std::vector<Section> sections;
        for (const HollowRow& r : kHollowRows)
            if ((r.h == r.b) == square) sections.push_back(FromHollow(r));
        return sections;
    };
    switch (family) {
    case Family::IBeam: return All(kIBeamRows, FromIBeam);
    case Family::Channel: return All(kChannelRows, FromChannel);
    case Family::EqualAngle: return All(kEqualAngleRows, FromEqualAngle);
    case Family::UnequalAngle: return All(kUnequalAngleRows, FromUnequalAngle);
    case Family::HBeam: return All(kHBeamRows, FromHBeam);
    case Family::SplitTee: return All(kSplitTeeRows, FromSplitTee);
    case Family::SquareTube: return hollows(true);
    case Family::RectTube: return hollows(false);
    case Family::RoundBar: return Weighed(kRoundSquareSizes, WeighRoundBar);
    case Family::SquareBar: return Weighed(kRoundSquareSizes, WeighSquareBar);
    case Family::HexBar: return Weighed(kHexagonSizes, WeighHexBar);
    case Family::OctBar: return Weighed(kOctagonSizes, WeighOctBar);
    case Family::Rebar: return All(kRebarRows, [](const RebarRow& r) { return FromRebar(r, ""); });
    default: return {};
    }
}

}  // namespace tolvara::sections
