#include "core/takeoff/plate_settings.h"

#include "core/takeoff/cutting_settings.h"
#include "core/text/figures.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace tolvara::takeoff {

std::vector<SheetSize> DefaultSheets(double thickness_mm, bool checkered) {
    // GB/T 3277-1991 (花纹钢板) gives checkered plate 2.5–8 mm thick, 600–1800 mm wide in
    // steps of 50 mm and 2000–12000 mm long in steps of 100 mm; of that range, the sizes
    // commonly sold as sheets.
    if (checkered)
        return {{1000, 2000, {}, {}},
                {1250, 2500, {}, {}},
                {1500, 3000, {}, {}},
                {1500, 6000, {}, {}},
                {1800, 6000, {}, {}}};
    if (thickness_mm < 6) return {{1250, 2500, {}, {}}, {1500, 6000, {}, {}}};
    if (thickness_mm <= 25)
        return {{1500, 6000, {}, {}}, {1800, 8000, {}, {}}, {2000, 8000, {}, {}}, {2200, 10000, {}, {}}};
    return {{2000, 8000, {}, {}}, {2200, 10000, {}, {}}, {2500, 10000, {}, {}}};
}

namespace {

std::string Mm(double value) { return text::PlainCount(value) + " mm"; }
bool InRange(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

std::optional<std::string> CheckSheets(const std::vector<SheetSize>& sheets, const std::string& where) {
    if (sheets.size() > kMaxSheetSizes) return where + "板材规格最多 " + std::to_string(kMaxSheetSizes) + " 种";
    std::set<std::pair<double, double>> seen;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetSize& s = sheets[i];
        if (!InRange(s.width_mm, 1, kMaxSheetMm) || !InRange(s.length_mm, 1, kMaxSheetMm))
            return where + NthEntry(i) + "板材规格的宽度和长度必须在 1 mm 到 " + Mm(kMaxSheetMm) + " 之间";
        const std::string name = text::PlainCount(s.width_mm) + "×" + text::PlainCount(s.length_mm) + " mm";
        if (!seen.insert({s.width_mm, s.length_mm}).second) return where + "板材 " + name + " 重复";
        if (s.on_hand && (*s.on_hand < 0 || *s.on_hand > kMaxBarCount))
            return where + "板材 " + name + " 的库存张数必须在 0 到 " + std::to_string(kMaxBarCount) + " 之间";
        if (s.price)
            if (auto problem = CheckBarPrice(*s.price, where + "板材 " + name + " 的单价", "元/张")) return problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckPlateSettings(const PlateSettings& settings) {
    if (auto problem = CheckSheets(settings.sheets, "")) return problem;
    if (auto problem = CheckCutLength(settings.kerf_mm, kMaxPlateKerfMm, "割缝")) return problem;
    if (auto problem = CheckCutLength(settings.margin_mm, kMaxMarginMm, "板边留边")) return problem;
    for (const PlateGroupCutting& g : settings.groups) {
        const std::string where = g.kind + " δ" + text::PlainCount(g.thickness_mm) + " " + g.material + "：";
        if (!InRange(g.thickness_mm, 0.1, 1000)) return where + "厚度必须在 0.1 mm 到 1000 mm 之间";
        if (auto problem = CheckSheets(g.sheets, where)) return problem;
        if (g.offcuts.size() > kMaxOffcutEntries)
            return where + "余料板最多 " + std::to_string(kMaxOffcutEntries) + " 种";
        for (std::size_t i = 0; i < g.offcuts.size(); ++i) {
            const PlateOffcut& o = g.offcuts[i];
            if (!InRange(o.width_mm, 1, kMaxSheetMm) || !InRange(o.length_mm, 1, kMaxSheetMm))
                return where + NthEntry(i) + "余料板的宽度和长度必须在 1 mm 到 " + Mm(kMaxSheetMm) + " 之间";
            if (o.count < 1 || o.count > kMaxBarCount)
                return where + NthEntry(i) + "余料板的张数必须在 1 到 " + std::to_string(kMaxBarCount) + " 之间";
        }
    }
    return std::nullopt;
}

// ---- JSON ------------------------------------------------------------------------
namespace {

using Json = nlohmann::json;

Json Number(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) return static_cast<std::int64_t>(value);
    return value;
}

Json SheetsToJson(const std::vector<SheetSize>& sheets) {
    Json out = Json::array();
    for (const SheetSize& s : sheets)
        out.push_back(Json{{"width_mm", Number(s.width_mm)},
                           {"length_mm", Number(s.length_mm)},
                           {"on_hand", s.on_hand ? Json(*s.on_hand) : Json(nullptr)},
                           {"price", s.price ? Number(*s.price) : Json(nullptr)}});
    return out;
}

// The first problem found, named by its path ("plates.groups[0].sheets[1].width_mm").
class Reader {
public:
    std::string error;
    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& path, const std::string& why) {
        if (error.empty()) error = "下料设置 plates." + path + " " + why;
    }
    const Json* Member(const Json& object, const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void Number(const Json& object, const char* key, const std::string& path, double& out, bool required = false) {
        const Json* value = Member(object, key);
        if (!value) {
            if (required) Fail(path + key, "缺失");
            return;
        }
        if (!value->is_number()) return Fail(path + key, "必须是数字");
        out = value->get<double>();
    }
    std::optional<std::int64_t> Count(const Json& value, const std::string& path) {
        if (value.is_number_integer() &&
            !(value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxBarCount)))
            return value.get<std::int64_t>();
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if (d == std::trunc(d) && std::fabs(d) <= static_cast<double>(kMaxBarCount))
                return static_cast<std::int64_t>(d);
        }
        Fail(path, "必须是不太大的整数");
        return std::nullopt;
    }
    std::vector<SheetSize> Sheets(const Json& value, const std::string& path) {
        std::vector<SheetSize> out;
        if (!value.is_array()) {
            Fail(path, "必须是数组");
            return out;
        }
        for (std::size_t i = 0; i < value.size() && !Failed(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) {
                Fail(at, "必须是对象");
                break;
            }
            SheetSize s;
            Number(value[i], "width_mm", at + ".", s.width_mm, true);
            Number(value[i], "length_mm", at + ".", s.length_mm, true);
            if (const Json* n = Member(value[i], "on_hand"); n && !n->is_null()) s.on_hand = Count(*n, at + ".on_hand");
            if (const Json* p = Member(value[i], "price"); p && !p->is_null()) {
                if (!p->is_number())
                    Fail(at + ".price", "必须是数字或 null");
                else
                    s.price = p->get<double>();
            }
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace

nlohmann::json PlateSettingsToJson(const PlateSettings& settings) {
    Json groups = Json::array();
    for (const PlateGroupCutting& g : settings.groups) {
        Json offcuts = Json::array();
        for (const PlateOffcut& o : g.offcuts)
            offcuts.push_back(
                Json{{"width_mm", Number(o.width_mm)}, {"length_mm", Number(o.length_mm)}, {"count", o.count}});
        groups.push_back(Json{{"kind", g.kind},
                              {"thickness_mm", Number(g.thickness_mm)},
                              {"material", g.material},
                              {"sheets", SheetsToJson(g.sheets)},
                              {"offcuts", std::move(offcuts)}});
    }
    return Json{{"sheets", SheetsToJson(settings.sheets)},
                {"kerf_mm", Number(settings.kerf_mm)},
                {"margin_mm", Number(settings.margin_mm)},
                {"mode", settings.mode == PlateMode::kShear ? "shear" : "cnc"},
                {"rotate", settings.rotate},
                {"groups", std::move(groups)}};
}

PlateSettingsRead PlateSettingsFromJson(const nlohmann::json& json) {
    Reader r;
    PlateSettings s;
    if (!json.is_object()) return {std::nullopt, "下料设置 plates 必须是对象"};
    if (const Json* v = r.Member(json, "sheets")) s.sheets = r.Sheets(*v, "sheets");
    r.Number(json, "kerf_mm", "", s.kerf_mm);
    r.Number(json, "margin_mm", "", s.margin_mm);
    if (const Json* v = r.Member(json, "mode")) {
        if (v->is_string() && *v == "cnc")
            s.mode = PlateMode::kCnc;
        else if (v->is_string() && *v == "shear")
            s.mode = PlateMode::kShear;
        else
            r.Fail("mode", "必须是 \"cnc\" 或 \"shear\"");
    }
    if (const Json* v = r.Member(json, "rotate")) {
        if (!v->is_boolean())
            r.Fail("rotate", "必须是 true 或 false");
        else
            s.rotate = v->get<bool>();
    }
    if (const Json* v = r.Member(json, "groups")) {
        if (!v->is_array()) r.Fail("groups", "必须是数组");
        for (std::size_t i = 0; v->is_array() && i < v->size() && !r.Failed(); ++i) {
            const Json& g = (*v)[i];
            const std::string at = "groups[" + std::to_string(i) + "]";
            if (!g.is_object()) {
                r.Fail(at, "必须是对象");
                break;
            }
            PlateGroupCutting group;
            for (const auto& [key, into] : {std::pair{"kind", &group.kind}, std::pair{"material", &group.material}}) {
                const Json* t = r.Member(g, key);
                if (!t || !t->is_string())
                    r.Fail(at + "." + key, "必须是文字");
                else
                    *into = t->get<std::string>();
            }
            r.Number(g, "thickness_mm", at + ".", group.thickness_mm, true);
            if (const Json* sheets = r.Member(g, "sheets")) group.sheets = r.Sheets(*sheets, at + ".sheets");
            if (const Json* offcuts = r.Member(g, "offcuts")) {
                if (!offcuts->is_array()) r.Fail(at + ".offcuts", "必须是数组");
                for (std::size_t k = 0; offcuts->is_array() && k < offcuts->size() && !r.Failed(); ++k) {
                    const std::string o = at + ".offcuts[" + std::to_string(k) + "]";
                    if (!(*offcuts)[k].is_object()) {
                        r.Fail(o, "必须是对象");
                        break;
                    }
                    PlateOffcut off;
                    r.Number((*offcuts)[k], "width_mm", o + ".", off.width_mm, true);
                    r.Number((*offcuts)[k], "length_mm", o + ".", off.length_mm, true);
                    if (const Json* c = r.Member((*offcuts)[k], "count"))
                        off.count = r.Count(*c, o + ".count").value_or(0);
                    else
                        r.Fail(o + ".count", "缺失");
                    group.offcuts.push_back(off);
                }
            }
            s.groups.push_back(std::move(group));
        }
    }
    if (r.Failed()) return {std::nullopt, r.error};
    if (auto problem = CheckPlateSettings(s)) return {std::nullopt, "下料设置：" + *problem};
    return {s, {}};
}

}  // namespace tolvara::takeoff
