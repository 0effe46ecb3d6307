#include "core/number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tolvara {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks a text while skipping blanks, tabs and line feeds.
class Reader {
public:
    explicit Reader(std::string_view t) : text_(t) { Skip(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Next() { ++pos_; Skip(); }

private:
    void Skip() { while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double ReadRadix(Reader& r, int radix) {
    double value = 0;
    for (;;) {
        const int d = radix == 16 ? HexDigit(r.Peek()) : (r.Peek() >= '0' && r.Peek() <= '7' ? r.Peek() - '0' : -1);
        if (d < 0) break;
        value = value > kMax / radix ? kMax : value * radix + d;
        r.Next();
    }
    return value;
}

double ReadDecimal(Reader& r) {
    bool negative = false;
    if (r.Peek() == '+' || r.Peek() == '-') {
        negative = r.Peek() == '-';
        r.Next();
    }
    // Mantissa digits without the point, and where the point stood.
    std::string digits;
    long long pointAt = -1;
    for (;;) {
        const char c = r.Peek();
        if (IsDigit(c)) {
            digits.push_back(c);
        } else if (c == '.' && pointAt < 0) {
            pointAt = static_cast<long long>(digits.size());
        } else {
            break;
        }
        r.Next();
    }
    if (pointAt < 0) pointAt = static_cast<long long>(digits.size());
    long long exponent = 0;
    if (r.Peek() == 'E' || r.Peek() == 'e') {
        r.Next();
        bool expNegative = false;
        if (r.Peek() == '+' || r.Peek() == '-') {
            expNegative = r.Peek() == '-';
            r.Next();
        }
        while (IsDigit(r.Peek())) {
            if (exponent < 100000000) exponent = exponent * 10 + (r.Peek() - '0');
            r.Next();
        }
        if (expNegative) exponent = -exponent;
    }
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return 0;

    // digits × 10^(exponent + pointAt − digits.size()), handed to from_chars,
    // which rounds correctly.
    const long long scale = exponent + pointAt - static_cast<long long>(digits.size());
    std::string text = digits;
    text.push_back('e');
    std::array<char, 24> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), scale);
    (void)ec;
    text.append(buf.data(), end);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the leading digit decides overflow or underflow.
        const long long magnitude = scale + static_cast<long long>(digits.size() - firstNonZero) - 1;
        value = magnitude > 0 ? kMax : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    if (value == 0) return 0;
    return negative ? -value : value;
}

}  // namespace

double TextToNumber(std::string_view text) {
    Reader r(text);
    if (r.Peek() == '&') {
        r.Next();
        const char kind = r.Peek();
        if (kind == 'H' || kind == 'h') {
            r.Next();
            return ReadRadix(r, 16);
        }
        if (kind == 'O' || kind == 'o') {
            r.Next();
            return ReadRadix(r, 8);
        }
        return 0;
    }
    return ReadDecimal(r);
}

std::string NumberToText(double value) {
    if (std::isnan(value) || value == 0) return "0";
    if (std::isinf(value)) value = value > 0 ? kMax : -kMax;
    std::array<char, 64> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                         std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string text(buf.data(), end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    if (text == "-0") return "0";
    return LeadingPoint(std::move(text));
}

std::string LeadingPoint(std::string caption) {
    if (!caption.empty() && caption.front() == '.') caption.insert(caption.begin(), '0');
    return caption;
}

std::optional<std::int32_t> RoundToInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::nearbyint(value);
    if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::optional<double> Checked(double result) {
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

}  // namespace tolvara
