#include "core/text/csv.h"

namespace tolvara::text {

void AppendQuoted(std::string& out, std::string_view cell, std::string_view specials) {
    if (cell.find_first_of(specials) == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string GuardFormula(std::string_view text) {
    std::string guarded;
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) guarded = '\'';
    guarded.append(text);
    return guarded;
}

}  // namespace tolvara::text
