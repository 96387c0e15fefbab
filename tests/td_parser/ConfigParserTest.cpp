/*
 * Checks the configuration parser against one XML fixture: what it reads, how lookups answer, how
 * upgrades and boosts change working values, and which documents it refuses. Each fixture test
 * gets a newly built parser and fake profile, so its changes do not reach the next one. Other
 * documents come from text replacements in the fixture, where a text that is not found yields a
 * marker instead of XML. Refusals are rows of a table that one parameterized test turns into
 * broken documents and expected errors. One test uses the static instance instead and resets that
 * shared state at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "td/parser/ConfigParser.h"

namespace td::parser {
namespace {

using testing::FakeProfile;
using ::testing::HasSubstr;
using testing::readFixture;
using testing::replaced;

// Keeps list order and repeats, so comparing the result with a literal vector checks order and
// duplicates as well as membership.
std::vector<uint32_t> idsOf(const UpgradeList& list) {
    std::vector<uint32_t> ids;
    for (const auto& up : list) ids.push_back(up->getId());
    return ids;
}

class ConfigParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile has to exist before the parser: construction already reports start locations
        // to it, which the hidden-location test later finds in `unlocked`.
        profile = std::make_shared<FakeProfile>();
        config = std::make_unique<ConfigParser>(readFixture("base.xml"), profile);
    }

    // Kept beside the parser so that a test can change `owned` after construction and then call
    // refreshAll.
    std::shared_ptr<FakeProfile> profile;
    std::unique_ptr<ConfigParser> config;
};

TEST_F(ConfigParserTest, ReadsTheRootFlags) {
    EXPECT_TRUE(config->isDebug());
    EXPECT_FALSE(config->isEditor());
    config->setEditor(true);
    EXPECT_TRUE(config->isEditor());
    // The flag compares case-sensitively, so "TRUE" reads as false, and the additional attribute
    // does not stop the read. A null profile is accepted for a document that is just read.
    ConfigParser loud(replaced(readFixture("base.xml"), "debug=\"true\"", "debug=\"TRUE\" editor2=\"1\""),
                      nullptr);
    EXPECT_FALSE(loud.isDebug());
}

TEST_F(ConfigParserTest, TowersAreReadUpToTheFirstRecordWithoutId) {
    const auto& towers = config->getRealTowerTemplates();
    ASSERT_EQ(towers.size(), 5u);  // towers 0 to 3, then the silver mine's copy
    EXPECT_EQ(towers.back()->getId(), 96u);
    // An unknown tower id gives null, unlike mobs and goods, whose lookups fall back to another
    // record.
    EXPECT_EQ(config->getRealTowerTempate(9), nullptr);

    auto gun = config->getRealTowerTempate(0);
    // The fixture gives tower 0 a second cost of 1,1,1, which would show up here if a later
    // element replaced the first.
    EXPECT_EQ(*gun->getCost(), (std::vector<uint32_t>{45, 50, 110}));  // the second cost element is ignored
    EXPECT_EQ(gun->getShot(0)->getAttack()->getLabel(), "mechanic");
    EXPECT_EQ(gun->getShot(0)->getCritDamage(), 2);
    // Exact comparison of doubles works here because the parsed text and the literal round to the
    // same value and no arithmetic follows.
    EXPECT_EQ(gun->getRefundMod(), 0.6);

    auto freeze = config->getRealTowerTempate(1);
    // Level index 1 holds 1.5, which is cut to 1 and not rounded to 2.
    EXPECT_EQ(freeze->getShot(1)->getDamage(), 1);  // "1,1.5,3" as whole numbers
    EXPECT_EQ(freeze->getShot(2)->getDamage(), 3);
    EXPECT_EQ(freeze->getShot(1)->getRange(), 5.5);
    EXPECT_EQ(freeze->getShot(1)->getMultiShots(), 3u);
    EXPECT_EQ(freeze->getShot(1)->getSlowTime(), 1500u);
    // A wound block without its slow does not count.
    EXPECT_EQ(freeze->getShot(0)->getWoundChance(), 0);
    // The chance rests at 0 but the damage at 1, as a damage factor of 1 changes nothing.
    EXPECT_EQ(freeze->getShot(0)->getWoundDamage(), 1);

    auto supply = config->getRealTowerTempate(2);
    // A fatal assertion, since the next two lines dereference the aura.
    ASSERT_NE(supply->getShot(0)->getAura(), nullptr);
    EXPECT_TRUE(supply->getShot(0)->getAura()->isForTower());
    EXPECT_EQ(supply->getShot(0)->getAura()->getRange(), 1.15);

    auto cannon = config->getRealTowerTempate(3);
    // An attack label that is not declared leaves a null attack instead of failing the read, so
    // users of a shot must check for null.
    EXPECT_EQ(cannon->getShot(0)->getAttack(), nullptr);  // "fire" is not declared
    EXPECT_EQ(cannon->getRefundMod(), 0.5);
    EXPECT_EQ(cannon->getShot(1)->getSplash(), 2.6);
    EXPECT_FALSE(cannon->hasBranches());
}

TEST_F(ConfigParserTest, ValuesThatDoNotFitTheirKindAreNoError) {
    // Replaces the middle range of tower 1, which otherwise reads as 5.5. Construction still
    // succeeds, although a list that is too short is refused.
    ConfigParser odd(replaced(readFixture("base.xml"), "5,5.5,6", "5,fast,6"), nullptr);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(odd.getRealTowerTempate(1)->getShot(1)->getRange()));
}

TEST_F(ConfigParserTest, UpgradesAreGroupedInTheOrderOfTheUpgradesSection) {
    // Tower 0 names 3, 1, 3, 7: one entry each, in document order.
    EXPECT_EQ(idsOf(*config->getUpgrades(0, ConfigParser::TOWER_TYPE)), (std::vector<uint32_t>{1, 3, 7}));
    // Two kinds of nothing: tower 3 exists and has an empty list, while no tower 4 was read and
    // the answer is null. Callers must check the pointer before looking at the size.
    EXPECT_TRUE(config->getUpgrades(3, ConfigParser::TOWER_TYPE)->empty());
    EXPECT_EQ(config->getUpgrades(4, ConfigParser::TOWER_TYPE), nullptr);
    EXPECT_EQ(idsOf(*config->getUpgrades(30, ConfigParser::SPELL_TYPE)),
              (std::vector<uint32_t>{300, 301, 302}));
    EXPECT_EQ(idsOf(*config->getUpgrades(32, ConfigParser::SPELL_TYPE)), (std::vector<uint32_t>{320, 321}));
    // Ids 33 and 29 lie just beyond and just before the spell ids that answer above, so both ends
    // of the lookup are tried.
    EXPECT_EQ(config->getUpgrades(33, ConfigParser::SPELL_TYPE), nullptr);
    EXPECT_EQ(config->getUpgrades(29, ConfigParser::SPELL_TYPE), nullptr);
    // Upgrade 401 follows a record without id, so it was never read.
    EXPECT_EQ(idsOf(*config->getUpgrades(95, ConfigParser::BASE_TYPE)), (std::vector<uint32_t>{400}));
    EXPECT_EQ(config->getUpgrades(8, ConfigParser::BASE_TYPE), nullptr);
    // Id 0 has a list under TOWER_TYPE, so the null comes from the type value 3.
    EXPECT_EQ(config->getUpgrades(0, 3), nullptr);
    EXPECT_EQ(config->getAllUpgrades().size(), 13u);
    EXPECT_EQ(config->getTowerUpgrades().size(), 4u);
    EXPECT_EQ(config->getSpellUpgrades().size(), 3u);
}

TEST_F(ConfigParserTest, RefreshAllAppliesTheOwnedUpgradesOfTheCurrentProfile) {
    auto gun = config->getRealTowerTempate(0);
    auto shot = gun->getShot(0);
    EXPECT_FALSE(gun->isBranchAvailable(4));
    // Ids 1 and 3 belong to tower 0, 320 to spell 32 and 400 to base 95, so one refresh has to
    // reach all three kinds of record. The set must be filled before the call that applies it.
    profile->owned = {1, 3, 320, 400};
    config->refreshAll();
    // The first damage of tower 0 is 3, so the result is 3.6. The comparison tolerates last-bit
    // differences from the multiplication.
    EXPECT_DOUBLE_EQ(shot->getDamage(), 3 * 1.2);
    EXPECT_EQ(shot->getCritChance(), 0.1);
    // The costs were 45, 50 and 110. They fall by 5, 6 and 12, so the reduction grows with each
    // level's cost, and the results are whole numbers.
    EXPECT_EQ(*gun->getCost(), (std::vector<uint32_t>{40, 44, 98}));
    EXPECT_TRUE(gun->isBranchAvailable(4));
    EXPECT_EQ(config->getRock()->getHp(), 150u);
    // The gate has 500 hit points with no upgrade or boost, as the boost test below shows.
    EXPECT_EQ(config->getGate()->getHp(), 600u);

    // The supply aura takes the larger range of its owned upgrade's aura.
    profile->owned = {30};
    // Ids 1, 3, 320 and 400 are no longer owned from here on. The refresh works from the set as it
    // stands now.
    config->refreshAll();
    // The tower's own range is 1.15 and the upgrade brings 1.3, so the larger one stands.
    EXPECT_EQ(config->getRealTowerTempate(2)->getShot(0)->getAura()->getRange(), 1.3);
    // The tower's own aura rate is 1.1 in the fixture. Merging goes value by value, so a larger
    // range does not disturb it.
    EXPECT_EQ(config->getRealTowerTempate(2)->getShot(0)->getAura()->getRate(), 1.1);
}

TEST_F(ConfigParserTest, EachBoostReachesOnlyItsCopies) {
    auto damage = config->getBoost(1);
    auto mining = config->getBoost(2);
    auto mineCopy = config->getRealTowerTempate(96);
    auto factory = config->getFactory();
    // The two pointers have different static types, so both are cast to the common base before
    // their addresses are compared. The tower list holds a separate copy of the factory, which is
    // what lets the two boosts act apart.
    ASSERT_NE(static_cast<TowerTemplate*>(mineCopy.get()), static_cast<TowerTemplate*>(factory.get()));
    // Saved before any boost is set, because getDamage returns the current working value and the
    // unboosted number could not be read afterwards.
    const double silver = mineCopy->getShot(0)->getDamage();

    config->setTowerBoost(damage);
    EXPECT_DOUBLE_EQ(mineCopy->getShot(0)->getDamage(), silver * 1.1);
    // A tower boost reaches the copy in the tower list but leaves the factory itself alone.
    EXPECT_EQ(factory->getShot(0)->getDamage(), silver);
    EXPECT_DOUBLE_EQ(config->getRealTowerTempate(0)->getShot(2)->getDamage(), 12 * 1.1);
    config->setTowerBoost(mining);  // replaces the damage boost
    // The result is 12 * 1.5 = 18. If the damage boost had stayed underneath, it would be 12 * 1.1
    // * 1.5 = 19.8.
    EXPECT_DOUBLE_EQ(config->getRealTowerTempate(0)->getShot(2)->getDamage(), 12 * 1.5);

    // Without this the tower copy would still carry the mining boost, and the check that it is
    // back at its starting damage would fail.
    config->removeBoosts();
    config->setFactoryBoost(mining);
    EXPECT_EQ(mineCopy->getShot(0)->getDamage(), silver);
    EXPECT_DOUBLE_EQ(factory->getShot(0)->getDamage(), silver * 1.5);

    config->setHpBoost(config->getBoost(0));
    // From 500 to 625 is a factor of 1.25.
    EXPECT_EQ(config->getGate()->getHp(), 625u);
    EXPECT_EQ(config->getRock()->getHp(), 125u);
    auto ray = config->getRay();
    // One call clears the hit-point boost and the factory boost together: the gate returns to 500
    // and the factory to its starting damage.
    config->removeBoosts();
    EXPECT_EQ(config->getGate()->getHp(), 500u);
    EXPECT_EQ(factory->getShot(0)->getDamage(), silver);
    EXPECT_EQ(ray->getInfo()->getDamage(), 40);
}

TEST_F(ConfigParserTest, LookupsFallBackAsDocumented) {
    // Comparing pointers shows that an unknown mob id returns the very record at the front of the
    // list. A caller therefore cannot detect a missing mob by testing for null, and the same holds
    // for goods, which fall back to the last one.
    EXPECT_EQ(config->getMobTemplate(77), config->getMobs().front());
    EXPECT_EQ(config->getMobTemplate(2)->getId(), 2u);
    EXPECT_EQ(config->getGood(42), config->getGoods().back());
    EXPECT_EQ(config->getGood(1)->getCount(), 500u);
    EXPECT_EQ(config->getMapTemplate(5), nullptr);
    EXPECT_EQ(config->getStory(42), nullptr);
    EXPECT_EQ(config->getBox(43), nullptr);
    EXPECT_EQ(config->getAchiev(9), nullptr);
    EXPECT_EQ(config->getBoost(3)->getId(), 3u);
    // Boost ids run from 0 to 3 in the fixture, so 4 is the first one past the end.
    EXPECT_EQ(config->getBoost(4), nullptr);
    EXPECT_EQ(config->getLastLvl(7), nullptr);
    EXPECT_EQ(config->getLastLoc()->getId(), 2u);
}

TEST_F(ConfigParserTest, HiddenLocationsAreOpenedButNotListed) {
    ASSERT_EQ(config->getLocations().size(), 2u);
    // The profile is told of location 0 before location 1, yet location 1 leads this list. A
    // position in the list is therefore not a position in the document.
    EXPECT_EQ(config->getLocations()[0]->getId(), 1u);
    EXPECT_EQ(config->getLastLvl(0)->getId(), 3u);  // the level without id ended the list
    // Every start location, the hidden one (id absent: 0) included, in document order.
    EXPECT_EQ(profile->unlocked, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(config->getLocations()[1]->getStars(), 12u);
    EXPECT_EQ(config->getLocations()[1]->getRubies(), 300u);
}

TEST_F(ConfigParserTest, MobsAndMapObjectsTakeOnlyCompleteBlocks) {
    ASSERT_EQ(config->getMobs().size(), 4u);
    auto first = config->getMobTemplate(1);
    // Chance and value count as one unit: when one is absent, both read as 0.
    EXPECT_EQ(first->getRubies(), 0u);  // a ruby value without a chance
    EXPECT_EQ(first->getRubyChance(), 0);
    EXPECT_EQ(first->getGold(), 2u);
    EXPECT_EQ(first->getShot()->getAttack()->getLabel(), "chaos");
    EXPECT_EQ(first->getFps(), 24u);
    auto second = config->getMobTemplate(2);
    EXPECT_EQ(second->getResCount(), 0u);  // a res block without time
    // The time reads 1000 although the block was not taken, so a count of 0 is what marks its
    // absence, not a time of 0.
    EXPECT_EQ(second->getResTime(), 1000u);
    EXPECT_EQ(second->getChildId(), 3u);
    EXPECT_EQ(second->getRealPower(), 3u);
    auto third = config->getMobTemplate(3);
    // Fatal, since the aura is dereferenced in the lines that follow.
    ASSERT_NE(third->getShot()->getAura(), nullptr);
    EXPECT_TRUE(third->getShot()->getAura()->isForMob());
    EXPECT_EQ(third->getShot()->getAura()->getSpeed(), 1.2);
    EXPECT_EQ(third->getShot()->getAura()->getRate(), 1);
    EXPECT_TRUE(third->isBoss());
    EXPECT_FALSE(config->getMobTemplate(4)->hasChild());

    auto box = config->getBox(41);
    EXPECT_EQ(box->getSilver(), 5u);
    EXPECT_EQ(box->getAura()->getHealthHp(), 3u);
    EXPECT_EQ(box->getAura()->getArmor(), 1.5);
    auto plain = config->getBox(42);
    EXPECT_EQ(plain->getAura(), nullptr);  // no radius, no aura
    EXPECT_EQ(plain->getGold(), 0u);
    EXPECT_EQ(plain->getReprair(), 0);
}

TEST_F(ConfigParserTest, GroupsMapsAndStories) {
    ASSERT_EQ(config->getGroups().size(), 3u);  // group 4 lacks its time
    // The group's two mobs have powers 16 and 3 and counts 3 and 4. The minimum takes one of each,
    // 16 + 3 = 19.
    EXPECT_EQ(config->getGroups()[0]->getMinPower(), 16u + 3);
    // The maximum takes the full counts, 48 + 12 = 60.
    EXPECT_EQ(config->getGroups()[0]->getMaxPower(), 16u * 3 + 3 * 4);

    auto map = config->getMapTemplate(10);
    EXPECT_EQ(*map->getBusyCells(), (CellList{5, 6}));
    ASSERT_EQ(map->getPath().size(), 2u);  // the empty path ended the list
    // A path keeps repeated cells and their order, so it must not be treated as a set.
    EXPECT_EQ(map->getPath()[0], (CellList{5, 5, 6}));
    EXPECT_TRUE(map->isCenter());  // "Bottom" is not "bottom"
    EXPECT_TRUE(map->isLeftBase());
    EXPECT_EQ(map->getBasePos().getX(), 12.5);
    EXPECT_EQ(map->getBasePos().getY(), -3);
    auto small = config->getMapTemplate(11);
    EXPECT_TRUE(small->isTop());
    // Busy cells are optional: a map may have no list at all, which differs from having an empty
    // one. Check before dereferencing.
    EXPECT_FALSE(small->getBusyCells().has_value());
    EXPECT_FALSE(small->isLeftBase());

    std::vector<uint32_t> random;
    for (const auto& story : config->getRandomStories()) random.push_back(story->getId());
    // The fixture's attribute is 2,99,1,2. The unknown 99 is dropped, while order and the repeated
    // 2 are kept. The broken cases show that a list left with no known story is refused.
    EXPECT_EQ(random, (std::vector<uint32_t>{2, 1, 2}));
    EXPECT_EQ(config->getStory(1)->getImg(), "story03");
}

TEST_F(ConfigParserTest, LevelsModesAndWaves) {
    auto loc = config->getLocations()[0];
    auto level = loc->getLevel(0);
    EXPECT_EQ(level->getFlag().getX(), -10);
    EXPECT_EQ(level->getFlag().getY(), 20);
    // Pointer equality: the level refers to the same story object that the lookup returns.
    EXPECT_EQ(level->getStoryStart(), config->getStory(1));
    EXPECT_EQ(level->getStoryEnd(), nullptr);  // story 42 has no record
    ASSERT_EQ(level->getModes().size(), 2u);   // one mode from each modes element

    // With no selectMode call yet, this is the first mode of the level.
    auto mode = level->getMode();
    EXPECT_EQ(mode->getStartSilver(), 100u);
    EXPECT_EQ(mode->getStartGold(), 7u);
    EXPECT_EQ(mode->getHpMod(), 1.5);
    EXPECT_EQ(mode->getGoldMod(), 1);
    EXPECT_EQ(mode->getRubies(), 20u);
    EXPECT_EQ(mode->getRocks(), 2u);
    EXPECT_EQ(mode->getSaveMe(), 100u);
    EXPECT_TRUE(mode->hasWeaponHint());  // any weaponHint element, even "false"
    EXPECT_TRUE(mode->hasMagicHint());
    // A flat list of pairs, 41 with 30 and 32 with 31. An odd number of entries is refused, as the
    // broken cases show.
    EXPECT_EQ(*mode->getObjects(), (std::vector<uint32_t>{41, 30, 32, 31}));
    // The maxLevels list is 0,2, a pair that caps tower 0 at level 2. Tower 1 is not listed and
    // reports 3, which matches its three cost entries.
    EXPECT_EQ(mode->getMaxTowerLevel(0), 2u);
    EXPECT_EQ(mode->getMaxTowerLevel(1), 3u);
    EXPECT_EQ(mode->getMobs(), (std::vector<uint32_t>{3, 5, 1, 2}));
    EXPECT_TRUE(mode->hasMob(3));
    EXPECT_FALSE(mode->hasMob(4));

    const auto& waves = *mode->getWaves();
    ASSERT_EQ(waves.size(), 3u);  // the wave without ids ends the list
    EXPECT_EQ(waves[0]->getPath(), 1);
    // Format 1 is a wave sized by a hit-point budget. This wave lists a count for each mob id
    // instead.
    EXPECT_FALSE(waves[0]->isFormat1());
    EXPECT_TRUE(waves[1]->isFormat1());  // hp wins over count
    EXPECT_EQ(waves[1]->getHp(), 50u);
    EXPECT_EQ(waves[1]->getExtraTime(), 2000u);
    EXPECT_EQ(waves[1]->getNumber(), 3u);
    // A negative number cannot index the map's paths, so test for it before using the value as an
    // index.
    EXPECT_EQ(waves[1]->getPath(), -1);
    EXPECT_TRUE(waves[2]->isFormat1());  // neither hp nor count: a budget of 0
    EXPECT_EQ(waves[2]->getHp(), 0u);

    // Changes the level itself: getMode returns the survival mode from here on, while `mode` still
    // points to the earlier one.
    level->selectMode(ConfigParser::SURVIVAL_INDEX);
    // getMode returns the base type, so the cast is also the check that the parser built the
    // survival kind.
    auto survival = std::dynamic_pointer_cast<SurvivalTemplate>(level->getMode());
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(survival->getC(), 10u);  // 10.5 cut
    EXPECT_EQ(survival->getPower(0), 11u);
    EXPECT_EQ(survival->getExpertNumber(), 10u);
    EXPECT_EQ(survival->getMobs(), (std::vector<uint32_t>{2, 1, 4}));
    // The expert number is 10 and the expert list holds group 2 alone. At 12 that list applies,
    // and 0.5 has nothing else to pick.
    EXPECT_EQ(survival->getGroup(12, 0.5)->getId(), 2u);

    // A location without id is 0, a mode without id is a normal mode 0; "7" is a normal mode too.
    auto other = config->getLocations()[1]->getLevel(0);
    EXPECT_EQ(other->getMode()->getId(), 7u);
    // The failed cast proves the mode is a normal one, although its id is neither 0 nor 1.
    EXPECT_EQ(std::dynamic_pointer_cast<SurvivalTemplate>(other->getMode()), nullptr);
}

// A property is its first child element of its name, wherever it stands among the others and
// however its element is written; each form reads as it always has.
TEST(ConfigParserProperties, AreFoundAmongAnyNeighboursAndReadInEveryForm) {
    const std::string base = readFixture("base.xml");
    const std::string silver = R"(<silver value="100"/>)";
    // This has to match the fixture character for character, otherwise `replaced` returns its
    // marker and the parser refuses the document.
    const std::string lastWave = R"(<wave><ids value="4"/><count value="4"/></wave>)";
    struct Case {
        std::string from, to;  // the first occurrence of `from` in the fixture becomes `to`
        // The expected readings. All three are checked in every case, so an edit to one property
        // also proves that the others are still found.
        uint32_t silver;
        uint32_t gold;
        double hpMod;
    };
    // An absent or unusable number reads as 0 for silver and gold, but an absent hit-point factor
    // reads as 1. Text with a trailing letter such as "1x" gives 0, whereas 100.9 is cut to 100
    // and surrounding blanks are accepted. Where an element occurs twice the first one decides,
    // even when it has no value and the second does.
    const Case cases[] = {
        {silver, silver, 100, 7, 1.5},
        {silver, R"(<silver note="start" value="100"/>)", 100, 7, 1.5},  // value not the first attribute
        {silver, R"(<silver value="100" note="5"/>)", 100, 7, 1.5},
        {silver, R"(<silver v="100"/>)", 0, 7, 1.5},  // no value attribute: empty
        {silver, "<silver/>", 0, 7, 1.5},
        {silver, "", 0, 7, 1.5},  // missing
        {silver, R"(<silver value=""/>)", 0, 7, 1.5},
        {silver, R"(<silver value=" 100 "/>)", 100, 7, 1.5},
        {silver, R"(<silver value="1x"/>)", 0, 7, 1.5},
        {silver, R"(<silver value="100.9"/>)", 100, 7, 1.5},
        {silver, R"(<silver value="100"/><silver value="5"/>)", 100, 7, 1.5},  // the first one counts
        {silver, R"(<silver/><silver value="5"/>)", 0, 7, 1.5},
        {silver, R"(<silverCoins value="5"/><silver value="100"/>)", 100, 7, 1.5},
        {silver, R"(text<!-- a note --><![CDATA[5]]><silver value="100"/>)", 100, 7, 1.5},
        // names of one length, longer than eight bytes, that differ only after the eighth
        {R"(<mobHpFactor value="1.5"/>)", R"(<mobHpFactoX value="9"/><mobHpFactor value="1.5"/>)", 100, 7,
         1.5},
        {R"(<mobHpFactor value="1.5"/>)", R"(<mobHpFactoX value="9"/>)", 100, 7, 1},
        // after the run of waves, and a wave-named neighbour of another name
        {lastWave, lastWave + R"(<gold value="8"/>)", 100, 7, 1.5},
        {R"(<gold value="7"/>)", R"(<waves value="1"/>)", 100, 0, 1.5},
    };
    for (const Case& c : cases) {
        // A failure then shows the replacement text, since every case runs through the same
        // assertions. The case that removes the element shows an empty text.
        SCOPED_TRACE(c.to);
        std::string xml = replaced(base, c.from, c.to);
        ConfigParser config(xml, nullptr);
        auto mode = config.getLocations()[0]->getLevel(0)->getMode();
        EXPECT_EQ(mode->getStartSilver(), c.silver);
        EXPECT_EQ(mode->getStartGold(), c.gold);
        EXPECT_EQ(mode->getHpMod(), c.hpMod);
        // Elements put before or after the waves must not break or lengthen the run of three.
        EXPECT_EQ(mode->getWaves()->size(), 3u);
    }
    // A property after the waves is found when none stands before them.
    ConfigParser late(
        replaced(replaced(base, R"(<gold value="7"/>)", ""), lastWave, lastWave + R"(<gold value="8"/>)"),
        nullptr);
    // In the table above the same trailing element loses to the earlier gold of 7. With that one
    // removed, the 8 is used.
    EXPECT_EQ(late.getLocations()[0]->getLevel(0)->getMode()->getStartGold(), 8u);
}

TEST_F(ConfigParserTest, GoodsBoostsAndAchievements) {
    ASSERT_EQ(config->getGoods().size(), 3u);  // every good counts
    EXPECT_TRUE(config->getGoods()[0]->isBestPrice());
    EXPECT_TRUE(config->getGoods()[1]->isHidden());
    // A good without an id is kept and reports 0, whereas a tower or level record without an id
    // ends its list.
    EXPECT_EQ(config->getGoods()[2]->getId(), 0u);
    EXPECT_EQ(config->getBoosts().size(), 4u);
    EXPECT_TRUE(config->getBoost(2)->isMinnig());
    ASSERT_EQ(config->getAchieves().size(), 3u);
    EXPECT_EQ(config->getAchiev(0)->getAid(), 1u);
    EXPECT_TRUE(config->getAchiev(1)->isAny());
    EXPECT_EQ(config->getAchiev(2)->getCount(), 20000u);
    EXPECT_TRUE(config->getAchiev(2)->isSilver());
}

TEST(ConfigParserInstance, AFailedReadLeavesNoRegistryAndTheNextCallReadsAgain) {
    auto profile = std::make_shared<FakeProfile>();
    // Profile and document are static settings that getInstance reads when it builds the parser,
    // so both are set before the first call.
    ConfigParser::setProfileAccess(profile);
    // Well-formed XML without any section, so the failure comes from the parser's own checks and
    // not from the XML reader.
    ConfigParser::setDocument("<config/>");
    EXPECT_THROW(ConfigParser::getInstance(), ConfigError);
    // A failed build must not be remembered. Otherwise the next call could not succeed with the
    // corrected document.
    EXPECT_FALSE(ConfigParser::hasInstance());
    ConfigParser::setDocument(readFixture("base.xml"));
    ConfigParser& config = ConfigParser::getInstance();
    EXPECT_TRUE(ConfigParser::hasInstance());
    // The second call returns the same object and does not read the document again.
    EXPECT_EQ(&config, &ConfigParser::getInstance());
    // Two entries are what a single successful read reports. The failed attempt and the repeated
    // call added none.
    EXPECT_EQ(profile->unlocked.size(), 2u);
    // Static state outlives the test, so instance, document and profile are all put back for tests
    // that run later in the same process.
    ConfigParser::resetInstance();
    ConfigParser::useEmbeddedDocument();
    ConfigParser::setProfileAccess(nullptr);
    EXPECT_FALSE(ConfigParser::hasInstance());
}

// One refusal case: edits that spoil the fixture, and the error they must cause. Record and
// property have to match exactly, while the problem text needs to appear somewhere in the message.
struct Broken {
    const char* name;
    // Applied in order, each to the result of the one before. Renaming a block takes two edits,
    // for its opening and its closing tag, so that the document stays well-formed and reaches the
    // check under test.
    std::vector<std::pair<std::string, std::string>> edits;
    std::string record;
    // Empty when the error concerns a whole section or document and not one property.
    std::string property;
    std::string problem;
};

// Test listings show the case by its name, not as raw bytes.
void PrintTo(const Broken& c, std::ostream* os) {
    *os << c.name;
}

class BrokenConfig : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenConfig, IsRefusedNamingTheRecordAndProperty) {
    const Broken& c = GetParam();
    std::string xml = readFixture("base.xml");
    for (const auto& [from, to] : c.edits) {
        // Stops with the text that was not found. Without this check the marker from `replaced`
        // would be parsed and reported as malformed XML, hiding the real cause.
        ASSERT_NE(xml.find(from), std::string::npos) << from;
        xml = replaced(xml, from, to);
    }
    try {
        ConfigParser config(xml, nullptr);
        // Reached when the constructor does not throw. FAIL also leaves the test body at once.
        FAIL() << "the document was accepted";
    } catch (const ConfigError& e) {
        // The full message is attached, so a mismatch shows what the parser actually complained
        // about.
        EXPECT_EQ(e.getRecord(), c.record) << e.what();
        EXPECT_EQ(e.getProperty(), c.property) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(c.problem));
    }
}

// Each edit hits the first occurrence of its text, so longer texts are used where a short one
// would match too early. Numbers in the messages count from zero: 500,0,300 fails at entry 1.
// TowerWithoutCost removes both cost elements, because the second would otherwise become the
// first. WavePathPastTheMap asks for path 2 where 0 and 1 exist. TooFewBoosts takes the id from
// boost 2, which ends the list after two records. Nested records are named from the outside in, as
// in "location 1, level 0, mode 0, wave 0".
const Broken kBroken[] = {
    {"NotXml", {{"<config ", "<config <"}}, "document", "", "not well-formed XML"},
    {"NoRay", {{"<ray>", "<raY>"}, {"</ray>", "</raY>"}}, "spells", "ray", "the block is missing"},
    {"NoSpells",
     {{"<spells>", "<spellz>"}, {"</spells>", "</spellz>"}},
     "spells",
     "",
     "the section is missing"},
    {"NoGate", {{"<gate>", "<gat>"}, {"</gate>", "</gat>"}}, "base", "gate", "the block is missing"},
    {"NoFactorySilver",
     {{"<silver><time", "<silvr><time"}, {"</silver>", "</silvr>"}},
     "factory",
     "silver",
     "missing"},
    {"TowerWithoutCost",
     {{"<cost value=\"45,50,110\"/>", ""}, {"<cost value=\"1,1,1\"/>", ""}},
     "tower 0",
     "cost",
     "is required"},
    {"TowerWithoutRate", {{"<rate value=\"1,1,1\"/>", ""}}, "tower 1", "rate", "is required"},
    {"ShortDamage",
     {{"<damage value=\"3,6,12\"/>", "<damage value=\"3,6\"/>"}},
     "tower 0",
     "damage",
     "has 2 entries"},
    {"ShortCost",
     {{"<cost value=\"40,60,80\"/>", "<cost value=\"40\"/>"}},
     "tower 1",
     "cost",
     "has 1 entries"},
    {"MaxLevelAboveLevels",
     {{"<maxLevel value=\"2\"/>", "<maxLevel value=\"3\"/>"}},
     "tower 3",
     "maxLevel",
     "more than the 2 levels"},
    {"AuraRateWithoutDamage",
     {{"<rate value=\"1.1\"/><damage value=\"1.1\"/>", "<rate value=\"1.1\"/>"}},
     "tower 2",
     "aura/damage",
     "is required"},
    {"ShortEffectList",
     {{"<chance value=\"0.06,0.06,0.06\"/>", "<chance value=\"0.06\"/>"}},
     "tower 0",
     "crit/chance",
     "has 1 entries"},
    {"ShortMultiShot", {{"\"2,3,3\"", "\"2,3\""}}, "tower 1", "multiShot", "has 2 entries"},
    {"TowerIdOutOfOrder", {{"<tower id=\"3\">", "<tower id=\"4\">"}}, "tower 4", "id", "record 3 has id 4"},
    {"FactoryWithoutCost", {{"<cost value=\"20,30,40\"/>", ""}}, "factory", "cost", "is required"},
    {"FactoryShortTimes", {{"500,400,300", "500,400"}}, "factory", "silver/time", "has 2 entries"},
    {"FactoryTimeZero", {{"500,400,300", "500,0,300"}}, "factory", "silver/time", "entry 1 is 0"},
    {"NoMobs", {{"<mobs>", "<mobz>"}, {"</mobs>", "</mobz>"}}, "mobs", "", "no mob record"},
    {"GroupCountPerId",
     {{"<count value=\"3,4\"/>", "<count value=\"3\"/>"}},
     "group 1",
     "count",
     "has 1 entries for 2 mob ids"},
    {"GroupCountZero",
     {{"<ids value=\"4\"/><count value=\"2\"/>", "<ids value=\"4\"/><count value=\"0\"/>"}},
     "group 2",
     "count",
     "entry 0 is 0"},
    {"MapWithoutBase", {{"<base/>", ""}}, "map 11", "base", "the block is missing"},
    {"RandomNamesNoStory", {{"random=\"2,99,1,2\"", "random=\"99\""}}, "stories", "random", "names no story"},
    {"NoRandomList", {{"random=\"2,99,1,2\"", ""}}, "stories", "random", "names no story"},
    {"LevelWithoutModes",
     {{"<modes><mode id=\"7\"><towers value=\"3\"/><wave><ids value=\"4\"/><hp "
       "value=\"40\"/></wave></mode></modes>",
       ""}},
     "location 2, level 0",
     "modes",
     "no mode"},
    {"LevelOnMissingMap",
     {{"<lvl id=\"0\"><map value=\"11\"/><modes><mode id=\"7\">",
       "<lvl id=\"0\"><map value=\"12\"/><modes><mode id=\"7\">"}},
     "location 2, level 0",
     "map",
     "map 12 does not exist"},
    {"ModeWithoutTowers",
     {{"<mode id=\"7\"><towers value=\"3\"/>", "<mode id=\"7\">"}},
     "location 2, level 0, mode 7",
     "towers",
     "is required"},
    {"ModeWithUnknownTower",
     {{"<towers value=\"0,1,2\"/>", "<towers value=\"0,1,2,8\"/>"}},
     "location 1, level 0, mode 0",
     "towers",
     "tower 8 does not exist"},
    {"SurvivalWithoutIds",
     {{"<ids value=\"2,1\"/>", ""}},
     "location 1, level 0, mode 1",
     "ids",
     "is required"},
    {"SurvivalFirst",
     {{"<mode id=\"0\">", "<mode id=\"1\">"}},
     "location 1, level 0, mode 1",
     "id",
     "must stand second"},
    {"SurvivalWithoutGroups",
     {{"<ids value=\"2,1\"/>", "<ids value=\"2\"/>"}},
     "location 1, level 0, mode 1",
     "ids",
     "no group"},
    {"ExpertWithoutGroups",
     {{"<number value=\"10\"/><ids value=\"2\"/>", "<number value=\"10\"/><ids value=\"9\"/>"}},
     "location 1, level 0, mode 1",
     "expert/ids",
     "names no group"},
    {"OddMaxLevels",
     {{"<maxLevels value=\"0,2\"/>", "<maxLevels value=\"0,2,4\"/>"}},
     "location 1, level 0, mode 0",
     "maxLevels",
     "odd"},
    {"OddObjects", {{"41,30,32,31", "41,30,32"}}, "location 1, level 0, mode 0", "objects", "odd"},
    {"UnknownObject", {{"41,30,32,31", "43,30"}}, "location 1, level 0, mode 0", "objects", "object 43"},
    {"WaveCountPerId",
     {{"<count value=\"1,1,1\"/>", "<count value=\"1,1\"/>"}},
     "location 1, level 0, mode 0, wave 0",
     "count",
     "has 2 entries for 3 mob ids"},
    {"BudgetWaveOfZeroHpMob",
     {{"<ids value=\"4\"/><hp value=\"40\"/>", "<ids value=\"3\"/><hp value=\"40\"/>"}},
     "location 2, level 0, mode 7, wave 0",
     "ids",
     "mob 3 has 0 hit points"},
    {"WavePathPastTheMap",
     {{"<path value=\"1\"/>", "<path value=\"2\"/>"}},
     "location 1, level 0, mode 0, wave 0",
     "path",
     "path 2 does not exist"},
    {"WavesBringNoMob",
     {{"<wave><ids value=\"1\"/></wave>", "<wave><ids value=\"1\"/><count value=\"0\"/></wave>"}},
     "location 1, level 3, mode 0",
     "wave",
     "bring no mob"},
    {"ModeWithoutWaves",
     {{"<wave><ids value=\"4\"/><hp value=\"40\"/></wave>", ""}},
     "location 2, level 0, mode 7",
     "wave",
     "bring no mob"},
    {"NoVisibleLocation",
     {{"<loc id=\"1\">", "<loc id=\"1\" hidden=\"true\">"},
      {"<loc id=\"2\">", "<loc hidden=\"true\" id=\"2\">"}},
     "locs",
     "",
     "no location that is not hidden"},
    {"BoostIdOutOfOrder", {{"<boost id=\"2\">", "<boost id=\"5\">"}}, "boost 5", "id", "record 2 has id 5"},
    {"TooFewBoosts", {{"<boost id=\"2\">", "<boost>"}}, "boosts", "", "the config has 2"},
};

// The case name becomes part of the test name, so names must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Refusals, BrokenConfig, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace td::parser
