#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace td::utils {

// Hexadecimal text and bytes, and a random whole number in a closed range.
class NumberUtils {
public:
    // Hexadecimal text to bytes: blanks and ':' are dropped, an odd count gets a leading
    // "0", then each pair of characters is one byte. A pair reads as far as its characters
    // are hexadecimal digits ("g1" gives 0, "1g" gives 1).
    static std::vector<std::uint8_t> toArray(std::string_view hex);
    // Bytes as two lower-case hexadecimal digits each, with ':' between bytes if asked.
    static std::string fromArray(std::span<const std::uint8_t> bytes, bool colons = false);
    // toArray, read as UTF-8 text.
    static std::string toString(std::string_view hex);
    // The text's UTF-8 bytes through fromArray.
    static std::string fromString(std::string_view text, bool colons = false);
    // A whole number from min to max, both included, drawn uniformly.
    static std::int32_t getRandomInt(std::int32_t min, std::int32_t max);
};

}  // namespace td::utils
