#include "core/takeoff/cutting_settings.h"

#include "core/limits.h"
#include "core/takeoff/format.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace tolvara::takeoff {

std::vector<StockLength> DefaultStock() { return {{6000, {}, {}}, {9000, {}, {}}, {12000, {}, {}}}; }

namespace {

std::string Mm(double value) { return PlainCount(value) + " mm"; }

bool InRange(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

std::string NthEntry(std::size_t index) { return "第 " + std::to_string(index + 1) + " 个"; }

std::optional<std::string> CheckCutLength(double mm, double most, const std::string& label) {
    if (!InRange(mm, 0, most)) return label + "必须在 0 到 " + Mm(most) + " 之间";
    if (mm > 0 && mm < kMinLength) return label + "必须为 0 或不小于 " + Mm(kMinLength);
    return std::nullopt;
}

std::optional<std::string> CheckBarPrice(double yuan, const std::string& label, const std::string& unit) {
    if (!InRange(yuan, 0, kMaxBarPrice)) return label + "必须在 0 到 " + PlainCount(kMaxBarPrice) + " " + unit + "之间";
    if (yuan > 0 && yuan < kMinBarPrice) return label + "必须为 0 或不小于 " + PlainCount(kMinBarPrice) + " " + unit;
    return std::nullopt;
}

namespace {

std::optional<std::string> CheckStock(const std::vector<StockLength>& stock, const std::string& where) {
    if (stock.size() > kMaxStockLengths) return where + "定尺最多 " + std::to_string(kMaxStockLengths) + " 种";
    std::set<double> seen;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        const StockLength& s = stock[i];
        if (!InRange(s.length_mm, 0, kMaxStockMm) || !(s.length_mm >= 0.1))
            return where + NthEntry(i) + "定尺的长度必须在 0.1 mm 到 " + Mm(kMaxStockMm) + " 之间";
        if (!seen.insert(s.length_mm).second) return where + "定尺 " + Mm(s.length_mm) + " 重复";
        if (s.on_hand && (*s.on_hand < 0 || *s.on_hand > kMaxBarCount))
            return where + "定尺 " + Mm(s.length_mm) + " 的库存根数必须在 0 到 " + std::to_string(kMaxBarCount) +
                   " 之间";
        if (s.price)
            if (auto problem = CheckBarPrice(*s.price, where + "定尺 " + Mm(s.length_mm) + " 的单价", "元/根"))
                return problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckCuttingSettings(const CuttingSettings& settings) {
    if (auto problem = CheckPlateSettings(settings.plates)) return problem;
    if (settings.stock.empty()) return "至少要有一种定尺";
    if (auto problem = CheckStock(settings.stock, "")) return problem;
    if (auto problem = CheckCutLength(settings.kerf_mm, kMaxKerfMm, "锯缝")) return problem;
    if (auto problem = CheckCutLength(settings.trim_mm, kMaxTrimMm, "切头")) return problem;
    if (auto problem = CheckCutLength(settings.min_offcut_mm, kMaxMinOffcutMm, "最短余料")) return problem;
    if (!InRange(settings.time_limit_s, kMinTimeLimit, kMaxTimeLimit)) return "计算时间必须在 0.1 到 3600 秒之间";
    for (const GroupCutting& g : settings.groups) {
        const std::string where = g.kind + " " + g.size + " " + g.material + "：";
        if (auto problem = CheckStock(g.stock, where)) return problem;
        if (g.offcuts.size() > kMaxOffcutEntries)
            return where + "余料最多 " + std::to_string(kMaxOffcutEntries) + " 种";
        for (std::size_t i = 0; i < g.offcuts.size(); ++i) {
            const Offcut& o = g.offcuts[i];
            if (!InRange(o.length_mm, 0, kMaxStockMm) || !(o.length_mm >= 0.1))
                return where + NthEntry(i) + "余料的长度必须在 0.1 mm 到 " + Mm(kMaxStockMm) + " 之间";
            if (o.count < 1 || o.count > kMaxBarCount)
                return where + "余料 " + Mm(o.length_mm) + " 的根数必须在 1 到 " + std::to_string(kMaxBarCount) +
                       " 之间";
        }
    }
    return std::nullopt;
}

const GroupCutting* FindGroupCutting(const CuttingSettings& settings, const std::string& kind, const std::string& size,
                                     const std::string& material) {
    for (const GroupCutting& g : settings.groups)
        if (g.kind == kind && g.size == size && g.material == material) return &g;
    return nullptr;
}

// ---- JSON ------------------------------------------------------------------------
namespace {

nlohmann::json Number(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) return static_cast<std::int64_t>(value);
    return value;
}

nlohmann::json StockToJson(const std::vector<StockLength>& stock) {
    nlohmann::json out = nlohmann::json::array();
    for (const StockLength& s : stock) {
        nlohmann::json item = nlohmann::json::object();
        item["length_mm"] = Number(s.length_mm);
        item["on_hand"] = s.on_hand ? nlohmann::json(*s.on_hand) : nlohmann::json(nullptr);
        item["price"] = s.price ? Number(*s.price) : nlohmann::json(nullptr);
        out.push_back(std::move(item));
    }
    return out;
}

// Reading: the first problem found, named by its path ("groups[2].offcuts[0].count").
class Reader {
public:
    bool Failed() const { return !error.empty(); }
    std::string error;

    void Fail(const std::string& path, const std::string& why) {
        if (error.empty()) error = "下料设置 " + path + " " + why;
    }
    const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void ReadNumber(const nlohmann::json& object, const char* key, const std::string& path, double& out) {
        const nlohmann::json* value = Member(object, key);
        if (!value) return;
        if (!value->is_number()) return Fail(path + key, "必须是数字");
        out = value->get<double>();
    }
    std::optional<std::int64_t> ReadCount(const nlohmann::json& value, const std::string& path) {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxBarCount)) {
                Fail(path, "太大");
                return std::nullopt;
            }
            return value.get<std::int64_t>();
        }
        if (value.is_number_float()) {
            const double d = value.get<double>();
            if (d == std::trunc(d) && std::fabs(d) <= static_cast<double>(kMaxBarCount))
                return static_cast<std::int64_t>(d);
            if (d == std::trunc(d)) {
                Fail(path, "太大");
                return std::nullopt;
            }
        }
        Fail(path, "必须是整数");
        return std::nullopt;
    }
    std::vector<StockLength> ReadStock(const nlohmann::json& value, const std::string& path) {
        std::vector<StockLength> stock;
        if (!value.is_array()) {
            Fail(path, "必须是数组");
            return stock;
        }
        for (std::size_t i = 0; i < value.size() && !Failed(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "].";
            const nlohmann::json& item = value[i];
            if (!item.is_object()) {
                Fail(path + "[" + std::to_string(i) + "]", "必须是对象");
                break;
            }
            StockLength s;
            if (!Member(item, "length_mm")) Fail(at + "length_mm", "缺失");
            ReadNumber(item, "length_mm", at, s.length_mm);
            if (const nlohmann::json* n = Member(item, "on_hand"); n && !n->is_null())
                s.on_hand = ReadCount(*n, at + "on_hand");
            if (const nlohmann::json* p = Member(item, "price"); p && !p->is_null()) {
                if (!p->is_number())
                    Fail(at + "price", "必须是数字");
                else
                    s.price = p->get<double>();
            }
            stock.push_back(s);
        }
        return stock;
    }
};

}  // namespace

nlohmann::json CuttingSettingsToJson(const CuttingSettings& settings) {
    nlohmann::json out = nlohmann::json::object();
    out["stock"] = StockToJson(settings.stock);
    out["kerf_mm"] = Number(settings.kerf_mm);
    out["trim_mm"] = Number(settings.trim_mm);
    out["min_offcut_mm"] = Number(settings.min_offcut_mm);
    out["time_limit_s"] = Number(settings.time_limit_s);
    nlohmann::json groups = nlohmann::json::array();
    for (const GroupCutting& g : settings.groups) {
        nlohmann::json item = nlohmann::json::object();
        item["kind"] = g.kind;
        item["size"] = g.size;
        item["material"] = g.material;
        item["stock"] = StockToJson(g.stock);
        nlohmann::json offcuts = nlohmann::json::array();
        for (const Offcut& o : g.offcuts)
            offcuts.push_back(nlohmann::json{{"length_mm", Number(o.length_mm)}, {"count", o.count}});
        item["offcuts"] = std::move(offcuts);
        groups.push_back(std::move(item));
    }
    out["groups"] = std::move(groups);
    out["plates"] = PlateSettingsToJson(settings.plates);
    return out;
}

CuttingSettingsRead CuttingSettingsFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return {std::nullopt, "下料设置必须是对象"};
    Reader r;
    CuttingSettings s;
    if (const nlohmann::json* stock = r.Member(json, "stock")) s.stock = r.ReadStock(*stock, "stock");
    r.ReadNumber(json, "kerf_mm", "", s.kerf_mm);
    r.ReadNumber(json, "trim_mm", "", s.trim_mm);
    r.ReadNumber(json, "min_offcut_mm", "", s.min_offcut_mm);
    r.ReadNumber(json, "time_limit_s", "", s.time_limit_s);
    if (const nlohmann::json* groups = r.Member(json, "groups"); groups && !r.Failed()) {
        if (!groups->is_array()) r.Fail("groups", "必须是数组");
        for (std::size_t i = 0; !r.Failed() && groups->is_array() && i < groups->size(); ++i) {
            const nlohmann::json& item = (*groups)[i];
            const std::string at = "groups[" + std::to_string(i) + "].";
            if (!item.is_object()) {
                r.Fail("groups[" + std::to_string(i) + "]", "必须是对象");
                break;
            }
            GroupCutting g;
            for (auto [key, field] : {std::pair{"kind", &g.kind}, {"size", &g.size}, {"material", &g.material}}) {
                const nlohmann::json* text = r.Member(item, key);
                if (!text || !text->is_string())
                    r.Fail(at + key, "必须是文字");
                else
                    *field = text->get<std::string>();
            }
            if (const nlohmann::json* stock = r.Member(item, "stock")) g.stock = r.ReadStock(*stock, at + "stock");
            if (const nlohmann::json* offcuts = r.Member(item, "offcuts"); offcuts && !r.Failed()) {
                if (!offcuts->is_array()) r.Fail(at + "offcuts", "必须是数组");
                for (std::size_t k = 0; !r.Failed() && offcuts->is_array() && k < offcuts->size(); ++k) {
                    const nlohmann::json& o = (*offcuts)[k];
                    const std::string oat = at + "offcuts[" + std::to_string(k) + "].";
                    if (!o.is_object()) {
                        r.Fail(at + "offcuts[" + std::to_string(k) + "]", "必须是对象");
                        break;
                    }
                    Offcut offcut;
                    if (!r.Member(o, "length_mm")) r.Fail(oat + "length_mm", "缺失");
                    r.ReadNumber(o, "length_mm", oat, offcut.length_mm);
                    const nlohmann::json* count = r.Member(o, "count");
                    if (!count)
                        r.Fail(oat + "count", "缺失");
                    else if (auto c = r.ReadCount(*count, oat + "count"))
                        offcut.count = *c;
                    g.offcuts.push_back(offcut);
                }
            }
            s.groups.push_back(std::move(g));
        }
    }
    if (r.Failed()) return {std::nullopt, r.error};
    if (const nlohmann::json* plates = r.Member(json, "plates")) {
        PlateSettingsRead read = PlateSettingsFromJson(*plates);
        if (!read.settings) return {std::nullopt, read.error};
        s.plates = std::move(*read.settings);
    }
    if (auto problem = CheckCuttingSettings(s)) return {std::nullopt, "下料设置：" + *problem};
    return {std::move(s), {}};
}

}  // namespace tolvara::takeoff
