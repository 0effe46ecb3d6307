#include "core/sections/quick_entry.h"

#include "core/number.h"
#include "core/sections/families.h"
#include "core/sections/material_words.h"
#include "core/sections/spelling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace tolvara::sections {

namespace {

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

struct Failure {
    std::string message;
    std::size_t at = 0;  // index into the characters
    std::vector<std::string> nearest;
};

// The size of a line read: its section, or why there is none.
struct SpecRead {
    std::optional<Section> section;
    Failure failure;
    int members = 1;               // 2 in 2L50*5: members side by side in one piece
    std::optional<double> length;  // mm, where the size gives it: -10*200*300
};

// Words drawings use that name no one family: refused with the forms that do.
struct Ambiguous {
    std::u32string_view word;
    std::string_view message;
};
constexpr Ambiguous kAmbiguous[] = {
    {U"钢管",
     "“钢管”不知是焊管还是无缝钢管：焊管写作 Φ外径*壁厚（如 Φ114*4），无缝钢管写作 无缝Φ外径*壁厚（如 无缝Φ114*4）"},
    {U"圆管",
     "“圆管”不知是焊管还是无缝钢管：焊管写作 Φ外径*壁厚（如 Φ114*4），无缝钢管写作 无缝Φ外径*壁厚（如 无缝Φ114*4）"},
    {U"δ", "“δ”只给出钢板厚度：钢板写作 -厚*宽 或 -厚*宽*长，如 -10*1500、-10*200*300"},
};

// What reading one field after the size gave: not that field (the word may be a
// material or begin the note), the field, or a field that cannot be (a length of 0).
struct Step {
    enum Outcome { kNotThis, kRead, kFailed } outcome = kNotThis;
    Failure failure;
};

enum class Role { kUnknown, kLengthMm, kLengthM, kPieces };

constexpr std::u32string_view kPieceWords[] = {U"件", U"根", U"支", U"个", U"块", U"张", U"条", U"PCS"};

// The words that begin a size, the longest found at a place, with the families that
// use it in the table's order.
struct WordMatch {
    std::u32string_view word;
    std::vector<const FamilyInfo*> families;
};

class Parser {
public:
    Parser(std::string_view text, std::span<const std::string_view> materials)
        : text_(text), s_(FoldedChars(text)), materials_(materials) {}

    QuickEntryResult Run() {
        QuickEntry entry;
        SpecRead spec = Spec();
        if (!spec.section) return Fail(spec.failure);
        entry.section = std::move(*spec.section);
        entry.length = spec.length;
        lengthInSize_ = spec.length.has_value();
        if (auto failure = Fields(entry)) return Fail(*failure);
        // 2L50*5 × 3 is three pieces of six angles, and the six must be countable too.
        entry.members = spec.members;
        if (spec.members > 1) {
            const Step step = Checked(false, entry.pieces.value_or(1) * spec.members, 0);
            if (step.outcome == Step::kFailed) return Fail(step.failure);
        }
        return {std::move(entry), {}};
    }

    // The size and nothing after it.
    std::optional<SizeRead> SizeAlone() {
        SpecRead spec = Spec();
        if (!spec.section) return std::nullopt;
        SkipBlanks();
        if (!AtEnd()) return std::nullopt;
        return SizeRead{std::move(*spec.section), spec.members, spec.length};
    }

    // Whether the text begins with a word a size begins with (after a count of members).
    bool StartsSection() {
        SkipBlanks();
        const std::size_t at = i_;
        bool yes = RebarGrade().has_value() || !MatchWord().families.empty();
        if (!yes && Peek() >= U'2' && Peek() <= U'9') {
            ++i_;
            yes = !MatchWord().families.empty();
        }
        i_ = at;
        return yes;
    }

    // One length or one count, and nothing else.
    FieldRead Only(bool length) {
        SkipBlanks();
        const std::size_t start = i_;
        const std::string what = length ? "长度" : "件数";
        const auto value = ReadNumber();
        const Role role = value ? UnitAfter() : Role::kUnknown;
        SkipBlanks();
        const bool fits = length ? role != Role::kPieces : role == Role::kUnknown || role == Role::kPieces;
        if (!value || !AtEnd() || !fits)
            return {std::nullopt, "无法识别的" + what + "“" + Slice(start, s_.size()) + "”"};
        const Step step = Checked(length, role == Role::kLengthM ? *value * 1000 : *value, start);
        if (step.outcome == Step::kFailed) return {std::nullopt, step.failure.message};
        return {checked_, {}};
    }

private:
    std::string_view text_;
    std::vector<text::CodePoint> s_;
    std::span<const std::string_view> materials_;
    std::size_t i_ = 0;
    double checked_ = 0;                     // the value Checked accepted
    bool lengthInSize_ = false;              // the size gave the length: -10*200*300
    std::size_t sizeFrom_ = 0, sizeTo_ = 0;  // where the size stands in the line

    bool AtEnd() const { return i_ >= s_.size(); }
    char32_t Peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead].c : U'\0'; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) ++i_;
    }
    bool TokenEnds() const { return AtEnd() || IsBlank(Peek()); }
    std::size_t OffsetOf(std::size_t index) const { return index < s_.size() ? s_[index].offset : text_.size(); }

    QuickEntryResult Fail(const Failure& failure) const {
        QuickEntryResult result;
        result.error.message = failure.message;
        result.error.offset = OffsetOf(failure.at);
        result.error.column = std::min(failure.at, s_.size()) + 1;
        result.error.nearest = failure.nearest;
        return result;
    }

    // The characters from..to as UTF-8, folded.
    std::string Slice(std::size_t from, std::size_t to) const {
        std::string out;
        for (std::size_t k = from; k < to && k < s_.size(); ++k) text::AppendUtf8(out, s_[k].c);
        return out;
    }

    // The word up to the next blank, folded.
    std::string WordAt(std::size_t at) const {
        std::size_t end = at;
        while (end < s_.size() && !IsBlank(s_[end].c)) ++end;
        return Slice(at, end);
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
        if (!BeginsWith(s_, i_, U"HRB")) return std::nullopt;
        std::size_t k = i_ + 3;
        std::string grade = "HRB";
        if (k < s_.size() && Upper(s_[k].c) == U'F') {
            grade += 'F';
            ++k;
        }
        std::size_t digits = 0;
        while (k < s_.size() && IsDigit(s_[k].c) && digits < 3) {
            grade += static_cast<char>(s_[k].c);
            ++k;
            ++digits;
        }
        if (digits != 3) return std::nullopt;
        if (k < s_.size() && Upper(s_[k].c) == U'E') {
            grade += 'E';
            ++k;
        }
        i_ = k;
        return grade;
    }

    // The longest word of the family table at the cursor.
    WordMatch MatchWord() const {
        WordMatch match;
        for (const FamilyInfo& info : kFamilies) {
            for (std::u32string_view word : info.words) {
                if (word.empty() || word.size() < match.word.size() || !BeginsWith(s_, i_, word)) continue;
                // A D is a diameter only before its number, never the start of a word.
                if (word == U"D" && !IsDigit(Peek(1))) continue;
                // Two words of one length found at one place are the same word.
                if (word.size() > match.word.size()) match.families.clear();
                match.word = word;
                match.families.push_back(&info);
            }
        }
        return match;
    }

    SpecRead Refused(std::string message, std::size_t at, std::vector<std::string> nearest = {}) const {
        return {std::nullopt, Failure{std::move(message), at, std::move(nearest)}, 1, std::nullopt};
    }

    SpecRead Spec() {
        SkipBlanks();
        if (AtEnd()) return Refused("空行：请输入规格，例如 L50*4 6000 10", i_);
        const std::size_t start = i_;

        for (const Ambiguous& a : kAmbiguous)
            if (BeginsWith(s_, i_, a.word)) return Refused(std::string(a.message), start);
        // Members side by side, as a schedule writes a pair of angles: 2L50*5, 2[20a.
        int members = 1;
        // Only open rolled sections are laced in pairs; 3PL20*2000 or 2Φ25 is not a built-up member.
        if (Peek() >= U'2' && Peek() <= U'9' && Peek(1) != U'-') {
            ++i_;
            const WordMatch match = MatchWord();
            if (!match.families.empty() && std::all_of(match.families.begin(), match.families.end(),
                                                       [](const FamilyInfo* f) { return BuiltInPairs(f->family); }))
                members = static_cast<int>(s_[start].c - U'0');
            else
                i_ = start;
        }

        TypedSize typed;
        std::vector<const FamilyInfo*> families;
        if (auto grade = RebarGrade()) {
            typed.grade = *grade;
            typed.word = U"钢筋";
            families = {&Info(Family::Rebar)};
        } else {
            WordMatch match = MatchWord();
            if (match.families.empty())
                return Refused("无法识别的规格“" + WordAt(start) + "”：规格以 L、[、I、H、HN、□、-、Φ、钢筋 等开头",
                               start);
            typed.word = match.word;
            families = std::move(match.families);
            i_ += match.word.size();
            if (families.size() == 1 && InSeries(families.front()->family) && typed.word.size() == 2)
                typed.series = text::ToUtf8(typed.word);
        }
        // The word as typed, for the messages.
        const std::string word = Slice(start, i_);
        SkipBlanks();
        // PL-10*200: the plate's dash after its letters.
        if (typed.word == U"PL" && Peek() == U'-') {
            ++i_;
            SkipBlanks();
        }
        const bool round =
            std::any_of(families.begin(), families.end(), [](const FamilyInfo* f) { return f->diameterSign; });
        if (round && typed.word != U"Φ" && typed.word != U"D" &&
            (Peek() == kDiameter || (Upper(Peek()) == U'D' && IsDigit(Peek(1))))) {
            ++i_;
            SkipBlanks();
        }

        std::vector<std::size_t> at;
        const std::size_t firstAt = i_;
        auto first = ReadNumber();
        if (!first) return Refused("“" + word + "”后缺少尺寸", i_);
        typed.dims.push_back(*first);
        at.push_back(firstAt);
        const bool numbered = std::any_of(families.begin(), families.end(), [](const FamilyInfo* f) {
            return f->family == Family::IBeam || f->family == Family::Channel;
        });
        if (numbered && !AtEnd()) {
            const char32_t c = Peek();
            if (c == U'a' || c == U'b' || c == U'c' || c == U'A' || c == U'B' || c == U'C') {
                typed.suffix = static_cast<char>(c >= U'a' ? c : c + 32);
                ++i_;
            }
            // 20a# as drawings number their sections.
            if (Peek() == U'#') ++i_;
        }
        while (true) {
            const std::size_t save = i_;
            SkipBlanks();
            if (AtEnd() || !IsTimes(Peek())) {
                i_ = save;
                break;
            }
            const std::size_t timesAt = i_;
            ++i_;
            SkipBlanks();
            const std::size_t numberAt = i_;
            auto next = ReadNumber();
            if (!next) return Refused("“" + Slice(timesAt, timesAt + 1) + "”后缺少数字", numberAt);
            if (typed.dims.size() == 6) return Refused("尺寸过多", timesAt);
            typed.dims.push_back(*next);
            at.push_back(numberAt);
        }
        if (!AtEnd() && !IsBlank(Peek())) return Refused("规格后有无法识别的字符“" + WordAt(i_) + "”", i_);
        sizeFrom_ = start;
        sizeTo_ = i_;

        for (std::size_t k = 0; k < typed.dims.size(); ++k) {
            const double v = typed.dims[k];
            if (!(v > 0)) return Refused("尺寸必须大于 0", at[k]);
            if (!(v <= kLargestDimension))
                return Refused("尺寸过大（超过 " + NumberToText(kLargestDimension) + " mm）", at[k]);
            if (v < kSmallestDimension)
                return Refused("尺寸过小（小于 " + NumberToText(kSmallestDimension) + " mm）", at[k]);
            typed.dims[k] = *Settled(v);
        }

        // A plate's third number is its length: -10*200*300.
        std::optional<double> length;
        const bool sheet = std::all_of(families.begin(), families.end(), [](const FamilyInfo* f) {
            return f->family == Family::Plate || f->family == Family::FlatBar || f->family == Family::CheckeredPlate;
        });
        if (sheet && typed.dims.size() == 3) {
            const Step step = Checked(true, typed.dims.back(), at.back());
            if (step.outcome == Step::kFailed) return {std::nullopt, step.failure, 1, std::nullopt};
            length = checked_;
            typed.dims.pop_back();
        }

        std::string usage;
        for (const FamilyInfo* family : families) {
            if (!family->Takes(typed.dims.size())) {
                if (!usage.empty()) usage += "；";
                usage += family->usage;
                continue;
            }
            const Weighing weighed = Weigh(*family, typed);
            if (weighed.section) return {weighed.section, {}, members, length};
            if (weighed.refusal) return Refused(weighed.refusal->message, start, weighed.refusal->nearest);
        }
        if (!usage.empty()) return Refused(usage, start);
        return Refused("无法识别的规格“" + WordAt(start) + "”", start);
    }

    // ---- fields after the size -------------------------------------------

    std::optional<Failure> Fields(QuickEntry& entry) {
        while (true) {
            SkipBlanks();
            if (AtEnd()) return std::nullopt;
            const std::size_t start = i_;
            if (IsDigit(Peek()) || Peek() == U'.') {
                const Step step = Number(entry, start);
                if (step.outcome == Step::kFailed) return step.failure;
                if (step.outcome == Step::kRead) continue;
            }
            // A negative figure where a length or a count stands is refused as zero is,
            // not taken for the note.
            i_ = start;
            if (Peek() == U'-' && (IsDigit(Peek(1)) || Peek(1) == U'.') && !(entry.length && entry.pieces)) {
                ++i_;
                QuickEntry probe = entry;
                const Step step = Number(probe, start);
                if (step.outcome == Step::kFailed) return step.failure;
                if (step.outcome == Step::kRead)
                    return Failure{probe.length != entry.length ? "长度必须大于 0" : "件数必须大于 0", start, {}};
            }
            i_ = start;
            if (!entry.material) {
                if (const auto material = MaterialAt(s_, start, materials_)) {
                    entry.material = std::string(material->name);
                    entry.materialAsTyped =
                        std::string(text_.substr(OffsetOf(start), OffsetOf(material->end) - OffsetOf(start)));
                    i_ = material->end;
                    continue;
                }
            }
            Note(entry, start);
            return std::nullopt;
        }
    }

    // The unit written after a number, if any; the cursor after it.
    Role UnitAfter() {
        if (BeginsWith(s_, i_, U"mm")) {
            i_ += 2;
            return Role::kLengthMm;
        }
        if (BeginsWith(s_, i_, U"m") || BeginsWith(s_, i_, U"米")) {
            i_ += 1;
            return Role::kLengthM;
        }
        for (std::u32string_view w : kPieceWords) {
            if (BeginsWith(s_, i_, w)) {
                i_ += w.size();
                return Role::kPieces;
            }
        }
        return Role::kUnknown;
    }

    // A length (mm) or a count within its limits; the value kept in checked_.
    Step Checked(bool isLength, double v, std::size_t start) {
        const auto failed = [&](std::string message) { return Step{Step::kFailed, {std::move(message), start, {}}}; };
        if (!(v > 0)) return failed(isLength ? "长度必须大于 0" : "件数必须大于 0");
        if (!(v <= (isLength ? kMaxLength : kMaxPieces)))
            return failed(isLength ? "长度过大（超过 " + NumberToText(kMaxLength) + " mm）"
                                   : "件数过大（超过 " + NumberToText(kMaxPieces) + "）");
        const auto settled = Settled(v);
        if (!settled) return failed(isLength ? "长度过小" : "件数过小");
        checked_ = *settled;
        return {Step::kRead, {}};
    }

    // A length or a number of pieces, by its unit or, without one, by its place.
    Step Number(QuickEntry& entry, std::size_t start) {
        auto value = ReadNumber();
        if (!value) return {};
        Role role = UnitAfter();
        if (!TokenEnds()) return {};
        // The size gave the length: a second length, or a number after the count, would be a guess.
        const auto lengthTwice = [&] {
            return Step{Step::kFailed,
                        {"长度已写在规格的第三个数中，其后只写件数：如 " + NumberToText(*entry.length) +
                             " mm 长的 2 件写作 " + Slice(sizeFrom_, sizeTo_) + " 2",
                         start,
                         {}}};
        };
        if (role == Role::kUnknown) {
            if (!entry.length)
                role = Role::kLengthMm;
            else if (!entry.pieces)
                role = Role::kPieces;
            else if (lengthInSize_)
                return lengthTwice();
            else
                return {};
        }
        const bool isLength = role != Role::kPieces;
        if (lengthInSize_ && isLength) return lengthTwice();
        std::optional<double>& field = isLength ? entry.length : entry.pieces;
        if (field) return {};
        const Step step = Checked(isLength, role == Role::kLengthM ? *value * 1000 : *value, start);
        if (step.outcome == Step::kRead) field = checked_;
        return step;
    }

    void Note(QuickEntry& entry, std::size_t start) {
        std::size_t last = s_.size();
        while (last > start && IsBlank(s_[last - 1].c)) --last;
        entry.note = std::string(text_.substr(OffsetOf(start), OffsetOf(last) - OffsetOf(start)));
        i_ = s_.size();
    }
};

}  // namespace

bool IsMark(std::string_view w) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < w.size() && letter(w[i])) ++i;
    if (i == 0 || i > 6) return false;
    if (i < w.size() && w[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < w.size() && digit(w[i])) ++i;
    if (i == digits) return false;
    // Further parts: - or / and letters or digits.
    while (i < w.size()) {
        if (w[i] != '-' && w[i] != '/') {
            if (!letter(w[i]) && !digit(w[i])) return false;
            ++i;
            continue;
        }
        if (i + 1 >= w.size() || !(letter(w[i + 1]) || digit(w[i + 1]))) return false;
        ++i;
    }
    return w.size() <= 20;
}

QuickEntryResult ParseQuickEntry(std::string_view line, std::span<const std::string_view> materials) {
    // A leading word that is a mark: the rest of the line is the entry.
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string_view first = line.substr(start, end - start);
    QuickEntryResult whole = Parser(line, materials).Run();
    if (!IsMark(first) || end >= line.size()) return whole;
    QuickEntryResult marked = Parser(line.substr(end), materials).Run();
    if (!marked) {
        // What follows begins no section: the first word was the size ("I20 6000 2").
        if (whole || !Parser(line.substr(end), materials).StartsSection()) return whole;
        // The error where it stands in the whole line.
        marked.error.offset += end;
        marked.error.column += text::CodePoints(line.substr(0, end));
        return marked;
    }
    if (whole) {
        // A first word that begins a longer size ("HRB400 Φ25") is no mark.
        if (!Parser(first, materials).Run()) return whole;
        QuickEntryResult refused;
        refused.error.message =
            "“" + std::string(first) +
            "”既可读作编号，也可读作规格：编号写在规格前，字母后接数字，如 “GL1 HN400*200*8*13 6000 2”；"
            "规格写在前时不加编号";
        refused.error.offset = start;
        refused.error.column = text::CodePoints(line.substr(0, start)) + 1;
        return refused;
    }
    marked.entry->mark = std::string(first);
    return marked;
}

std::optional<SizeRead> ReadSize(std::string_view size) { return Parser(size, {}).SizeAlone(); }

namespace {

// A negative figure is refused as zero is: "长度必须大于 0", not "无法识别".
FieldRead ReadField(std::string_view word, bool length) {
    FieldRead read = Parser(word, {}).Only(length);
    if (read.value) return read;
    std::string_view rest = word;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '-' && Parser(rest.substr(1), {}).Only(length).value)
        return {std::nullopt, Parser("0", {}).Only(length).error};
    return read;
}

}  // namespace

FieldRead ReadLength(std::string_view word) { return ReadField(word, true); }
FieldRead ReadPieces(std::string_view word) { return ReadField(word, false); }

std::optional<double> ReadLengthOrZero(std::string_view word) {
    if (FieldRead read = ReadLength(word); read.value) return read.value;
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || value != 0) return std::nullopt;
    return 0.0;
}

std::string CanonicalText(const QuickEntry& entry) {
    const std::string size =
        entry.members > 1 ? std::to_string(entry.members) + entry.section.size : entry.section.size;
    std::string rest;
    const auto word = [&rest](std::string_view w) { (rest += ' ') += w; };
    if (entry.length) word(NumberToText(*entry.length));
    if (entry.pieces) word(NumberToText(*entry.pieces) + (entry.length ? "" : "件"));
    if (entry.material) word(*entry.material);
    if (!entry.note.empty()) word(entry.note);
    if (!entry.mark.empty()) return entry.mark + " " + size + rest;
    // A size shaped like a mark (I20a) before a note that begins a section (8L50*4) reads
    // both ways; its word set apart ("I 20a") is a size only.
    const std::string_view letters = Info(entry.section.family).mark;
    if (IsMark(size) && size.starts_with(letters) && Parser(rest, {}).StartsSection())
        return std::string(letters) + " " + size.substr(letters.size()) + rest;
    return size + rest;
}

}  // namespace tolvara::sections
