#include "core/sections/quick_entry.h"

#include "core/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace tolvara::sections {

namespace {

// ---- characters -----------------------------------------------------------

constexpr char32_t kDiameter = U'Φ';
constexpr char32_t kTube = U'□';

// One character of the line after normalisation, with where its bytes begin.
struct Char {
    char32_t c;
    std::size_t offset;
};

// Full-width ASCII and the ideographic space become ASCII; ×, x and X between
// numbers are read as '*' by the parser; every diameter sign becomes Φ.
char32_t Normalise(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    switch (c) {
        case 0x3000: case U'\t': case U'\r': case U'\n': case 0x00A0: case U',': case 0x3001: case U';':
            return U' ';
        case 0x00D7: return U'*';                                  // ×
        case 0x03C6: case 0x03D5: case 0x0278: case 0x00D8: case 0x00F8: case 0x2205: case 0x2300:
            return kDiameter;                                      // φ ϕ ɸ Ø ø ∅ ⌀
        case 0x2212: case 0x2013: case 0x2014: return U'-';        // − – —
        case 0x53E3: case 0x25A0: return kTube;                    // 口 ■ typed for □
        case 0x2220: return U'L';                                  // ∠
        default: return c;
    }
}

// UTF-8 → characters; a byte that starts no valid sequence stands for itself as U+FFFD.
std::vector<Char> Decode(std::string_view text) {
    std::vector<Char> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        std::size_t n = 1;
        if (b < 0x80) {
            c = b;
        } else {
            std::size_t need = 0;
            char32_t v = 0;
            if ((b & 0xE0) == 0xC0) { need = 1; v = b & 0x1F; }
            else if ((b & 0xF0) == 0xE0) { need = 2; v = b & 0x0F; }
            else if ((b & 0xF8) == 0xF0) { need = 3; v = b & 0x07; }
            // The continuation bytes must all be there: i + need is the last one.
            bool ok = need > 0 && i + need < text.size();
            if (ok) {
                for (std::size_t k = 1; k <= need; ++k) {
                    const auto cb = static_cast<unsigned char>(text[i + k]);
                    if ((cb & 0xC0) != 0x80) { ok = false; break; }
                    v = (v << 6) | (cb & 0x3F);
                }
            }
            const char32_t minimum = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
            if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                c = v;
                n = need + 1;
            }
        }
        out.push_back({Normalise(c), i});
        i += n;
    }
    return out;
}

std::u32string Normalised(std::string_view text) {
    std::u32string out;
    for (const Char& ch : Decode(text)) out += ch.c;
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t Upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsBlank(char32_t c) { return c == U' '; }
bool IsSeparator(char32_t c) { return c == U'*' || c == U'x' || c == U'X'; }

// ---- numbers --------------------------------------------------------------

// The value a number keeps: the one its shortest text reads back as, so that a
// line written back reads as the same section. Nothing outside what that text
// writes without an exponent.
std::optional<double> Settled(double value) {
    if (!std::isfinite(value) || value < 1e-4 || value >= 1e15) return std::nullopt;
    const std::string text = NumberToText(value);
    double settled = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), settled);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return settled;
}

constexpr double kLargestDimension = 100000;  // mm, as the formulas accept
constexpr double kSmallestDimension = 0.01;   // mm
constexpr double kLargestLength = 1e7;        // mm: 10 km
constexpr double kLargestPieces = 1e7;

// ---- catalogue designations ----------------------------------------------

// "20a" → 20 and 'a'.
std::pair<double, char> SplitNumber(std::string_view number) {
    std::size_t k = 0;
    while (k < number.size() && (IsDigit(static_cast<unsigned char>(number[k])) || number[k] == '.')) ++k;
    double value = 0;
    std::from_chars(number.data(), number.data() + k, value);
    return {value, k < number.size() ? number[k] : '\0'};
}

template <typename Row>
std::vector<std::string> NearestOf(std::span<const Row> rows, const std::function<double(const Row&)>& distance,
                                   const std::function<std::string(const Row&)>& name, std::size_t count = 3) {
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(distance(rows[i]), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (order.size() > count) order.resize(count);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> names;
    for (const auto& [d, i] : order) names.push_back(name(rows[i]));
    return names;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) {
        if (!text.empty()) text += ", ";
        text += n;
    }
    return text;
}

// ---- the parser -----------------------------------------------------------

enum class Form {
    IBeam, Channel, Angle, HSeriesForm, HPlain, WeldedH, Tube, SquareTube, RectTube, Dash, Flat,
    Diameter, RoundBar, WeldedPipe, Seamless, Rebar, SquareBar, HexBar, OctBar, CSection, Checkered,
};

struct Prefix {
    std::u32string_view word;
    Form form;
};

// Longer words before their beginnings; ASCII compared without case.
constexpr Prefix kPrefixes[] = {
    {U"无缝钢管", Form::Seamless}, {U"无缝", Form::Seamless}, {U"焊管", Form::WeldedPipe},
    {U"钢筋", Form::Rebar},        {U"HW", Form::HSeriesForm}, {U"HM", Form::HSeriesForm},
    {U"HN", Form::HSeriesForm},    {U"HT", Form::HSeriesForm}, {U"BH", Form::WeldedH},
    {U"H", Form::HPlain},          {U"SHS", Form::SquareTube}, {U"方管", Form::SquareTube},
    {U"RHS", Form::RectTube},      {U"矩管", Form::RectTube},  {U"□", Form::Tube},
    {U"PL", Form::Dash},           {U"-", Form::Dash},         {U"扁钢", Form::Flat},
    {U"扁", Form::Flat},           {U"方钢", Form::SquareBar}, {U"六角钢", Form::HexBar},
    {U"六角", Form::HexBar},       {U"八角钢", Form::OctBar},  {U"八角", Form::OctBar},
    {U"圆钢", Form::RoundBar},     {U"Φ", Form::Diameter},     {U"D", Form::Diameter},
    {U"L", Form::Angle},           {U"[", Form::Channel},      {U"槽钢", Form::Channel},
    {U"槽", Form::Channel},        {U"工字钢", Form::IBeam},   {U"工", Form::IBeam},
    {U"I", Form::IBeam},           {U"C", Form::CSection},     {U"花纹板", Form::Checkered},
};

struct Failure {
    std::string message;
    std::size_t at;  // index into the characters
    std::vector<std::string> nearest;
};

class Parser {
public:
    Parser(std::string_view text, std::span<const std::string_view> materials)
        : text_(text), s_(Decode(text)), materials_(materials) {}

    QuickEntryResult Run() {
        QuickEntryResult result;
        QuickEntry entry;
        if (auto failure = Spec(entry.section)) return Fail(*failure);
        if (auto failure = Fields(entry)) return Fail(*failure);
        result.entry = std::move(entry);
        return result;
    }

private:
    std::string_view text_;
    std::vector<Char> s_;
    std::span<const std::string_view> materials_;
    std::size_t i_ = 0;

    bool AtEnd() const { return i_ >= s_.size(); }
    char32_t Peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead].c : U'\0'; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) ++i_;
    }
    std::size_t OffsetOf(std::size_t index) const { return index < s_.size() ? s_[index].offset : text_.size(); }

    QuickEntryResult Fail(const Failure& failure) const {
        QuickEntryResult result;
        result.error.message = failure.message;
        result.error.offset = OffsetOf(failure.at);
        result.error.column = std::min(failure.at, s_.size()) + 1;
        result.error.nearest = failure.nearest;
        return result;
    }

    // The characters from..to as UTF-8, normalised.
    std::string Slice(std::size_t from, std::size_t to) const {
        std::string out;
        for (std::size_t k = from; k < to && k < s_.size(); ++k) AppendUtf8(out, s_[k].c);
        return out;
    }

    // The word up to the next blank, normalised.
    std::string WordAt(std::size_t at) const {
        std::size_t end = at;
        while (end < s_.size() && !IsBlank(s_[end].c)) ++end;
        return Slice(at, end);
    }

    bool MatchWord(std::u32string_view word) const {
        if (i_ + word.size() > s_.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (Upper(s_[i_ + k].c) != Upper(word[k])) return false;
        return true;
    }

    // digits with at most one point; nothing when none starts here.
    std::optional<double> ReadNumber() {
        const std::size_t start = i_;
        std::string digits;
        bool point = false;
        while (!AtEnd() && (IsDigit(Peek()) || (Peek() == U'.' && !point))) {
            if (Peek() == U'.') point = true;
            digits += static_cast<char>(Peek());
            ++i_;
        }
        if (digits.empty() || digits == ".") {
            i_ = start;
            return std::nullopt;
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
        if (ec != std::errc() || end != digits.data() + digits.size()) {
            i_ = start;
            return std::nullopt;
        }
        return value;
    }

    // HRB400, HRBF500E ...: the grade, upper case; nothing (position kept) otherwise.
    std::optional<std::string> RebarGrade() {
        if (!MatchWord(U"HRB")) return std::nullopt;
        std::size_t k = i_ + 3;
        std::string grade = "HRB";
        if (k < s_.size() && Upper(s_[k].c) == U'F') { grade += 'F'; ++k; }
        std::size_t digits = 0;
        while (k < s_.size() && IsDigit(s_[k].c) && digits < 3) { grade += static_cast<char>(s_[k].c); ++k; ++digits; }
        if (digits != 3) return std::nullopt;
        if (k < s_.size() && Upper(s_[k].c) == U'E') { grade += 'E'; ++k; }
        i_ = k;
        return grade;
    }

    std::optional<Failure> Spec(Section& section) {
        SkipBlanks();
        if (AtEnd()) return Failure{"空行：请输入规格，例如 L50*4 6000 10", i_, {}};
        const std::size_t start = i_;

        Form form{};
        std::string grade;
        std::string series;
        if (auto g = RebarGrade()) {
            form = Form::Rebar;
            grade = *g;
        } else {
            bool found = false;
            for (const Prefix& p : kPrefixes) {
                if (!MatchWord(p.word)) continue;
                // "D" is a diameter only when a number follows it.
                if (p.form == Form::Diameter && p.word == U"D" && !IsDigit(Peek(1))) continue;
                form = p.form;
                if (form == Form::HSeriesForm) series = {static_cast<char>(Upper(p.word[0])), static_cast<char>(Upper(p.word[1]))};
                i_ += p.word.size();
                found = true;
                break;
            }
            if (!found) {
                return Failure{"无法识别的规格“" + WordAt(start) + "”：规格以 L、[、I、H、HN、□、-、Φ、钢筋 等开头", start, {}};
            }
        }
        const std::string prefixText = Slice(start, i_);
        SkipBlanks();
        // A diameter sign may follow the words that name round sections.
        if ((form == Form::Seamless || form == Form::Rebar || form == Form::RoundBar || form == Form::WeldedPipe) &&
            (Peek() == kDiameter || (Upper(Peek()) == U'D' && IsDigit(Peek(1))))) {
            ++i_;
            SkipBlanks();
        }

        std::vector<double> dims;
        std::vector<std::size_t> dimAt;
        char suffix = '\0';
        const std::size_t firstAt = i_;
        auto first = ReadNumber();
        if (!first) return Failure{"“" + prefixText + "”后缺少尺寸", i_, {}};
        dims.push_back(*first);
        dimAt.push_back(firstAt);
        if ((form == Form::IBeam || form == Form::Channel) && !AtEnd()) {
            const char32_t c = Peek();
            if (c == U'a' || c == U'b' || c == U'c' || c == U'A' || c == U'B' || c == U'C') {
                suffix = static_cast<char>(c >= U'a' ? c : c + 32);
                ++i_;
            }
        }
        while (true) {
            const std::size_t save = i_;
            SkipBlanks();
            if (AtEnd() || !IsSeparator(Peek())) {
                i_ = save;
                break;
            }
            const std::size_t sepAt = i_;
            ++i_;
            SkipBlanks();
            const std::size_t numAt = i_;
            auto next = ReadNumber();
            if (!next) return Failure{"“" + Slice(sepAt, sepAt + 1) + "”后缺少数字", numAt, {}};
            if (dims.size() == 6) return Failure{"尺寸过多", sepAt, {}};
            dims.push_back(*next);
            dimAt.push_back(numAt);
        }
        const std::size_t end = i_;
        if (!AtEnd() && !IsBlank(Peek())) return Failure{"规格后有无法识别的字符“" + WordAt(i_) + "”", i_, {}};

        for (std::size_t k = 0; k < dims.size(); ++k) {
            const double v = dims[k];
            if (!(v > 0)) return Failure{"尺寸必须大于 0", dimAt[k], {}};
            if (!(v <= kLargestDimension)) return Failure{"尺寸过大（超过 100000 mm）", dimAt[k], {}};
            if (v < kSmallestDimension) return Failure{"尺寸过小（小于 0.01 mm）", dimAt[k], {}};
            dims[k] = *Settled(v);
        }
        return Build(form, series, grade, suffix, dims, start, end, section);
    }

    // The numbers of dimensions a form takes: one or two counts, 0 for none.
    using Counts = std::array<std::size_t, 2>;

    std::optional<Failure> Count(const std::vector<double>& dims, Counts allowed, std::string_view how,
                                 std::size_t at) const {
        for (std::size_t n : allowed)
            if (n != 0 && dims.size() == n) return std::nullopt;
        return Failure{std::string(how), at, {}};
    }

    std::optional<Failure> Build(Form form, const std::string& series, const std::string& grade, char suffix,
                                 std::vector<double> dims, std::size_t start, std::size_t end, Section& section) {
        const auto fits = [&](std::optional<Section> s, std::string_view why) -> std::optional<Failure> {
            if (!s) return Failure{std::string(why), start, {}};
            section = std::move(*s);
            return std::nullopt;
        };
        switch (form) {
            case Form::IBeam:
            case Form::Channel: {
                const bool ibeam = form == Form::IBeam;
                if (auto f = Count(dims, {1}, ibeam ? "工字钢写作 I 加型号，如 I20a" : "槽钢写作 [ 加型号，如 [20a", start))
                    return f;
                const std::span<const TaperedRow> rows = ibeam ? std::span<const TaperedRow>(kIBeamRows)
                                                               : std::span<const TaperedRow>(kChannelRows);
                const char* mark = ibeam ? "I" : "[";
                for (const TaperedRow& row : rows) {
                    const auto [value, letter] = SplitNumber(row.number);
                    if (value == dims[0] && letter == suffix) {
                        section = ibeam ? FromIBeam(row) : FromChannel(row);
                        return std::nullopt;
                    }
                }
                const std::string typed = mark + Num(dims[0]) + (suffix ? std::string(1, suffix) : std::string());
                auto nearest = NearestOf<TaperedRow>(
                    rows,
                    [&](const TaperedRow& r) {
                        const auto [value, letter] = SplitNumber(r.number);
                        return std::fabs(value - dims[0]) + (suffix && letter != suffix ? 0.5 : 0);
                    },
                    [&](const TaperedRow& r) { return mark + std::string(r.number); });
                return Failure{typed + " 不存在；相近：" + Join(nearest), start, nearest};
            }
            case Form::Angle: {
                if (auto f = Count(dims, {2, 3}, "角钢写作 L边宽*边厚 或 L长边*短边*边厚，如 L50*4、L100*63*6", start))
                    return f;
                if (dims.size() == 2 || dims[0] == dims[1]) {
                    const double b = dims[0], d = dims.back();
                    for (const EqualAngleRow& r : kEqualAngleRows)
                        if (r.b == b && r.d == d) return section = FromEqualAngle(r), std::nullopt;
                    auto nearest = NearestOf<EqualAngleRow>(
                        kEqualAngleRows, [&](const EqualAngleRow& r) { return std::fabs(r.b - b) * 2 + std::fabs(r.d - d); },
                        [](const EqualAngleRow& r) { return FromEqualAngle(r).size; });
                    return Failure{"L" + Num(b) + "*" + Num(d) + " 不在 GB/T 706 等边角钢中；相近：" + Join(nearest), start, nearest};
                }
                const double big = std::max(dims[0], dims[1]), small = std::min(dims[0], dims[1]), d = dims[2];
                for (const UnequalAngleRow& r : kUnequalAngleRows)
                    if (r.B == big && r.b == small && r.d == d) return section = FromUnequalAngle(r), std::nullopt;
                auto nearest = NearestOf<UnequalAngleRow>(
                    kUnequalAngleRows,
                    [&](const UnequalAngleRow& r) { return std::fabs(r.B - big) + std::fabs(r.b - small) + std::fabs(r.d - d); },
                    [](const UnequalAngleRow& r) { return FromUnequalAngle(r).size; });
                return Failure{"L" + Num(big) + "*" + Num(small) + "*" + Num(d) + " 不在 GB/T 706 不等边角钢中；相近：" + Join(nearest),
                               start, nearest};
            }
            case Form::HSeriesForm:
            case Form::HPlain:
                return HBeam(form, series, dims, start, section);
            case Form::WeldedH: {
                if (auto f = Count(dims, {4}, "焊接H型钢写作 BH高*宽*腹板厚*翼缘厚，如 BH400*200*8*13", start)) return f;
                return fits(WeighWeldedH(dims[0], dims[1], dims[2], dims[3]), "翼缘太厚：高度减去两块翼缘后腹板高度不大于 0");
            }
            case Form::Tube:
            case Form::SquareTube:
            case Form::RectTube: {
                const std::string_view how = form == Form::SquareTube ? "方管写作 □边长*壁厚，如 □100*4"
                                             : form == Form::RectTube ? "矩形管写作 □高*宽*壁厚，如 □200*100*6"
                                                                      : "方管写作 □边长*壁厚，矩形管写作 □高*宽*壁厚";
                if (auto f = Count(dims, form == Form::SquareTube ? Counts{2, 0}
                                         : form == Form::RectTube ? Counts{3, 0}
                                                                  : Counts{2, 3},
                                   how, start))
                    return f;
                const double h = dims.size() == 2 ? dims[0] : std::max(dims[0], dims[1]);
                const double b = dims.size() == 2 ? dims[0] : std::min(dims[0], dims[1]);
                const double t = dims.back();
                for (const HollowRow& r : kHollowRows)
                    if (r.h == h && r.b == b && r.t == t) return section = FromHollow(r), std::nullopt;
                auto nearest = NearestOf<HollowRow>(
                    kHollowRows,
                    [&](const HollowRow& r) { return std::fabs(r.h - h) + std::fabs(r.b - b) + 10 * std::fabs(r.t - t); },
                    [](const HollowRow& r) { return FromHollow(r).size; });
                const std::string typed = h == b ? "□" + Num(h) + "*" + Num(t) : "□" + Num(h) + "*" + Num(b) + "*" + Num(t);
                return Failure{typed + " 不在 GB/T 6728 中；相近：" + Join(nearest), start, nearest};
            }
            case Form::Dash:
            case Form::Flat: {
                if (auto f = Count(dims, {2}, form == Form::Flat ? "扁钢写作 扁宽*厚，如 扁50*5" : "钢板写作 -厚*宽，如 -10*1500", start))
                    return f;
                const double thick = std::min(dims[0], dims[1]), wide = std::max(dims[0], dims[1]);
                if (form == Form::Flat || IsStandardFlatBar(thick, wide)) return fits(WeighFlatBar(thick, wide), "扁钢尺寸不成立");
                return fits(WeighPlate(thick, wide), "钢板尺寸不成立");
            }
            case Form::Diameter:
            case Form::RoundBar:
            case Form::WeldedPipe:
            case Form::Seamless: {
                const Counts allowed = form == Form::Diameter ? Counts{1, 2}
                                      : form == Form::RoundBar ? Counts{1, 0}
                                                               : Counts{2, 0};
                if (auto f = Count(dims, allowed,
                                   form == Form::RoundBar ? "圆钢写作 Φ直径，如 Φ20"
                                   : form == Form::Seamless ? "无缝钢管写作 无缝Φ外径*壁厚，如 无缝Φ114*4"
                                                            : "圆钢写作 Φ直径，钢管写作 Φ外径*壁厚，如 Φ20、Φ114*4",
                                   start))
                    return f;
                if (dims.size() == 1) return fits(WeighRoundBar(dims[0]), "圆钢尺寸不成立");
                if (2 * dims[1] > dims[0]) return Failure{"壁厚不能大于外径的一半", start, {}};
                if (form == Form::Seamless) return fits(WeighSeamlessPipe(dims[0], dims[1]), "钢管尺寸不成立");
                return fits(WeighWeldedPipe(dims[0], dims[1]), "钢管尺寸不成立");
            }
            case Form::Rebar: {
                if (auto f = Count(dims, {1}, "钢筋写作 钢筋Φ直径 或 HRB400Φ直径，如 钢筋Φ20", start)) return f;
                for (const RebarRow& r : kRebarRows)
                    if (r.d == dims[0]) return section = FromRebar(r, grade), std::nullopt;
                auto nearest = NearestOf<RebarRow>(
                    kRebarRows, [&](const RebarRow& r) { return std::fabs(r.d - dims[0]); },
                    [&](const RebarRow& r) { return FromRebar(r, grade).size; });
                return Failure{"钢筋直径 " + Num(dims[0]) + " 不在 GB/T 1499.2 中；相近：" + Join(nearest), start, nearest};
            }
            case Form::SquareBar:
                if (auto f = Count(dims, {1}, "方钢写作 方钢边长，如 方钢20", start)) return f;
                return fits(WeighSquareBar(dims[0]), "方钢尺寸不成立");
            case Form::HexBar:
                if (auto f = Count(dims, {1}, "六角钢写作 六角对边距，如 六角20", start)) return f;
                return fits(WeighHexBar(dims[0]), "六角钢尺寸不成立");
            case Form::OctBar:
                if (auto f = Count(dims, {1}, "八角钢写作 八角对边距，如 八角20", start)) return f;
                return fits(WeighOctBar(dims[0]), "八角钢尺寸不成立");
            case Form::CSection:
                if (auto f = Count(dims, {4}, "C型钢写作 C高*宽*卷边*厚，如 C160*60*20*2.5", start)) return f;
                return fits(WeighCSection(dims[0], dims[1], dims[2], dims[3]), "C型钢尺寸不成立：折弯后展开面积不大于 0");
            case Form::Checkered: {
                if (auto f = Count(dims, {2}, "花纹板写作 花纹板厚*宽，如 花纹板4.5*1500", start)) return f;
                const double thick = std::min(dims[0], dims[1]), wide = std::max(dims[0], dims[1]);
                if (auto s = WeighCheckeredPlate(thick, wide)) return section = std::move(*s), std::nullopt;
                std::vector<std::string> nearest;
                for (double t : CheckeredThicknessValues()) nearest.push_back("花纹板" + Num(t) + "*" + Num(wide));
                std::string list;
                for (double t : CheckeredThicknessValues()) list += (list.empty() ? "" : ", ") + Num(t);
                return Failure{"花纹板厚度 " + Num(thick) + " 不在花纹板表中；可选：" + list, start, nearest};
            }
        }
        (void)end;
        return Failure{"无法识别的规格", start, {}};
    }

    std::optional<Failure> HBeam(Form form, const std::string& series, const std::vector<double>& dims,
                                 std::size_t start, Section& section) {
        const bool plain = form == Form::HPlain;
        if (auto f = Count(dims, {2, 4},
                           plain ? "H型钢写作 H高*宽*腹板厚*翼缘厚 或 HN高*宽，如 HN400*200、H400*200*8*13"
                                 : "H型钢写作 " + series + "高*宽 或 " + series + "高*宽*腹板厚*翼缘厚，如 HN400*200*8*13",
                           start))
            return f;
        const auto inSeries = [&](const HBeamRow& r) { return plain || SeriesName(r.series) == series; };
        const auto name = [](const HBeamRow& r) { return FromHBeam(r).size; };
        std::string typed = (plain ? std::string("H") : series);
        for (std::size_t k = 0; k < dims.size(); ++k) typed += (k ? "*" : "") + Num(dims[k]);

        if (dims.size() == 4) {
            for (const HBeamRow& r : kHBeamRows)
                if (inSeries(r) && r.h == dims[0] && r.b == dims[1] && r.t1 == dims[2] && r.t2 == dims[3])
                    return section = FromHBeam(r), std::nullopt;
            // The model's nominal height*width with the row's plates: HT200*100*4*6.
            if (!plain) {
                for (const HBeamRow& r : kHBeamRows)
                    if (inSeries(r) && r.modelH == dims[0] && r.modelB == dims[1] && r.t1 == dims[2] && r.t2 == dims[3])
                        return section = FromHBeam(r), std::nullopt;
            }
            if (plain) {
                if (auto s = WeighWeldedH(dims[0], dims[1], dims[2], dims[3])) return section = std::move(*s), std::nullopt;
                return Failure{"翼缘太厚：高度减去两块翼缘后腹板高度不大于 0", start, {}};
            }
        } else {
            std::vector<const HBeamRow*> actual, model;
            for (const HBeamRow& r : kHBeamRows) {
                if (!inSeries(r)) continue;
                if (r.h == dims[0] && r.b == dims[1]) actual.push_back(&r);
                if (r.modelH == dims[0] && r.modelB == dims[1]) model.push_back(&r);
            }
            const auto& hits = actual.empty() ? model : actual;
            if (hits.size() == 1) return section = FromHBeam(*hits.front()), std::nullopt;
            if (hits.size() > 1) {
                std::vector<std::string> names;
                for (const HBeamRow* r : hits) names.push_back(name(*r));
                return Failure{typed + " 有多个规格，请写全：" + Join(names), start, names};
            }
        }
        auto nearest = NearestOf<HBeamRow>(
            kHBeamRows,
            [&](const HBeamRow& r) {
                double d = std::fabs(r.h - dims[0]) + std::fabs(r.b - dims[1]);
                if (dims.size() == 4) d += std::fabs(r.t1 - dims[2]) + std::fabs(r.t2 - dims[3]);
                return d + (inSeries(r) ? 0 : 1000);
            },
            name);
        return Failure{typed + " 不在 GB/T 11263 中；相近：" + Join(nearest), start, nearest};
    }

    // ---- fields after the size -------------------------------------------

    static constexpr std::u32string_view kPieceWords[] = {U"件", U"根", U"支", U"个", U"块", U"张", U"条", U"PCS"};

    std::optional<Failure> Fields(QuickEntry& entry) {
        while (true) {
            SkipBlanks();
            if (AtEnd()) return std::nullopt;
            const std::size_t start = i_;
            if (IsDigit(Peek()) || Peek() == U'.') {
                if (auto handled = Number(entry, start)) {
                    if (handled->has_value()) return **handled;
                    continue;
                }
            }
            i_ = start;
            if (!entry.material && Material(entry)) continue;
            i_ = start;
            Note(entry, start);
            return std::nullopt;
        }
    }

    bool TokenEnds() const { return AtEnd() || IsBlank(Peek()); }

    // A length or a number of pieces. Nothing when the word is not one (it may be a
    // material or begin the note); a failure when it is one that cannot be.
    std::optional<std::optional<Failure>> Number(QuickEntry& entry, std::size_t start) {
        auto value = ReadNumber();
        if (!value) return std::nullopt;
        enum class Role { Unknown, LengthMm, LengthM, Pieces } role = Role::Unknown;
        if (MatchWord(U"mm")) { i_ += 2; role = Role::LengthMm; }
        else if (MatchWord(U"m") || MatchWord(U"米")) { i_ += 1; role = Role::LengthM; }
        else {
            for (std::u32string_view w : kPieceWords)
                if (MatchWord(w)) { i_ += w.size(); role = Role::Pieces; break; }
        }
        if (!TokenEnds()) return std::nullopt;
        if (role == Role::Unknown) {
            if (!entry.length) role = Role::LengthMm;
            else if (!entry.pieces) role = Role::Pieces;
            else return std::nullopt;
        }
        const bool isLength = role != Role::Pieces;
        if (isLength ? entry.length.has_value() : entry.pieces.has_value()) return std::nullopt;
        double v = *value;
        if (role == Role::LengthM) v *= 1000;
        if (!(v > 0)) return std::optional<Failure>(Failure{isLength ? "长度必须大于 0" : "件数必须大于 0", start, {}});
        if (!(v <= (isLength ? kLargestLength : kLargestPieces)))
            return std::optional<Failure>(Failure{isLength ? "长度过大（超过 10 km）" : "件数过大", start, {}});
        const auto settled = Settled(v);
        if (!settled) return std::optional<Failure>(Failure{isLength ? "长度过小" : "件数过小", start, {}});
        (isLength ? entry.length : entry.pieces) = *settled;
        return std::optional<Failure>();
    }

    // Short forms of the default table's names, used only when the table has that name.
    static std::optional<std::string_view> ShortForm(const std::string& word) {
        std::string w;
        for (char c : word) w += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        if (w == "304" || w == "SS304" || w == "S30408" || w == "304不锈钢") return "不锈钢 304";
        if (w == "316" || w == "316L" || w == "SS316" || w == "SS316L" || w == "S31608" || w == "316不锈钢")
            return "不锈钢 316";
        if (w == "AL" || w == "铝合金") return "铝";
        if (w == "CU" || w == "T2" || w == "铜") return "紫铜";
        if (w == "H62" || w == "H59") return "黄铜";
        if (w == "碳素钢" || w == "普碳钢") return "碳钢";
        // Structural grades: Q235, Q345B, Q355C ...
        for (std::string_view grade : {"Q235", "Q345", "Q355", "Q390", "Q420"}) {
            if (w.size() < grade.size() || w.compare(0, grade.size(), grade) != 0) continue;
            const std::string rest = w.substr(grade.size());
            if (rest.empty() || (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'E')) return "碳钢";
        }
        return std::nullopt;
    }

    bool HasMaterial(std::string_view name) const {
        return std::find(materials_.begin(), materials_.end(), name) != materials_.end();
    }

    // A name of the table (blanks inside it optional, ASCII without case) or a short form.
    bool Material(QuickEntry& entry) {
        const std::size_t start = i_;
        std::size_t bestEnd = start;
        std::string_view best;
        for (std::string_view name : materials_) {
            const std::u32string want = Normalised(name);
            std::size_t k = start;
            bool ok = true;
            for (char32_t c : want) {
                if (IsBlank(c)) continue;
                while (k < s_.size() && IsBlank(s_[k].c)) ++k;
                if (k >= s_.size() || Upper(s_[k].c) != Upper(c)) { ok = false; break; }
                ++k;
            }
            if (!ok || want.empty()) continue;
            if (k < s_.size() && !IsBlank(s_[k].c)) continue;
            if (k > bestEnd) { bestEnd = k; best = name; }
        }
        if (bestEnd == start) {
            const std::string word = WordAt(start);
            const auto name = ShortForm(word);
            if (!name || !HasMaterial(*name)) return false;
            best = *name;
            bestEnd = start;
            while (bestEnd < s_.size() && !IsBlank(s_[bestEnd].c)) ++bestEnd;
        }
        entry.material = std::string(best);
        entry.materialAsTyped = std::string(text_.substr(OffsetOf(start), OffsetOf(bestEnd) - OffsetOf(start)));
        i_ = bestEnd;
        return true;
    }

    void Note(QuickEntry& entry, std::size_t start) {
        std::size_t last = s_.size();
        while (last > start && IsBlank(s_[last - 1].c)) --last;
        entry.note = std::string(text_.substr(OffsetOf(start), OffsetOf(last) - OffsetOf(start)));
        i_ = s_.size();
    }
};

// ---- completion -----------------------------------------------------------

struct Designation {
    std::u32string key;  // what a typed prefix is compared with
    std::size_t ordinal; // catalogue order
    std::string text;    // what is offered
};

std::vector<Designation> BuildIndex() {
    std::vector<Designation> all;
    std::size_t ordinal = 0;
    const auto add = [&](const std::string& text, const std::string& key) {
        std::u32string k;
        for (char32_t c : Normalised(key)) k += Upper(c);
        all.push_back({std::move(k), ordinal, text});
    };
    const auto offer = [&](const std::string& text) { add(text, text); ++ordinal; };
    for (const auto& r : kIBeamRows) offer(FromIBeam(r).size);
    for (const auto& r : kChannelRows) offer(FromChannel(r).size);
    for (const auto& r : kEqualAngleRows) offer(FromEqualAngle(r).size);
    for (const auto& r : kUnequalAngleRows) offer(FromUnequalAngle(r).size);
    for (const auto& r : kHBeamRows) {
        const std::string text = FromHBeam(r).size;
        add(text, text);
        add(text, std::string("H").append(text, 2));  // "H400*200*8*13" is the same row
        ++ordinal;
    }
    for (const auto& r : kHollowRows) offer(FromHollow(r).size);
    for (double d : kRoundSquareSizes) offer("Φ" + Num(d));
    for (double d : kRoundSquareSizes) offer("方钢" + Num(d));
    for (double d : kHexagonSizes) offer("六角" + Num(d));
    for (double d : kOctagonSizes) offer("八角" + Num(d));
    for (const auto& r : kRebarRows) offer(FromRebar(r, "").size);
    std::sort(all.begin(), all.end(), [](const Designation& a, const Designation& b) { return a.key < b.key; });
    return all;
}

const std::vector<Designation>& Index() {
    static const std::vector<Designation> index = BuildIndex();
    return index;
}

// The prefix as the index spells it: aliases replaced, blanks dropped, upper case.
std::u32string CompletionKey(std::string_view prefix) {
    std::u32string s;
    for (char32_t c : Normalised(prefix))
        if (!IsBlank(c)) s += Upper(c);
    for (char32_t& c : s)
        if (c == U'X') c = U'*';
    struct Alias { std::u32string_view from, to; };
    constexpr Alias aliases[] = {
        {U"工字钢", U"I"}, {U"工", U"I"},   {U"槽钢", U"["},  {U"槽", U"["},     {U"SHS", U"□"},
        {U"RHS", U"□"},    {U"方管", U"□"}, {U"矩管", U"□"},  {U"圆钢", U"Φ"},   {U"D", U"Φ"},
        {U"六角钢", U"六角"}, {U"八角钢", U"八角"}, {U"钢筋", U"钢筋Φ"},
    };
    for (const Alias& a : aliases) {
        if (s.starts_with(a.from)) {
            std::u32string rest = s.substr(a.from.size());
            if (a.to == U"钢筋Φ" && rest.starts_with(U"Φ")) rest.erase(0, 1);
            s = std::u32string(a.to) + rest;
            break;
        }
    }
    return s;
}

}  // namespace

QuickEntryResult ParseQuickEntry(std::string_view line, std::span<const std::string_view> materials) {
    return Parser(line, materials).Run();
}

std::string CanonicalText(const QuickEntry& entry) {
    std::string text = entry.section.size;
    if (entry.length) text += " " + Num(*entry.length);
    if (entry.pieces) text += " " + Num(*entry.pieces) + (entry.length ? "" : "件");
    if (entry.material) text += " " + *entry.material;
    if (!entry.note.empty()) text += " " + entry.note;
    return text;
}

std::vector<std::string> CompleteSpec(std::string_view prefix, std::size_t limit) {
    const std::u32string key = CompletionKey(prefix);
    const auto& index = Index();
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const Designation& d, const std::u32string& k) { return d.key < k; });
    std::vector<const Designation*> hits;
    for (; it != index.end() && it->key.starts_with(key); ++it) hits.push_back(&*it);
    std::sort(hits.begin(), hits.end(), [](const Designation* a, const Designation* b) { return a->ordinal < b->ordinal; });
    std::vector<std::string> out;
    for (const Designation* d : hits) {
        if (out.size() >= limit) break;
        if (out.empty() || out.back() != d->text) out.push_back(d->text);
    }
    return out;
}

}  // namespace tolvara::sections
