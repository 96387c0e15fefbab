/*
 * Builds random identifiers one character at a time: each character is an index drawn by
 * randomIntegerWithinRange into a 62-character alphabet, and uuid joins several such runs with
 * fixed marks. The draws come from the cosmetic random source.
 */
#include "td/utils/UUID.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Random.h"

namespace td::utils {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

std::int64_t UUID::randomIntegerWithinRange(std::int64_t min, std::int64_t max) {
    double r = platform::Random::cosmetic().next();
    return static_cast<std::int64_t>(std::floor(
        r * (1.0 + static_cast<double>(max) - static_cast<double>(min)) + static_cast<double>(min)));
}

std::string UUID::createRandomIdentifier(std::size_t length, std::uint32_t radix) {
    // The radix is the highest index drawn, not a count: 15 gives 0 to F, and 61 reaches the final
    // "z", beyond which the index would leave the alphabet.
    radix = std::min<std::uint32_t>(radix, 61);
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) out += kAlphabet[randomIntegerWithinRange(0, radix)];
    return out;
}

std::string UUID::uuid() {
    static constexpr char kVariant[] = "89AB";
    return createRandomIdentifier(8, 15) + "-" + createRandomIdentifier(4, 15) + "-4" +
           createRandomIdentifier(3, 15) + "-" + kVariant[randomIntegerWithinRange(0, 3)] +
           createRandomIdentifier(3, 15) + "-" + createRandomIdentifier(12, 15);
}

}  // namespace td::utils
