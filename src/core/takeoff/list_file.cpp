#include "core/takeoff/list_file.h"

#include "core/files.h"
#include "core/sections/families.h"
#include "core/sections/identity.h"
#include "core/sections/section.h"
#include "core/takeoff/coating.h"
#include "core/takeoff/cutting_settings.h"
#include "core/takeoff/format.h"
#include "core/takeoff/section_rows.h"
#include "core/text/utf8.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace tolvara::takeoff {

namespace {
// The file's keys, spelled once for the writer and the reader; an object's in the
// order they are written and reported missing, those it may leave out last.
enum ItemKey {
    kKind,
    kSize,
    kStandard,
    kUnitWeight,
    kLength,
    kPieces,
    kMaterial,
    kPrice,
    kNote,
    kSurfacePerMetre,
    kArea,
    kTopFace,
    kCoating,
    kSectionKey,
    kMark,
    kMembers,
    kItemKeys
};
constexpr std::size_t kItemRequired = kSurfacePerMetre;
constexpr std::array<std::string_view, kItemKeys> kItemKeyNames = {
    "kind", "size",          "standard", "unit_weight", "length_mm", "pieces",  "material", "price",
    "note", "surface_per_m", "area_mm2", "top_face_mm", "coating",   "section", "mark",     "members"};
enum MaterialKey { kName, kDensity, kMaterialPrice, kMaterialKeys };
constexpr std::array<std::string_view, kMaterialKeys> kMaterialKeyNames = {"name", "density", "price"};
enum CoatingKey { kCoatingName, kCoats, kCoatingKeys };
constexpr std::array<std::string_view, kCoatingKeys> kCoatingKeyNames = {"name", "coats"};
// A coat's figures: those of paint, then those of fire protection, then both kinds'.
enum CoatKey { kCoatName, kCoatKind, kFilm, kSolids, kThickness, kFireDensity, kLoss, kCoatPrice, kCoatKeys };
constexpr std::array<std::string_view, kCoatKeys> kCoatKeyNames = {"name",         "kind",    "film_um",  "solids_pct",
                                                                   "thickness_mm", "density", "loss_pct", "price"};
constexpr std::array<std::string_view, 2> kCoatKindNames = {"paint", "fire"};  // CoatKind's order
enum RootKey { kFormat, kVersion, kProject, kMaterials, kItems, kCoatings, kDefaultCoating, kRootKeys };
constexpr std::size_t kRootRequired = kCoatings;
constexpr std::array<std::string_view, kRootKeys> kRootKeyNames = {"format", "version",  "project",        "materials",
                                                                   "items",  "coatings", "default_coating"};
// Optional: how the sections are cut (cutting_settings.h).
constexpr std::string_view kCuttingKey = "cutting";
// A row's section: its family's key and numbers, and its word under the key of the
// family's own (sections::WordKey). Every key is read, so that a word of the wrong
// family is not mistaken for an unknown key.
enum SectionKey { kFamily, kDims, kGrade, kPattern, kSectionKeys };
constexpr std::array<std::string_view, kSectionKeys> kSectionKeyNames = {"family", "dims", "grade", "pattern"};
constexpr std::size_t kSectionRequired = kGrade;

}  // namespace

// ---- writing ---------------------------------------------------------------------
namespace {

// Texts are encoded by nlohmann-json, numbers by the standard library's shortest
// form; only the layout around them is written here.
void AppendString(std::string& out, std::string_view raw) {
    // Bytes that are not UTF-8 become U+FFFD rather than an exception.
    out += nlohmann::json(std::string(raw)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest text that reads back as the same double ("6000", "3.059"), which
// is JSON's number grammar too; JSON has no inf or nan, and no value of a valid
// list is either.
void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) value = 0;
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value + 0.0);
    out.append(buffer.data(), result.ptr);
}

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    void Key(std::string_view key, int indent) {
        out_.append(static_cast<std::size_t>(indent), ' ');
        AppendString(out_, key);
        out_ += ": ";
    }
    void Text(std::string_view key, std::string_view value, int indent, bool last = false) {
        Key(key, indent);
        AppendString(out_, value);
        End(last);
    }
    void Number(std::string_view key, double value, int indent, bool last = false) {
        Key(key, indent);
        AppendNumber(out_, value);
        End(last);
    }
    void End(bool last) { out_ += last ? "\n" : ",\n"; }

private:
    std::string& out_;
};

// On one line: {"family": "equal_angle", "dims": [50, 4]}, and the word where there is one.
void AppendSection(std::string& out, const sections::SectionId& id) {
    const sections::FamilyInfo& family = sections::Info(id.family);
    out += "{";
    AppendString(out, kSectionKeyNames[kFamily]);
    out += ": ";
    AppendString(out, family.key);
    out += ", ";
    AppendString(out, kSectionKeyNames[kDims]);
    out += ": [";
    for (std::size_t i = 0; i < family.idNumbers; ++i) {
        if (i > 0) out += ", ";
        AppendNumber(out, id.dims[i]);
    }
    out += "]";
    if (!id.word.empty()) {
        out += ", ";
        AppendString(out, sections::WordKey(id.family));
        out += ": ";
        AppendString(out, id.word);
    }
    out += "}";
}

void WriteCoatings(JsonWriter& w, std::string& out, const List& list) {
    w.Key(kRootKeyNames[kCoatings], 2);
    out += "[\n";
    for (std::size_t s = 0; s < list.coatings.size(); ++s) {
        const CoatingSystem& system = list.coatings[s];
        out += "    {\n";
        w.Text(kCoatingKeyNames[kCoatingName], system.name, 6);
        w.Key(kCoatingKeyNames[kCoats], 6);
        out += system.coats.empty() ? "[]" : "[\n";
        for (std::size_t c = 0; c < system.coats.size(); ++c) {
            const Coat& coat = system.coats[c];
            const bool fire = coat.kind == CoatKind::kFire;
            out += "        {\n";
            w.Text(kCoatKeyNames[kCoatName], coat.name, 10);
            w.Text(kCoatKeyNames[kCoatKind], kCoatKindNames[fire], 10);
            if (fire) {
                w.Number(kCoatKeyNames[kThickness], coat.thickness_mm, 10);
                w.Number(kCoatKeyNames[kFireDensity], coat.density, 10);
            } else {
                w.Number(kCoatKeyNames[kFilm], coat.film_um, 10);
                w.Number(kCoatKeyNames[kSolids], coat.solids_pct, 10);
            }
            w.Number(kCoatKeyNames[kLoss], coat.loss_pct, 10);
            w.Number(kCoatKeyNames[kCoatPrice], coat.price, 10, true);
            out += c + 1 < system.coats.size() ? "        },\n" : "        }\n      ]";
        }
        w.End(true);
        out += s + 1 < list.coatings.size() ? "    },\n" : "    }\n  ]";
    }
    w.End(false);
    w.Text(kRootKeyNames[kDefaultCoating], list.default_coating, 2);
}

}  // namespace

std::string WriteList(const List& list) {
    std::string out;
    out.reserve(512 + list.materials.size() * 96 + list.items.size() * 320);
    JsonWriter w(out);
    out += "{\n";
    w.Text(kRootKeyNames[kFormat], kFileFormat, 2);
    w.Number(kRootKeyNames[kVersion], kFileVersion, 2);
    w.Text(kRootKeyNames[kProject], list.project, 2);
    w.Key(kRootKeyNames[kMaterials], 2);
    out += list.materials.empty() ? "[]" : "[\n";
    for (std::size_t i = 0; i < list.materials.size(); ++i) {
        const Material& m = list.materials[i];
        out += "    {\n";
        w.Text(kMaterialKeyNames[kName], m.name, 6);
        w.Number(kMaterialKeyNames[kDensity], m.density, 6);
        w.Number(kMaterialKeyNames[kMaterialPrice], m.price, 6, true);
        out += i + 1 < list.materials.size() ? "    },\n" : "    }\n  ]";
    }
    w.End(false);
    // A list without coating systems is written as lists were before they had them.
    if (!list.coatings.empty()) WriteCoatings(w, out, list);
    w.Key(kRootKeyNames[kItems], 2);
    out += list.items.empty() ? "[]" : "[\n";
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const Item& item = list.items[i];
        out += "    {\n";
        // A mark only where the row has one: a list without marks is written as before.
        if (!item.mark.empty()) w.Text(kItemKeyNames[kMark], item.mark, 6);
        w.Text(kItemKeyNames[kKind], item.kind, 6);
        w.Text(kItemKeyNames[kSize], item.size, 6);
        w.Text(kItemKeyNames[kStandard], item.standard, 6);
        w.Number(kItemKeyNames[kUnitWeight], item.unit_weight, 6);
        w.Number(kItemKeyNames[kLength], item.length_mm, 6);
        w.Number(kItemKeyNames[kPieces], item.pieces, 6);
        // Members side by side only where there are more than one: 2L50*5.
        if (item.members != 1) w.Number(kItemKeyNames[kMembers], item.members, 6);
        w.Text(kItemKeyNames[kMaterial], item.material, 6);
        w.Number(kItemKeyNames[kPrice], item.price, 6);
        // The optional keys only where the row has them: unknown figures are left out.
        const bool surface = item.surface_per_m != 0, area = item.area_mm2 != 0, top = item.top_face_mm != 0;
        // A row names its system; "" for none, nothing where it follows the default.
        const bool coating = item.coating == kNotPainted ||
                             (item.coating >= 0 && static_cast<std::size_t>(item.coating) < list.coatings.size());
        const bool section = item.section.has_value();
        w.Text(kItemKeyNames[kNote], item.note, 6, !(surface || area || top || coating || section));
        if (surface)
            w.Number(kItemKeyNames[kSurfacePerMetre], item.surface_per_m, 6, !(area || top || coating || section));
        if (area) w.Number(kItemKeyNames[kArea], item.area_mm2, 6, !(top || coating || section));
        if (top) w.Number(kItemKeyNames[kTopFace], item.top_face_mm, 6, !(coating || section));
        if (coating)
            w.Text(kItemKeyNames[kCoating],
                   item.coating < 0 ? std::string_view() : list.coatings[static_cast<std::size_t>(item.coating)].name,
                   6, !section);
        if (section) {
            w.Key(kItemKeyNames[kSectionKey], 6);
            AppendSection(out, *item.section);
            w.End(true);
        }
        out += i + 1 < list.items.size() ? "    },\n" : "    }\n  ]";
    }
    w.End(!list.cutting);
    if (list.cutting) {
        w.Key(kCuttingKey, 2);
        std::string settings =
            CuttingSettingsToJson(*list.cutting).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        for (std::size_t at = settings.find('\n'); at != std::string::npos; at = settings.find('\n', at + 3))
            settings.insert(at + 1, "  ");
        out += settings;
        w.End(true);
    }
    out += "}\n";
    return out;
}

// ---- reading ---------------------------------------------------------------------
namespace {

enum class Type { kNull, kBool, kNumber, kString, kObject, kArray };

struct Scalar {
    Type type = Type::kNull;
    double number = 0;  // kNumber: the value, finite when valid
    bool valid = true;  // false for a number beyond the double range
    std::string* text = nullptr;
};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view key) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == key) return static_cast<int>(i);
    return -1;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// A name from the file as a message quotes it: at most 40 characters.
std::string Excerpt(std::string_view name) { return Quoted(text::Excerpt(name, 40)); }

std::string Grouped(std::size_t n) { return FormatCount(static_cast<double>(n)); }

// 268435456 → "256 MiB"; other sizes in bytes.
std::string Size(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return Grouped(bytes >> 20) + " MiB";
    return Grouped(bytes) + " 字节";
}

// Builds the list straight from nlohmann's SAX events: the parser walks the input
// without recursion, and the frames here stop at kMaxFileDepth, so neither the
// stack nor the memory grows with a hostile nesting. The first problem in the
// file's order is kept; reading goes on only while "format" and "version", which
// outrank it, may still be ahead.
class ListReader {
public:
    using json = nlohmann::json;

    ListReader(std::string_view fileName, const ReadLimits& limits, const Progress& progress)
        : prefix_("文件 " + Quoted(fileName) + " "), limits_(limits), progress_(progress, 0, 1024) {}

    // ---- nlohmann's SAX interface
    bool null() { return Capturing() ? Capture(nullptr) : OnScalar({}); }
    bool boolean(bool b) { return Capturing() ? Capture(b) : OnScalar({Type::kBool}); }
    bool number_integer(json::number_integer_t v) {
        return Capturing() ? Capture(v) : OnScalar({Type::kNumber, static_cast<double>(v)});
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return Capturing() ? Capture(v) : OnScalar({Type::kNumber, static_cast<double>(v)});
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        if (Capturing()) return Capture(v);
        return OnScalar({Type::kNumber, v + 0.0, std::isfinite(v)});  // + 0.0: -0 reads as 0
    }
    bool string(json::string_t& v) {
        if (Capturing()) return Capture(std::move(v));
        Scalar s{Type::kString};
        s.text = &v;
        return OnScalar(s);
    }
    bool binary(json::binary_t&) { return OnScalar({Type::kNull}); }
    bool start_object(std::size_t) { return OnStart(Type::kObject); }
    bool start_array(std::size_t) { return OnStart(Type::kArray); }
    bool end_object() { return OnEnd(); }
    bool end_array() { return OnEnd(); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (e.id != 406) {
            syntaxAt_ = position;
            return false;
        }
        // A number beyond the double range: a bad value where a key of ours holds it.
        // The parser cannot go on after it, so it is refused under an unknown key too.
        Scalar s{Type::kNumber};
        s.valid = false;
        OnScalar(s);
        overflowAt_ = position;
        return false;
    }

    ReadResult Finish(std::string_view bytes, bool complete) {
        if (cancelled_) return {std::nullopt, std::string(kCancelled)};
        if (tooDeep_) return Failure("嵌套层数超过 " + Grouped(limits_.depth));
        if (syntaxAt_) return Failure("不是有效的 JSON（" + Position(bytes, *syntaxAt_) + "）");
        if (format_ == Format::kWrong || (format_ == Format::kMissing && complete))
            return Failure("不是 Tolvara 清单文件");
        if (versionProblem_) return Failure(*versionProblem_);
        if (!version_ && complete) return Failure("缺少 \"version\"");
        if (version_ && *version_ > kFileVersion) return Failure("需要更新版本的 Tolvara");
        if (error_) return Failure(*error_);
        // Stopped early with nothing said: only a number under an unknown key does that.
        if (!complete) return Failure(Position(bytes, overflowAt_.value_or(0)) + "的数字超出范围");
        for (std::size_t k = 0; k < kRootRequired; ++k)
            if (!(rootSeen_ & (1u << k))) return Failure("缺少 " + Quoted(kRootKeyNames[k]));
        for (std::size_t i = 0; i < list_.items.size(); ++i) {
            const std::string& name = list_.items[i].material;
            if (!materialNames_.contains(name))
                return Failure(ItemWhere(i + 1) + "的 \"material\" " + Excerpt(name) + " 不在材质表中");
        }
        const std::string& fallback = list_.default_coating;
        if (!fallback.empty() && !coatingNames_.contains(fallback))
            return Failure("的 \"default_coating\" " + Excerpt(fallback) + " 不在涂装体系中");
        for (const auto& [row, name] : rowCoatings_) {
            int& coating = list_.items[row].coating;
            coating = name.empty() ? kNotPainted : CoatingNamed(list_, name);
            if (coating == -1)
                return Failure(ItemWhere(row + 1) + "的 \"coating\" " + Excerpt(name) + " 不在涂装体系中");
        }
        return {std::move(list_), {}};
    }

private:
    enum class Frame {
        kRoot,
        kMaterials,
        kMaterial,
        kItems,
        kItem,
        kCoatings,
        kCoating,
        kCoats,
        kCoat,
        kSection,
        kSectionDims,
        kCapture,
        kSkip
    };

    // The cutting settings are read whole as JSON, then checked as settings.
    bool Capturing() const { return !frames_.empty() && frames_.back() == Frame::kCapture; }
    json* Place() {
        json& container = *capture_.back();
        if (container.is_object()) return &container[key_];
        container.push_back(nullptr);
        return &container.back();
    }
    bool Capture(json value) {
        *Place() = std::move(value);
        return true;
    }
    // Where the next value goes inside the settings, as their reader names a place:
    // "groups[0].stock[1].length_mm".
    std::string CapturePath() const {
        std::string path = capturePaths_.back();
        const json& container = *capture_.back();
        if (container.is_object()) {
            if (!path.empty()) path += '.';
            path += key_;
        } else {
            path += "[" + std::to_string(container.size()) + "]";
        }
        return path;
    }
    enum class Format { kMissing, kOk, kWrong };

    ReadResult Failure(const std::string& problem) const { return {std::nullopt, prefix_ + problem}; }

    static std::string ItemWhere(std::size_t number) { return "第 " + std::to_string(number) + " 项"; }
    std::string MaterialWhere() const { return "第 " + std::to_string(materialNumber_) + " 种材质"; }
    std::string CoatingWhere() const { return "第 " + std::to_string(coatingNumber_) + " 个涂装体系"; }
    std::string CoatWhere() const { return CoatingWhere() + "第 " + std::to_string(coatNumber_) + " 层"; }
    // 第 12 项的 "section.dims"
    std::string SectionWhere(std::string_view key) const {
        return ItemWhere(itemNumber_) + "的 " +
               Quoted(std::string(kItemKeyNames[kSectionKey]) + "." + std::string(key));
    }
    // Where the value just met belongs, as the message names it.
    std::string FieldWhere() const {
        switch (frames_.back()) {
        case Frame::kItem: return ItemWhere(itemNumber_) + "的 " + Quoted(key_) + " ";
        case Frame::kSection: return SectionWhere(key_) + " ";
        case Frame::kSectionDims:
            return SectionWhere(kSectionKeyNames[kDims]) + " 第 " + std::to_string(section_.count) + " 个数";
        case Frame::kMaterial: return MaterialWhere() + "的 " + Quoted(key_) + " ";
        case Frame::kCoating: return CoatingWhere() + "的 " + Quoted(key_) + " ";
        case Frame::kCoat: return CoatWhere() + "的 " + Quoted(key_) + " ";
        default: return "的 " + Quoted(key_) + " ";
        }
    }

    // Line and column (in characters) of the byte before position.
    static std::string Position(std::string_view bytes, std::size_t position) {
        const std::size_t at = std::min(position > 0 ? position - 1 : 0, bytes.size());
        const std::string_view before = bytes.substr(0, at);
        const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        std::size_t line = 1;
        for (const char c : before) line += c == '\n';
        const std::size_t column = text::CodePoints(before.substr(lineStart)) + 1;
        return "第 " + std::to_string(line) + " 行第 " + std::to_string(column) + " 列";
    }

    // Keeps the first problem; reading stops once nothing can outrank it.
    bool Fail(std::string problem) {
        if (!error_) error_ = std::move(problem);
        return !(format_ == Format::kOk && version_);
    }
    bool FailField(std::string_view problem) { return Fail(FieldWhere() + std::string(problem)); }

    // A key met twice in one object is refused rather than one of them dropped.
    bool Seen(unsigned& seen, int index) {
        const unsigned bit = 1u << index;
        if (seen & bit) return FailField("重复出现");
        seen |= bit;
        return true;
    }

    bool TakeText(const Scalar& v, std::string& into) {
        if (v.type != Type::kString) return FailField("不是文本");
        into = std::move(*v.text);
        return true;
    }
    bool TakeNumber(const Scalar& v, Field field, double& into) {
        if (v.type != Type::kNumber || !v.valid) return FailField("不是有效的数字");
        if (const auto problem = RangeProblem(field, v.number)) return FailField(*problem);
        into = v.number;
        return true;
    }

    bool OnScalar(const Scalar& v) {
        if (frames_.empty()) {  // a bare value is no list
            format_ = Format::kWrong;
            return false;
        }
        switch (frames_.back()) {
        case Frame::kRoot: return RootValue(v);
        case Frame::kMaterial: return MaterialValue(v);
        case Frame::kItem: return ItemValue(v);
        case Frame::kSection: return SectionValue(v);
        case Frame::kSectionDims: return DimValue(v);
        case Frame::kCoating: return CoatingValue(v);
        case Frame::kCoat: return CoatValue(v);
        // The one scalar that reaches here: a number beyond the double range.
        case Frame::kCapture: return Fail("的下料设置 " + CapturePath() + " 不是有效的数字");
        case Frame::kMaterials: ++materialNumber_; return Fail(MaterialWhere() + "不是 JSON 对象");
        case Frame::kItems: ++itemNumber_; return Fail(ItemWhere(itemNumber_) + "不是 JSON 对象");
        case Frame::kCoatings: ++coatingNumber_; return Fail(CoatingWhere() + "不是 JSON 对象");
        case Frame::kCoats: ++coatNumber_; return Fail(CoatWhere() + "不是 JSON 对象");
        case Frame::kSkip: return true;
        }
        return true;
    }

    bool RootValue(const Scalar& v) {
        if (key_ == kCuttingKey) return FailField("不是 JSON 对象");
        const int k = IndexOf(kRootKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(rootSeen_, k)) return false;
        switch (k) {
        case kFormat:
            format_ = v.type == Type::kString && *v.text == kFileFormat ? Format::kOk : Format::kWrong;
            return format_ == Format::kOk;
        case kVersion:
            if (v.type != Type::kNumber || !v.valid || v.number < 1 || std::floor(v.number) != v.number) {
                versionProblem_ = "的 \"version\" 不是有效的版本号";
                return false;
            }
            version_ = v.number;
            return *version_ <= kFileVersion;
        case kProject: return TakeText(v, list_.project);
        case kDefaultCoating: return TakeText(v, list_.default_coating);
        default: return FailField("不是 JSON 数组");
        }
    }

    bool MaterialValue(const Scalar& v) {
        const int k = IndexOf(kMaterialKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(seen_, k)) return false;
        switch (k) {
        case kName: return TakeText(v, material_.name);
        case kDensity: return TakeNumber(v, Field::kDensity, material_.density);
        default: return TakeNumber(v, Field::kPrice, material_.price);
        }
    }

    bool ItemValue(const Scalar& v) {
        const int k = IndexOf(kItemKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(seen_, k)) return false;
        switch (k) {
        case kKind: return TakeText(v, item_.kind);
        case kSize: return TakeText(v, item_.size);
        case kStandard: return TakeText(v, item_.standard);
        case kUnitWeight: return TakeNumber(v, Field::kUnitWeight, item_.unit_weight);
        case kLength: return TakeNumber(v, Field::kLength, item_.length_mm);
        case kPieces: return TakeNumber(v, Field::kPieces, item_.pieces);
        case kMaterial: return TakeText(v, item_.material);
        case kPrice: return TakeNumber(v, Field::kPrice, item_.price);
        case kNote: return TakeText(v, item_.note);
        case kSurfacePerMetre: return TakeNumber(v, Field::kSurfacePerMetre, item_.surface_per_m);
        case kArea: return TakeNumber(v, Field::kSectionArea, item_.area_mm2);
        case kTopFace: return TakeNumber(v, Field::kTopFace, item_.top_face_mm);
        case kSectionKey: return FailField("不是 JSON 对象");
        case kMark: return TakeText(v, item_.mark);
        case kMembers: {
            double members = 1;
            if (!TakeNumber(v, Field::kMembers, members)) return false;
            item_.members = static_cast<int>(members);
            return true;
        }
        default: return TakeText(v, itemCoating_.emplace());
        }
    }

    bool SectionValue(const Scalar& v) {
        const int k = IndexOf(kSectionKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(sectionSeen_, k)) return false;
        switch (k) {
        case kFamily: return TakeText(v, section_.family);
        case kDims: return FailField("不是 JSON 数组");
        default: return TakeText(v, section_.words[static_cast<std::size_t>(k - kGrade)]);
        }
    }

    // Each number of "dims" as a dimension: finite, above 0, at most the largest a size
    // may have. Those past the most any family has are counted, not kept.
    bool DimValue(const Scalar& v) {
        ++section_.count;
        if (v.type != Type::kNumber || !v.valid) return FailField("不是有效的数字");
        if (!(v.number > 0)) return FailField("必须大于 0");
        if (v.number > kLargestDimension) return FailField("不能大于 " + FormatCount(kLargestDimension) + " mm");
        if (section_.count <= section_.dims.size()) section_.dims[section_.count - 1] = v.number;
        return true;
    }

    bool CoatingValue(const Scalar& v) {
        const int k = IndexOf(kCoatingKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(coatingSeen_, k)) return false;
        if (k == kCoatingName) return TakeText(v, coating_.name);
        return FailField("不是 JSON 数组");
    }

    bool CoatValue(const Scalar& v) {
        const int k = IndexOf(kCoatKeyNames, key_);
        if (k < 0) return true;
        if (!Seen(seen_, k)) return false;
        switch (k) {
        case kCoatName: return TakeText(v, coat_.name);
        case kCoatKind: {
            const int kind = v.type == Type::kString ? IndexOf(kCoatKindNames, *v.text) : -1;
            if (kind < 0) return FailField("必须是 \"paint\" 或 \"fire\"");
            coat_.kind = static_cast<CoatKind>(kind);
            return true;
        }
        case kFilm: return TakeNumber(v, Field::kFilm, coat_.film_um);
        case kSolids: return TakeNumber(v, Field::kSolids, coat_.solids_pct);
        case kThickness: return TakeNumber(v, Field::kFireThickness, coat_.thickness_mm);
        case kFireDensity: return TakeNumber(v, Field::kFireDensity, coat_.density);
        case kLoss: return TakeNumber(v, Field::kLoss, coat_.loss_pct);
        default: return TakeNumber(v, Field::kCoatPrice, coat_.price);
        }
    }

    bool OnStart(Type type) {
        if (frames_.size() >= limits_.depth) {
            tooDeep_ = true;
            return false;
        }
        const bool object = type == Type::kObject;
        Frame next = Frame::kSkip;
        bool go = true;
        if (frames_.empty()) {
            if (object) {
                next = Frame::kRoot;
            } else {
                format_ = Format::kWrong;
                go = false;
            }
        } else {
            switch (frames_.back()) {
            case Frame::kRoot: {
                const int k = IndexOf(kRootKeyNames, key_);
                if (key_ == kCuttingKey) {
                    if (cuttingSeen_ || !object) {
                        go = FailField(cuttingSeen_ ? "重复出现" : "不是 JSON 对象");
                    } else {
                        cuttingSeen_ = true;
                        captured_ = json::object();
                        capture_ = {&captured_};
                        capturePaths_ = {""};
                        next = Frame::kCapture;
                    }
                } else if ((k == kMaterials || k == kItems || k == kCoatings) && !object) {
                    go = Seen(rootSeen_, k);
                    if (go) next = k == kMaterials ? Frame::kMaterials : k == kItems ? Frame::kItems : Frame::kCoatings;
                } else if (k >= 0) {
                    go = RootValue({type});  // of the wrong type
                }
                break;
            }
            case Frame::kMaterials:
                ++materialNumber_;
                if (object) {
                    next = Frame::kMaterial;
                    material_ = Material{};
                    seen_ = 0;
                } else {
                    go = Fail(MaterialWhere() + "不是 JSON 对象");
                }
                break;
            case Frame::kItems:
                ++itemNumber_;
                if (itemNumber_ > limits_.items) {
                    go = Fail("的项数超过 " + Grouped(limits_.items));
                } else if (object) {
                    next = Frame::kItem;
                    item_ = Item{};
                    itemCoating_.reset();
                    seen_ = 0;
                } else {
                    go = Fail(ItemWhere(itemNumber_) + "不是 JSON 对象");
                }
                break;
            case Frame::kCoatings:
                ++coatingNumber_;
                if (coatingNumber_ > kMaxCoatings) {
                    go = Fail("的涂装体系超过 " + Grouped(kMaxCoatings) + " 个");
                } else if (object) {
                    next = Frame::kCoating;
                    coating_ = CoatingSystem{};
                    coatingSeen_ = 0;
                    coatNumber_ = 0;
                } else {
                    go = Fail(CoatingWhere() + "不是 JSON 对象");
                }
                break;
            case Frame::kCoating:
                if (IndexOf(kCoatingKeyNames, key_) == kCoats && !object) {
                    go = Seen(coatingSeen_, kCoats);
                    next = Frame::kCoats;
                } else {
                    go = OnScalar({type});
                }
                break;
            case Frame::kCoats:
                ++coatNumber_;
                if (coatNumber_ > kMaxCoats) {
                    go = Fail(CoatingWhere() + "的涂层超过 " + Grouped(kMaxCoats) + " 层");
                } else if (object) {
                    next = Frame::kCoat;
                    coat_ = Coat{};
                    seen_ = 0;
                } else {
                    go = Fail(CoatWhere() + "不是 JSON 对象");
                }
                break;
            case Frame::kItem:
                if (IndexOf(kItemKeyNames, key_) == kSectionKey && object) {
                    go = Seen(seen_, kSectionKey);
                    next = Frame::kSection;
                    section_ = SectionRead{};
                    sectionSeen_ = 0;
                } else {
                    go = OnScalar({type});
                }
                break;
            case Frame::kSection:
                if (IndexOf(kSectionKeyNames, key_) == kDims && !object) {
                    go = Seen(sectionSeen_, kDims);
                    next = Frame::kSectionDims;
                } else {
                    go = OnScalar({type});
                }
                break;
            case Frame::kSectionDims: go = DimValue({type}); break;
            case Frame::kMaterial:
            case Frame::kCoat: go = OnScalar({type}); break;  // no key of theirs holds a container
            case Frame::kCapture: {
                capturePaths_.push_back(CapturePath());
                json* child = Place();
                *child = object ? json::object() : json::array();
                capture_.push_back(child);
                next = Frame::kCapture;
                break;
            }
            case Frame::kSkip: break;
            }
        }
        frames_.push_back(next);
        return go;
    }

    bool OnEnd() {
        const Frame done = frames_.back();
        frames_.pop_back();
        if (done == Frame::kMaterial) return FinishMaterial();
        if (done == Frame::kItem) return FinishItem();
        if (done == Frame::kSection) return FinishSection();
        if (done == Frame::kCoat) return FinishCoat();
        if (done == Frame::kCoating) return FinishCoating();
        if (done == Frame::kCapture) {
            capture_.pop_back();
            capturePaths_.pop_back();
            if (capture_.empty()) return FinishCutting();
        }
        return true;
    }

    // The first of the required keys (the first `required` of names) not met.
    template <std::size_t N>
    static std::optional<std::string_view> Missing(const std::array<std::string_view, N>& names, unsigned seen,
                                                   std::size_t required = N) {
        for (std::size_t k = 0; k < required; ++k)
            if (!(seen & (1u << k))) return names[k];
        return std::nullopt;
    }

    bool FinishCutting() {
        CuttingSettingsRead read = CuttingSettingsFromJson(captured_);
        captured_ = nullptr;
        if (!read.settings) return Fail("的" + read.error);  // "下料设置 kerf_mm 必须是数字"
        if (!error_) list_.cutting = std::move(read.settings);
        return true;
    }

    bool FinishMaterial() {
        if (const auto key = Missing(kMaterialKeyNames, seen_)) return Fail(MaterialWhere() + "缺少 " + Quoted(*key));
        if (CheckMaterialName(material_.name)) return Fail(MaterialWhere() + "的 \"name\" 不能为空");
        if (!materialNames_.insert(material_.name).second)
            return Fail(MaterialWhere() + "的 \"name\" " + Excerpt(material_.name) + " 与前面的材质重名");
        if (!error_) list_.materials.push_back(std::move(material_));
        return true;
    }

    // A family this version knows, with the count of numbers it takes, and its word under
    // its own key: the row's identity where today's tables or formulas have that section.
    // A newer program's family, a word of another family's key, or a size no table here
    // lists leave the row to be found again from its text.
    bool FinishSection() {
        if (const auto key = Missing(kSectionKeyNames, sectionSeen_, kSectionRequired))
            return Fail(ItemWhere(itemNumber_) + "的 " + Quoted(kItemKeyNames[kSectionKey]) + " 缺少 " + Quoted(*key));
        const sections::FamilyInfo* family = sections::FamilyByKey(section_.family);
        if (!family) return true;
        if (section_.count != family->idNumbers)
            return Fail(SectionWhere(kSectionKeyNames[kDims]) + " 须有 " + std::to_string(family->idNumbers) +
                        " 个数（" + Quoted(family->key) + "），而不是 " + Grouped(section_.count) + " 个");
        const std::string_view wordKey = sections::WordKey(family->family);
        sections::SectionId id{family->family, section_.dims, {}};
        for (int k = kGrade; k < kSectionKeys; ++k) {
            if (!(sectionSeen_ & (1u << k))) continue;
            if (kSectionKeyNames[static_cast<std::size_t>(k)] != wordKey) return true;
            id.word = std::move(section_.words[static_cast<std::size_t>(k - kGrade)]);
        }
        if (error_) return true;
        if (const auto it = known_.find(id); it != known_.end()) {
            if (it->second) item_.section = std::move(id);
            return true;
        }
        const bool names = sections::SectionFor(id).has_value();
        if (known_.size() < kRemembered) known_.emplace(id, names);
        if (names) item_.section = std::move(id);
        return true;
    }

    // A row that does not name its section (every file before rows did) finds it again
    // from its text, and with it its faces where it lacks them.
    using Text = std::tuple<std::string, std::string, double>;  // kind, size, unit weight
    struct Recognised {
        sections::SectionId id;
        double surface, area, top;
    };
    void FindAgain() {
        Text text{item_.kind, item_.size, item_.unit_weight};
        if (const auto it = recognised_.find(text); it != recognised_.end()) {
            if (it->second) Take(*it->second);
            return;
        }
        std::optional<Recognised> found;
        if (const auto section = SectionOfText(item_.kind, item_.size, item_.unit_weight))
            if (auto id = sections::IdentityOf(*section))
                found = Recognised{std::move(*id), section->surfacePerMetre, section->area, section->topFace};
        if (found) Take(*found);
        if (recognised_.size() < kRemembered) recognised_.emplace(std::move(text), std::move(found));
    }
    void Take(const Recognised& found) {
        item_.section = found.id;
        // Only what the row's file could take back: a size of a formula may exceed it.
        const auto fill = [](double& into, Field field, double value) {
            if (into == 0 && !RangeProblem(field, value)) into = value;
        };
        fill(item_.surface_per_m, Field::kSurfacePerMetre, found.surface);
        fill(item_.area_mm2, Field::kSectionArea, found.area);
        fill(item_.top_face_mm, Field::kTopFace, found.top);
    }

    bool FinishItem() {
        if (const auto key = Missing(kItemKeyNames, seen_, kItemRequired))
            return Fail(ItemWhere(itemNumber_) + "缺少 " + Quoted(*key));
        // The single sections must be countable too: 9 members of 1e9 pieces are not.
        if (const auto problem = CheckPieces(MemberPieces(item_))) return Fail(ItemWhere(itemNumber_) + *problem);
        if (!error_ && !item_.section) FindAgain();
        if (!error_) {
            // Its system is found by name once the whole file is read.
            if (itemCoating_) rowCoatings_.emplace_back(list_.items.size(), std::move(*itemCoating_));
            list_.items.push_back(std::move(item_));
        }
        cancelled_ = !progress_.Step(itemNumber_);
        return !cancelled_;
    }

    // Paint by its film and solids, fire protection by its thickness and density; a
    // figure of the other kind is refused rather than dropped.
    bool FinishCoat() {
        const bool fire = coat_.kind == CoatKind::kFire;
        const std::array<int, 6> required = {
            kCoatName, kCoatKind, fire ? kThickness : kFilm, fire ? kFireDensity : kSolids, kLoss, kCoatPrice};
        for (const int k : required)
            if (!(seen_ & (1u << k))) return Fail(CoatWhere() + "缺少 " + Quoted(kCoatKeyNames[k]));
        for (const int k : fire ? std::array<int, 2>{kFilm, kSolids} : std::array<int, 2>{kThickness, kFireDensity})
            if (seen_ & (1u << k))
                return Fail(CoatWhere() + "是" + (fire ? "防火涂料" : "涂料") + "，不能有 " + Quoted(kCoatKeyNames[k]));
        if (coat_.name.find_first_not_of(" \t\r\n") == std::string::npos)
            return Fail(CoatWhere() + "的 \"name\" 不能为空");
        if (!error_) coating_.coats.push_back(std::move(coat_));
        return true;
    }

    bool FinishCoating() {
        if (const auto key = Missing(kCoatingKeyNames, coatingSeen_))
            return Fail(CoatingWhere() + "缺少 " + Quoted(*key));
        if (const auto problem = CheckCoatingName(coating_.name))
            return Fail(CoatingWhere() + "的 \"name\" " + Excerpt(coating_.name) + " 不可用：" + *problem);
        if (!coatingNames_.insert(coating_.name).second)
            return Fail(CoatingWhere() + "的 \"name\" " + Excerpt(coating_.name) + " 与前面的涂装体系重名");
        if (coating_.coats.empty() && coatNumber_ == 0) return Fail(CoatingWhere() + "没有涂层");
        if (!error_) list_.coatings.push_back(std::move(coating_));
        return true;
    }

    std::string prefix_;
    ReadLimits limits_;
    std::vector<Frame> frames_;
    std::string key_;
    List list_;
    Material material_;
    Item item_;
    std::optional<std::string> itemCoating_;  // the current row's "coating"
    // The current row's "section" as written, before its family is known.
    struct SectionRead {
        std::string family;
        std::array<double, 4> dims{};
        std::size_t count = 0;             // numbers in "dims"
        std::array<std::string, 2> words;  // "grade", "pattern"
    } section_;
    unsigned sectionSeen_ = 0;  // keys met in the current row's section
    // Lists hold few sections in many rows: each identity written, and each text of a row
    // without one, is looked up once, up to a bound that keeps a hostile file's memory
    // within its own size.
    static constexpr std::size_t kRemembered = 4096;
    std::map<sections::SectionId, bool> known_;  // whether the identity names a section
    std::map<Text, std::optional<Recognised>> recognised_;
    std::vector<std::pair<std::size_t, std::string>> rowCoatings_;  // rows that name a system
    CoatingSystem coating_;
    Coat coat_;
    unsigned seen_ = 0;         // keys met in the current material, row or coat
    unsigned coatingSeen_ = 0;  // keys met in the current coating system
    unsigned rootSeen_ = 0;     // keys met at the top
    std::size_t materialNumber_ = 0;
    std::size_t itemNumber_ = 0;
    std::size_t coatingNumber_ = 0;
    std::size_t coatNumber_ = 0;  // in the current system
    std::unordered_set<std::string> materialNames_;
    std::unordered_set<std::string> coatingNames_;
    Format format_ = Format::kMissing;
    std::optional<double> version_;
    std::optional<std::string> versionProblem_;
    std::optional<std::string> error_;
    std::optional<std::size_t> syntaxAt_;
    std::optional<std::size_t> overflowAt_;
    Throttled progress_;
    bool cancelled_ = false;
    bool tooDeep_ = false;
    bool cuttingSeen_ = false;
    json captured_;
    std::vector<json*> capture_;             // the containers being filled, innermost last
    std::vector<std::string> capturePaths_;  // their places in the settings ("groups[0]")
};

}  // namespace

ReadResult ReadList(std::string_view bytes, std::string_view fileName, const ReadLimits& limits,
                    const Progress& progress) {
    const std::string prefix = "文件 " + Quoted(fileName) + " ";
    if (bytes.size() > limits.bytes) return {std::nullopt, prefix + "大于 " + Size(limits.bytes) + "，不能打开"};
    if (const std::size_t bad = text::InvalidUtf8At(bytes); bad != std::string_view::npos) {
        std::size_t line = 1;
        for (std::size_t i = 0; i < bad; ++i) line += bytes[i] == '\n';
        return {std::nullopt, prefix + "不是有效的 UTF-8 文本（第 " + std::to_string(line) + " 行）"};
    }
    ListReader reader(fileName, limits, progress);
    const bool complete = nlohmann::json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &reader);
    return reader.Finish(bytes, complete);
}

ReadResult OpenListFile(const std::string& path, const Progress& progress) {
    const files::Read read = files::ReadUpTo(path, kMaxFileBytes);
    if (!read.bytes) return {std::nullopt, "无法打开“" + path + "”：" + read.error};
    const std::size_t slash = path.rfind('/');
    return ReadList(*read.bytes, slash == std::string::npos ? path : path.substr(slash + 1), {}, progress);
}

std::optional<std::string> SaveListFile(const List& list, const std::string& path) {
    if (auto reason = files::WriteAtomically(path, WriteList(list)))
        return "无法写入“" + path + "”：" + *reason + "\n原有文件未被改动。";
    return std::nullopt;
}

}  // namespace tolvara::takeoff
