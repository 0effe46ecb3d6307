#include "core/sections/completion.h"

#include "core/sections/families.h"
#include "core/sections/lookup.h"
#include "core/sections/spelling.h"

#include <algorithm>

namespace tolvara::sections {

namespace {

struct Designation {
    std::u32string key;   // what a typed prefix is compared with
    std::size_t ordinal;  // catalogue order
    Family family;
    std::string text;  // what is offered
};

std::u32string Key(std::string_view text) {
    std::u32string key;
    for (char32_t c : Folded(text))
        if (!IsBlank(c)) key += Upper(c);
    for (char32_t& c : key)
        if (c == U'X') c = U'*';
    return key;
}

std::vector<Designation> BuildIndex() {
    std::vector<Designation> all;
    std::size_t ordinal = 0;
    for (const FamilyInfo& info : kFamilies) {
        if (!info.listed) continue;
        for (const Section& s : CatalogueSizes(info.family)) {
            all.push_back({Key(s.size), ordinal, info.family, s.size});
            // A size with its series is typed with the bare letter too: "H400*200*8*13".
            if (InSeries(info.family))
                all.push_back({Key(std::string(info.mark) + s.size.substr(2)), ordinal, info.family, s.size});
            ++ordinal;
        }
    }
    std::sort(all.begin(), all.end(), [](const Designation& a, const Designation& b) { return a.key < b.key; });
    return all;
}

const std::vector<Designation>& Index() {
    static const std::vector<Designation> index = BuildIndex();
    return index;
}

// The prefix as the index spells it: a family's other words replaced by the way its
// sizes are written ("工字钢2" → "I2", "钢筋Φ2" and "钢筋2" → "钢筋Φ2").
std::u32string CompletionKey(std::string_view prefix) {
    std::u32string key = Key(prefix);
    std::size_t longest = 0;
    std::u32string mark;
    bool series = false;
    for (const FamilyInfo& info : kFamilies) {
        if (!info.listed) continue;
        const std::u32string written = Key(info.mark);
        for (std::u32string_view word : info.words) {
            const std::u32string typed = Key(text::ToUtf8(word));
            if (typed.empty() || typed.size() <= longest || !key.starts_with(typed)) continue;
            longest = typed.size();
            mark = written;
            series = InSeries(info.family);
        }
    }
    if (longest == 0) return key;
    std::u32string rest = key.substr(longest);
    if (!mark.empty() && mark.back() == kDiameter && rest.starts_with(kDiameter)) rest.erase(0, 1);
    // "HN400", "H400" stay as typed: the index knows the series and the bare letter.
    if (series) return key;
    return mark + rest;
}

}  // namespace

std::vector<std::string> CompleteSpec(std::string_view prefix, std::size_t limit, std::optional<Family> family) {
    const std::u32string key = CompletionKey(prefix);
    const auto& index = Index();
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const Designation& d, const std::u32string& k) { return d.key < k; });
    std::vector<const Designation*> hits;
    for (; it != index.end() && it->key.starts_with(key); ++it)
        if (!family || it->family == *family) hits.push_back(&*it);
    std::sort(hits.begin(), hits.end(),
              [](const Designation* a, const Designation* b) { return a->ordinal < b->ordinal; });
    std::vector<std::string> out;
    for (const Designation* d : hits) {
        if (out.size() >= limit) break;
        if (out.empty() || out.back() != d->text) out.push_back(d->text);
    }
    return out;
}

}  // namespace tolvara::sections
