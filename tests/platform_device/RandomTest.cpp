/*
 * Pins down the random generator: its exact output for a seed, its range and spread, the
 * separation of the gameplay and cosmetic streams, and the replaceable number source. The two
 * streams are shared by the whole process, so tests reseed them before relying on their values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/Random.h"

namespace platform {
namespace {

std::vector<double> draw(Random& r, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(r.next());
    return v;
}

TEST(RandomTest, KnownSequenceForSeed) {
    // Stored replays and recorded test runs depend on these exact numbers.
    Random r(42);
    EXPECT_EQ(r.nextBits(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.nextBits(), 0x6104d9866d113a7eull);
    // Skips two raw draws so that next() turns the third output for seed 42 into a double.
    Random d(42);
    d.nextBits();
    d.nextBits();
    EXPECT_DOUBLE_EQ(d.next(), 0.6800434110281394);
}

TEST(RandomTest, UniformOnHalfOpenInterval) {
    Random r(7);
    double sum = 0.0;
    int low = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
        low += v < 0.1;
    }
    // The seed is fixed, so this cannot fail by chance. The tolerance is about ten standard
    // errors: 0.29 / sqrt(100000) is roughly 0.0009.
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_NEAR(low / double(n), 0.1, 0.01);
}

TEST(RandomTest, StreamsAreSeededTogetherButDrawApart) {
    Random::seedAll(1234);
    const auto game = draw(Random::gameplay(), 5);
    const auto looks = draw(Random::cosmetic(), 5);
    EXPECT_NE(game, looks);

    // Drawing looks in between must not shift the gameplay sequence.
    Random::seedAll(1234);
    std::vector<double> mixed;
    for (int i = 0; i < 5; ++i) {
        Random::cosmetic().next();
        mixed.push_back(Random::gameplay().next());
    }
    EXPECT_EQ(mixed, game);
}

TEST(RandomTest, ReplacementSourceIsKeptInRangeAndCleared) {
    Random r(1);
    const double first = Random(1).next();
    // Only 0.25 is in range and passes unchanged; 1.0 and 7.0 must come out below 1, and -0.5 as
    // 0.
    std::vector<double> values{0.25, 1.0, -0.5, 7.0};
    std::size_t i = 0;
    r.setSource([&] { return values[i++]; });
    EXPECT_EQ(r.next(), 0.25);
    EXPECT_LT(r.next(), 1.0);
    EXPECT_EQ(r.next(), 0.0);
    EXPECT_LT(r.next(), 1.0);
    r.setSource({});
    EXPECT_EQ(r.next(), first);  // the generator did not move meanwhile

    Random::gameplay().setSource([] { return 0.5; });
    // Reseeding also drops a replacement source, so the constant 0.5 does not leak into later
    // users of the shared stream.
    Random::seedAll(3);
    EXPECT_NE(Random::gameplay().next(), 0.5);
}

}  // namespace
}  // namespace platform
