#include "core/sections/material_words.h"

#include "core/sections/spelling.h"

#include <algorithm>

namespace tolvara::sections {

std::optional<std::string_view> ShortFormOf(std::string_view word) {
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

std::optional<MaterialWord> MaterialAt(const std::vector<text::CodePoint>& chars, std::size_t at,
                                       std::span<const std::string_view> names) {
    const auto wordEnd = [&](std::size_t k) { return k >= chars.size() || IsBlank(chars[k].c); };
    std::optional<MaterialWord> best;
    for (std::string_view name : names) {
        const std::u32string want = Folded(name);
        std::size_t k = at;
        bool ok = !want.empty();
        for (char32_t c : want) {
            if (IsBlank(c)) continue;
            while (k < chars.size() && IsBlank(chars[k].c)) ++k;
            if (k >= chars.size() || Upper(chars[k].c) != Upper(c)) {
                ok = false;
                break;
            }
            ++k;
        }
        if (ok && wordEnd(k) && (!best || k > best->end)) best = MaterialWord{name, k};
    }
    if (best) return best;
    std::size_t end = at;
    while (!wordEnd(end)) ++end;
    std::u32string word;
    for (std::size_t k = at; k < end; ++k) word += chars[k].c;
    const auto name = ShortFormOf(text::ToUtf8(word));
    if (!name || std::find(names.begin(), names.end(), *name) == names.end()) return std::nullopt;
    return MaterialWord{*name, end};
}

std::optional<std::string_view> MaterialNamed(std::string_view text, std::span<const std::string_view> names) {
    const std::vector<text::CodePoint> chars = FoldedChars(text);
    std::size_t at = 0;
    while (at < chars.size() && IsBlank(chars[at].c)) ++at;
    const auto found = MaterialAt(chars, at, names);
    if (!found) return std::nullopt;
    for (std::size_t k = found->end; k < chars.size(); ++k)
        if (!IsBlank(chars[k].c)) return std::nullopt;
    return found->name;
}

}  // namespace tolvara::sections
