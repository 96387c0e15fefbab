#pragma once

#include <cstdint>
#include <string>

namespace td::utils {

// Random identifiers: the analytics user id and shorter random texts.
class UUID {
public:
    // 8-4-4-4-12 upper-case hexadecimal digits; the third group starts with "4", the
    // fourth with one of "8", "9", "A", "B".
    static std::string uuid();
    // `length` characters drawn from the first radix + 1 characters of 0-9, A-Z, a-z
    // (radix capped at 61).
    static std::string createRandomIdentifier(std::size_t length, std::uint32_t radix = 61);
    // floor(r x (1 + max - min) + min): a whole number from min to max inclusive.
    static std::int64_t randomIntegerWithinRange(std::int64_t min, std::int64_t max);
};

}  // namespace td::utils
