#include "platform/device/Random.h"

#include <random>

namespace platform {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t entropy() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The cosmetic stream is seeded apart from the gameplay one, so their sequences differ.
constexpr std::uint64_t kCosmeticSalt = 0xC05E71C5EED5A17Full;

}  // namespace

Random& Random::gameplay() {
    static Random stream(entropy());
    return stream;
}

Random& Random::cosmetic() {
    static Random stream(entropy() ^ kCosmeticSalt);
    return stream;
}

void Random::seedAll(std::uint64_t seed) {
    gameplay().seed(seed);
    gameplay().setSource({});
    cosmetic().seed(seed ^ kCosmeticSalt);
    cosmetic().setSource({});
}

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : state_) word = splitmix64(x);
}

std::uint64_t Random::nextBits() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::next() {
    if (source_) {
        // A replacement source is trusted to stay in range, but a stray 1 or a negative
        // value must not break callers that index with the result.
        double v = source_();
        if (!(v >= 0.0)) return 0.0;
        return v < 1.0 ? v : 0x1.fffffffffffffp-1;
    }
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

}  // namespace platform
