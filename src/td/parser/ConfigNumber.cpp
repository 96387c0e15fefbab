#include "td/parser/ConfigNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace td::parser {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

constexpr double kTwo32 = 4294967296.0;

// The value modulo 2^32 of the whole part, in [0, 2^32).
double wrap32(double value) {
    if (!std::isfinite(value)) return 0;
    double m = std::fmod(std::trunc(value), kTwo32);
    if (m < 0) m += kTwo32;
    return m;
}

}  // namespace

double ConfigNumber::parse(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits or a point may start the number: no "inf", "nan", hexadecimal or second sign.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return nan;
    // Most values are short whole numbers: read those exactly without the general routine.
    if (text.size() <= 15 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        uint64_t whole = 0;
        for (char c : text) whole = whole * 10 + static_cast<uint64_t>(c - '0');
        double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return nan;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small to hold: decide by the sign of the exponent, if there is one.
        auto e = text.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return nan;
    }
    return negative ? -value : value;
}

uint32_t ConfigNumber::toUint(double value) {
    if (value >= 0 && value < kTwo32) return static_cast<uint32_t>(value);  // the cast cuts toward zero
    return static_cast<uint32_t>(wrap32(value));
}

int32_t ConfigNumber::toInt(double value) {
    if (value > -kTwo32 / 2 - 1 && value < kTwo32 / 2) return static_cast<int32_t>(value);
    double m = wrap32(value);
    if (m >= kTwo32 / 2) m -= kTwo32;
    return static_cast<int32_t>(m);
}

uint32_t ConfigNumber::roundToUint(double value) {
    if (!std::isfinite(value)) return 0;
    // The config's numbers are decimals, and their binary products miss the decimal result by
    // a few units in the last place: 650 x 1.15 comes out just below 747.5. A product that
    // close to a half is that half and goes up.
    const double whole = std::floor(value);
    const double tolerance = 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(value));
    return toUint(value - whole >= 0.5 - tolerance ? whole + 1 : whole);
}

}  // namespace td::parser
