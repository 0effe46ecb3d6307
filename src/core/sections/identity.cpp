#include "core/sections/identity.h"

#include "core/sections/families.h"
#include "core/sections/section.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace tolvara::sections {

namespace {

// The row of a table whose numbers are the identity's, as Section::dims lists them.
template <typename Rows, typename Match, typename From>
std::optional<Section> Row(const Rows& rows, Match match, From from) {
    const auto it = std::find_if(std::begin(rows), std::end(rows), match);
    if (it == std::end(rows)) return std::nullopt;
    return from(*it);
}

// HRB400, HRBF500E: the grades GB/T 1499.2 names, as quick entry reads them.
bool IsRebarGrade(std::string_view word) {
    if (word.substr(0, 3) != "HRB") return false;
    word.remove_prefix(3);
    if (!word.empty() && word.front() == 'F') word.remove_prefix(1);
    if (!word.empty() && word.back() == 'E') word.remove_suffix(1);
    return word.size() == 3 && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The word a section's size text begins with: rebar's grade, a checkered plate's pattern.
std::string WordOf(const Section& section) {
    const std::string_view size = section.size;
    if (section.family == Family::Rebar) {
        const std::string_view prefix = size.substr(0, size.find("Φ"));
        return prefix == "钢筋" ? std::string() : std::string(prefix);
    }
    if (section.family == Family::CheckeredPlate) return std::string(size.substr(0, size.find("花纹板")));
    return {};
}

// The identity as the section's own numbers give it, whether or not it names a section.
std::optional<SectionId> Raw(const Section& section) {
    const std::size_t count = Info(section.family).idNumbers;
    if (section.dims.size() != count) return std::nullopt;
    SectionId id{section.family, {}, WordOf(section)};
    std::copy(section.dims.begin(), section.dims.end(), id.dims.begin());
    // A plate is the same plate whichever of its numbers the calculator's fields held.
    if (id.family == Family::Plate && id.dims[0] > id.dims[1]) std::swap(id.dims[0], id.dims[1]);
    return id;
}

// The section the identity's numbers weigh or look up, before it is checked to give
// the same identity back.
std::optional<Section> Build(const SectionId& id) {
    const auto& d = id.dims;
    switch (id.family) {
    case Family::IBeam:
        return Row(
            kIBeamRows, [&](const TaperedRow& r) { return r.h == d[0] && r.b == d[1] && r.d == d[2] && r.t == d[3]; },
            FromIBeam);
    case Family::Channel:
        return Row(
            kChannelRows, [&](const TaperedRow& r) { return r.h == d[0] && r.b == d[1] && r.d == d[2] && r.t == d[3]; },
            FromChannel);
    case Family::EqualAngle:
        return Row(
            kEqualAngleRows, [&](const EqualAngleRow& r) { return r.b == d[0] && r.d == d[1]; }, FromEqualAngle);
    case Family::UnequalAngle:
        return Row(
            kUnequalAngleRows, [&](const UnequalAngleRow& r) { return r.B == d[0] && r.b == d[1] && r.d == d[2]; },
            FromUnequalAngle);
    case Family::HBeam:
        return Row(
            kHBeamRows, [&](const HBeamRow& r) { return r.h == d[0] && r.b == d[1] && r.t1 == d[2] && r.t2 == d[3]; },
            FromHBeam);
    case Family::SplitTee:
        return Row(
            kSplitTeeRows,
            [&](const SplitTeeRow& r) { return r.h == d[0] && r.b == d[1] && r.t1 == d[2] && r.t2 == d[3]; },
            FromSplitTee);
    case Family::SquareTube:
        return Row(
            kHollowRows, [&](const HollowRow& r) { return r.h == d[0] && r.b == d[0] && r.t == d[1]; }, FromHollow);
    case Family::RectTube:
        return Row(
            kHollowRows, [&](const HollowRow& r) { return r.h == d[0] && r.b == d[1] && r.t == d[2]; }, FromHollow);
    case Family::WeldedH: return WeighWeldedH(d[0], d[1], d[2], d[3]);
    case Family::FlatBar: return WeighFlatBar(d[1], d[0]);
    case Family::Plate: return WeighPlate(d[0], d[1]);
    case Family::CheckeredPlate:
        return WeighCheckeredPlate(d[0], d[1], id.word.empty() ? kCheckeredPattern : std::string_view(id.word));
    case Family::RoundBar: return WeighRoundBar(d[0]);
    case Family::SquareBar: return WeighSquareBar(d[0]);
    case Family::HexBar: return WeighHexBar(d[0]);
    case Family::OctBar: return WeighOctBar(d[0]);
    case Family::SeamlessPipe: return WeighSeamlessPipe(d[0], d[1]);
    case Family::WeldedPipe: return WeighWeldedPipe(d[0], d[1]);
    case Family::Rebar:
        if (!id.word.empty() && !IsRebarGrade(id.word)) return std::nullopt;
        return Row(
            kRebarRows, [&](const RebarRow& r) { return r.d == d[0]; },
            [&](const RebarRow& r) { return FromRebar(r, id.word); });
    case Family::CSection: return WeighCSection(d[0], d[1], d[2], d[3]);
    }
    return std::nullopt;
}

void AppendShortest(std::string& out, double value) {
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

}  // namespace

std::optional<Section> SectionFor(const SectionId& id) {
    auto section = Build(id);
    // Only the identity's own order gives it: a plate 1500 × 6, a rectangular tube
    // 100 × 200, a square tube written as rectangular, numbers past the count.
    if (!section || Raw(*section) != id) return std::nullopt;
    return section;
}

std::optional<SectionId> IdentityOf(const Section& section) {
    auto id = Raw(section);
    if (!id || !SectionFor(*id)) return std::nullopt;
    return id;
}

std::string KeyText(const SectionId& id) {
    std::string text(Info(id.family).key);
    for (std::size_t i = 0; i < Info(id.family).idNumbers; ++i) {
        text += i == 0 ? ':' : '*';
        AppendShortest(text, id.dims[i]);
    }
    if (!id.word.empty()) (text += ':') += id.word;
    return text;
}

std::optional<SectionId> FromKeyText(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const FamilyInfo* family = FamilyByKey(text.substr(0, colon));
    if (!family) return std::nullopt;
    SectionId id{family->family, {}, {}};
    const char* at = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < family->idNumbers; ++i) {
        if (i > 0 && (at == end || *at++ != '*')) return std::nullopt;
        const auto [next, ec] = std::from_chars(at, end, id.dims[i]);
        if (ec != std::errc()) return std::nullopt;
        at = next;
    }
    if (at != end) {
        if (*at != ':' || at + 1 == end) return std::nullopt;
        id.word.assign(at + 1, end);
    }
    if (!SectionFor(id)) return std::nullopt;
    return id;
}

std::string_view WordKey(Family family) {
    if (family == Family::Rebar) return "grade";
    if (family == Family::CheckeredPlate) return "pattern";
    return {};
}

}  // namespace tolvara::sections
