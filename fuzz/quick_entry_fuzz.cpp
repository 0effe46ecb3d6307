// Quick entry for any bytes: no crash, no undefined behaviour; an accepted line has
// a positive finite weight, and its canonical text reads back as the same entry.
#include "core/sections/completion.h"
#include "core/sections/quick_entry.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace tolvara::sections;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const QuickEntryResult first = ParseQuickEntry(line);
    if (!first) {
        FUZZ_CHECK(!first.error.message.empty());
        FUZZ_CHECK(first.error.offset <= size);
        FUZZ_CHECK(first.error.column >= 1 && first.error.column <= size + 1);
    } else {
        const QuickEntry& e = *first.entry;
        FUZZ_CHECK(std::isfinite(e.section.unitWeight) && e.section.unitWeight > 0);
        FUZZ_CHECK(!e.length || (std::isfinite(*e.length) && *e.length > 0));
        FUZZ_CHECK(!e.pieces || (std::isfinite(*e.pieces) && *e.pieces > 0));
        const std::string canonical = CanonicalText(e);
        FUZZ_CHECK(Displayable(canonical.substr(0, e.section.size.size())));
        const QuickEntryResult again = ParseQuickEntry(canonical);
        FUZZ_CHECK(again.entry.has_value());
        FUZZ_CHECK(again.entry->section == e.section);
        FUZZ_CHECK(again.entry->length == e.length);
        FUZZ_CHECK(again.entry->pieces == e.pieces);
        FUZZ_CHECK(again.entry->material == e.material);
        FUZZ_CHECK(again.entry->note == e.note);
    }
    // Completion of the same bytes as a prefix offers only lines that parse.
    if (size <= 16) {
        for (const std::string& d : CompleteSpec(line, 5)) FUZZ_CHECK(ParseQuickEntry(d).entry.has_value());
    }
    return 0;
}
