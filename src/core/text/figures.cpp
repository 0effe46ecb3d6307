#include "core/text/figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace tolvara::text {
namespace {

double Finite(double value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

// Room for the largest double in fixed notation with its decimals.
using Buffer = std::array<char, 400>;

std::string Fixed(double value, int decimals) {
    Buffer buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), Finite(value), std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// At most 15 significant digits, as many as a spreadsheet keeps, so that sums
// of fractional pieces do not show their binary noise (0.1 + 0.2 → "0.3").
std::string Significant15(double value) {
    value = Finite(value);
    if (value == 0) return "0";
    Buffer buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 14);
    const std::string_view sci(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    std::string text = negative ? "-" : "";
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        text += digits.substr(0, point);
        text += '.';
        text += digits.substr(point);
    }
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

std::string Grouped(std::string plain) {
    const std::size_t start = plain.front() == '-' ? 1 : 0;
    std::size_t end = plain.find('.');
    if (end == std::string::npos) end = plain.size();
    for (std::size_t at = end; at > start + 3; at -= 3) plain.insert(at - 3, 1, ',');
    return plain;
}

std::string PlainKg(double kg) { return Fixed(kg, 3); }
std::string PlainTonnes(double kg) { return Fixed(Finite(kg) / 1000, 3); }
std::string PlainYuan(double yuan) { return Fixed(yuan, 2); }
std::string PlainCount(double value) { return Significant15(value); }

std::string FormatKg(double kg) { return Grouped(PlainKg(kg)); }
std::string FormatTonnes(double kg) { return Grouped(PlainTonnes(kg)); }
std::string FormatYuan(double yuan) { return Grouped(PlainYuan(yuan)); }
std::string FormatCount(double value) { return Grouped(PlainCount(value)); }

}  // namespace tolvara::text
