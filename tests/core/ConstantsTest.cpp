/*
 * Checks the deployment settings and a few value helpers: hex text, random whole numbers,
 * identifiers and a pair of reals. The two loading tests call loadDeployment first, because the
 * values they read are static. The random test steers one shared generator, first by a seed and
 * then by a fixed source, which it takes out at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "Constants.h"
#include "platform/device/Random.h"
#include "td/utils/NumberUtils.h"
#include "td/utils/Pair.h"
#include "td/utils/UUID.h"

using td::utils::NumberUtils;

TEST(Constants, TheBuiltInDeploymentSettingsAreComplete) {
    std::string error;
    ASSERT_TRUE(Constants::loadDeployment(&error)) << error;
    EXPECT_EQ(Constants::ONE_SIGNAL_KEY.size(), 36u);
    EXPECT_FALSE(Constants::SUPPORT.empty());
    EXPECT_FALSE(Constants::ITUNES_ID.empty());
    EXPECT_TRUE(Constants::PRIVACY_POLICY.ends_with("/legal/privacyPolicy.html"));
    EXPECT_TRUE(Constants::USER_AGREEMENT.ends_with("/legal/userAgreement.html"));
    std::set<std::string> ids;
    // Both kinds of id go into one set, so a duplicate within or between them leaves fewer than 48
    // + 40 = 88 entries.
    for (std::uint32_t i = 0; i < 48; ++i) ids.insert(Constants::getAchivId(i));
    for (std::uint32_t i = 0; i < 40; ++i) ids.insert(Constants::getScoreId(i));
    EXPECT_EQ(ids.size(), 88u) << "every id is there and none twice";
    EXPECT_FALSE(ids.count(""));
    EXPECT_EQ(Constants::getAchivId(48), "");
    EXPECT_EQ(Constants::getScoreId(40), "");
    EXPECT_EQ(Constants::getScoreId(44), "");
}

TEST(Constants, MalformedDeploymentSettingsAreRefusedWhole) {
    ASSERT_TRUE(Constants::loadDeployment());
    std::string before = Constants::SUPPORT;
    // head and key leave the object open; a row built on them adds the rest and the closing brace.
    std::string head = R"({"itunesId":"1","support":"a@b.c","privacyPolicy":"p","userAgreement":"u",)";
    std::string key = R"("pushKey":"00000000-0000-4000-8000-000000000000",)";
    const std::string rows[] = {
        "not json",
        "[]",
        head + R"("pushKey":"not-a-uuid"})",
        head + key + R"("achievements":["a"],"leaderboards":[]})",
        head + key + R"("achievements":)" + std::string("[") + std::string(47, '1') + "]}",
        "",
    };
    for (const std::string& text : rows) {
        std::string error;
        EXPECT_FALSE(Constants::loadDeployment(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Constants::SUPPORT, before) << "a refused file changes nothing";
}

TEST(Constants, OneStepAchievements) {
    // Ids 48 to 109, for which getAchivId has no text, are expected to count as incremental too.
    const std::set<std::uint32_t> oneStep = {0,  1,  4,  6,  9,  12, 16, 19, 23, 26,
                                             31, 33, 34, 36, 38, 42, 43, 45, 46, 47};
    for (std::uint32_t id = 0; id < 110; ++id)
        EXPECT_EQ(Constants::isIncrementalAchiev(id), !oneStep.count(id)) << id;
}

TEST(NumberUtils, HexTextAndBytes) {
    const std::vector<std::uint8_t> bytes{0x0A, 0xFF, 0x00};
    EXPECT_EQ(NumberUtils::fromArray(bytes), "0aff00");
    EXPECT_EQ(NumberUtils::fromArray(bytes, true), "0a:ff:00");
    EXPECT_EQ(NumberUtils::fromArray({}), "");
    EXPECT_EQ(NumberUtils::fromArray(std::vector<std::uint8_t>{7}, true), "07");
    struct Row {
        const char* hex;
        std::vector<std::uint8_t> bytes;
    };
    // White space and colons are dropped, and an odd number of digits gets a leading zero, so abc
    // reads as 0A BC. A pair is read up to its first character that is no hex digit: 1g gives 1,
    // g1 gives 0.
    const Row rows[] = {
        {"0a:ff:00", {0x0A, 0xFF, 0x00}},
        {"0A FF 00", {0x0A, 0xFF, 0x00}},
        {"abc", {0x0A, 0xBC}},
        {"", {}},
        {" \t\n:", {}},
        {"g1", {0x00}},
        {"1g", {0x01}},
        {"zz0f", {0x00, 0x0F}},
    };
    for (const Row& row : rows) EXPECT_EQ(NumberUtils::toArray(row.hex), row.bytes) << row.hex;
    EXPECT_EQ(NumberUtils::fromString("Hé"), "48c3a9");
    EXPECT_EQ(NumberUtils::toString("48c3a9"), "Hé");
}

TEST(NumberUtils, RandomWholeNumbersStayInTheirRange) {
    platform::Random::seedAll(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        std::int32_t v = NumberUtils::getRandomInt(4, 7);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(NumberUtils::getRandomInt(3, 3), 3);
    // A source just below 1 must give the top of the range. Here the range holds 2^32 values, more
    // than 32 bits can count: 0.9999999999 * 4294967296 is 4294967295.57, which rounded down and
    // added to the minimum is 2147483647.
    platform::Random::cosmetic().setSource([] { return 0.9999999999; });
    EXPECT_EQ(NumberUtils::getRandomInt(-2147483647 - 1, 2147483647), 2147483647);
    EXPECT_EQ(td::utils::UUID::randomIntegerWithinRange(0, 61), 61);
    EXPECT_EQ(td::utils::UUID::createRandomIdentifier(3), "zzz");
    EXPECT_EQ(td::utils::UUID::createRandomIdentifier(3, 200), "zzz") << "the radix is capped at 61";
    // The second argument is the highest digit and not the number of digits: 15 still allows F.
    EXPECT_EQ(td::utils::UUID::createRandomIdentifier(2, 15), "FF");
    platform::Random::cosmetic().setSource({});
}

TEST(Pair, HoldsTwoRealsWithoutLoss) {
    td::utils::Pair p(3, 0.5);
    // The sum needs more than 32 bits and keeps its half, which a float would lose.
    p.setX(p.getX() + 4294967296.5);
    EXPECT_DOUBLE_EQ(p.getX(), 4294967299.5);
    EXPECT_DOUBLE_EQ(p.getY(), 0.5);
}
