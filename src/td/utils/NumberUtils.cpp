/*
 * Converts between hexadecimal text and bytes, and draws random whole numbers from a closed range.
 * toArray and fromArray do the real conversion; toString and fromString wrap them for text and
 * pass the bytes through without checking that they form valid UTF-8. The conversions keep no
 * state, while getRandomInt advances the cosmetic random source.
 */
#include "td/utils/NumberUtils.h"

#include <cmath>

#include "platform/device/Random.h"

namespace td::utils {

namespace {

// Gives -1 for a character that is no digit, so that toArray can tell it from a real 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<std::uint8_t> NumberUtils::toArray(std::string_view hex) {
    std::string digits;
    for (char c : hex) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ':') continue;
        digits += c;
    }
    // The zero goes in front, after the separators are gone, so the value is kept: "a:bc" becomes
    // "0abc" and gives the bytes 0a and bc.
    if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int high = hexDigit(digits[i]);
        int low = hexDigit(digits[i + 1]);
        if (high < 0) {
            bytes.push_back(0);
        } else if (low < 0) {
            bytes.push_back(static_cast<std::uint8_t>(high));
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
    }
    return bytes;
}

std::string NumberUtils::fromArray(std::span<const std::uint8_t> bytes, bool colons) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (colons && i > 0) out += ':';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::string NumberUtils::toString(std::string_view hex) {
    auto bytes = toArray(hex);
    return std::string(bytes.begin(), bytes.end());
}

std::string NumberUtils::fromString(std::string_view text, bool colons) {
    return fromArray(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), colons);
}

std::int32_t NumberUtils::getRandomInt(std::int32_t min, std::int32_t max) {
    double r = platform::Random::cosmetic().next();
    // Worked out in double because max - min + 1 can exceed 32 bits. For 1 to 3 the span is 3, and
    // a draw of 0.5 gives 1 + floor(1.5) = 2.
    double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<std::int32_t>(static_cast<double>(min) + std::floor(r * span));
}

}  // namespace td::utils
