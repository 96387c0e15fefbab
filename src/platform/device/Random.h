#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

// A seedable uniform random source (xoshiro256**, seeded through splitmix64). The game
// draws from two streams: gameplay (damage, routes, waves, loot) and cosmetic (looks), so
// that a change of looks never shifts a battle. Same seed, same numbers, on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { this->seed(seed); }

    static Random& gameplay();
    static Random& cosmetic();
    // Seeds both streams from one number (each gets its own sequence) and drops any
    // replacement sources. Until this is called the streams start from system entropy.
    static void seedAll(std::uint64_t seed);

    void seed(std::uint64_t seed);
    // Uniform on [0, 1), 53 bits of precision.
    double next();
    // 64 uniform bits.
    std::uint64_t nextBits();
    // Replace the stream with a fixed source of numbers (tests); an empty function
    // restores the generator.
    void setSource(std::function<double()> source) { source_ = std::move(source); }

private:
    std::array<std::uint64_t, 4> state_{};
    std::function<double()> source_;
};

}  // namespace platform
