// What every fuzz target asserts: a violated property aborts, so libFuzzer
// records the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// A caption the user may see: never "inf" or "nan" in any spelling.
inline bool Displayable(std::string_view text) {
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        char a = text[i] | 0x20, b = text[i + 1] | 0x20, c = text[i + 2] | 0x20;
        if ((a == 'i' && b == 'n' && c == 'f') || (a == 'n' && b == 'a' && c == 'n')) return false;
    }
    return true;
}
