#include "core/sections/spelling.h"

namespace tolvara::sections {

char32_t Fold(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    switch (c) {
    case 0x3000:
    case U'\t':
    case U'\r':
    case U'\n':
    case 0x00A0:
    case U',':
    case 0x3001:
    case U';': return U' ';
    case 0x00D7: return U'*';  // ×
    case 0x03C6:
    case 0x03D5:
    case 0x0278:
    case 0x00D8:
    case 0x00F8:
    case 0x2205:
    case 0x2300: return kDiameter;  // φ ϕ ɸ Ø ø ∅ ⌀
    case 0x2212:
    case 0x2013:
    case 0x2014: return U'-';  // − – —
    case 0x53E3:
    case 0x25A0: return kTube;  // 口 ■ typed for □
    case 0x2220: return U'L';   // ∠
    default: return c;
    }
}

std::vector<text::CodePoint> FoldedChars(std::string_view text) {
    std::vector<text::CodePoint> chars = text::Decode(text);
    for (text::CodePoint& ch : chars) ch.c = Fold(ch.c);
    return chars;
}

std::u32string Folded(std::string_view text) {
    std::u32string out;
    for (const text::CodePoint& ch : FoldedChars(text)) out += ch.c;
    return out;
}

bool BeginsWith(const std::vector<text::CodePoint>& chars, std::size_t at, std::u32string_view word) {
    if (at + word.size() > chars.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (Upper(chars[at + k].c) != Upper(word[k])) return false;
    return true;
}

}  // namespace tolvara::sections
