// The shipped config: it loads, and its data keeps the rules the rest of the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "td/parser/EmbeddedConfig.h"
#include "td/parser/RealMineTemplate.h"
#include "td/parser/RealRayTemplate.h"
#include "td/parser/RealRockTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/SurvivalTemplate.h"

using td::parser::ConfigParser;
using td::parser::LevelTemplate;
using td::parser::ModeTemplate;
using td::parser::SurvivalTemplate;

namespace {

// Shared parser, built with a null profile, so the tests that read it see values without upgrades.
const ConfigParser& config() {
    return content::shippedConfig();
}

// Both ends are included: range(0, 7) holds 8 numbers. Here last must not be below first, since
// the unsigned size would wrap; range(5, 3) would ask for 4294967295 elements.
std::vector<uint32_t> range(uint32_t first, uint32_t last) {
    std::vector<uint32_t> v(last - first + 1);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Every (location, level, mode) of the campaign, for the checks that hold for each mode.
struct ModeRef {
    // The location is held by id, while the shared pointers keep the level and mode records alive
    // with the list.
    uint32_t loc;
    std::shared_ptr<LevelTemplate> level;
    std::shared_ptr<ModeTemplate> mode;
    std::string name() const {
        return "location " + std::to_string(loc) + " level " + std::to_string(level->getId()) + " mode " +
               std::to_string(mode->getId());
    }
};

// Walks locations, then their levels, then the modes of a level, all in config order, so a failing
// check can be traced through name().
std::vector<ModeRef> allModes() {
    std::vector<ModeRef> out;
    for (const auto& loc : config().getLocations())
        for (const auto& lvl : loc->getLevels())
            for (const auto& mode : lvl->getModes()) out.push_back({loc->getId(), lvl, mode});
    return out;
}

bool contains(const std::vector<uint32_t>& v, uint32_t x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Parses a fresh copy instead of starting with the shared one, so a parse error is reported here
// as a failed expectation. The text is checked first, because an empty string would make the parse
// result meaningless.
TEST(ShippedConfig, LoadsWithoutError) {
    ASSERT_FALSE(qvEmbeddedConfigXml().empty());
    EXPECT_NO_THROW(ConfigParser(qvEmbeddedConfigXml(), nullptr));
    EXPECT_FALSE(config().isDebug());
    EXPECT_FALSE(config().isEditor());
}

// The lists are compared whole, so a changed order fails as well as a missing, extra or doubled
// record. Other code may look records up by position, which is why towers, locations and levels
// are checked for ids that match their index.
TEST(ShippedConfig, HasEveryRecordTheGameNames) {
    std::vector<std::string> attacks;
    for (const auto& a : config().getAttacks()) attacks.push_back(a->getLabel());
    EXPECT_EQ(attacks, (std::vector<std::string>{"magic", "mechanic", "chaos"}));

    const auto& towers = config().getRealTowerTemplates();
    // A wrong size has to stop the test, because the lines below index up to position 13.
    ASSERT_EQ(towers.size(), 14u) << "13 towers and the silver mine";
    for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(towers[i]->getId(), i) << "tower ids equal their positions";
    // The silver mine is the exception to the rule that id equals position: it sits at index 13
    // under id 96.
    EXPECT_EQ(towers[13]->getId(), 96u);

    std::vector<uint32_t> mobIds;
    for (const auto& m : config().getMobs()) mobIds.push_back(m->getId());
    // Mob ids run from 1 to 15 and from 21 to 30, 25 in all, with a gap between the two runs.
    auto expectedMobs = range(1, 15);
    const auto spirits = range(21, 30);
    expectedMobs.insert(expectedMobs.end(), spirits.begin(), spirits.end());
    EXPECT_EQ(mobIds, expectedMobs);

    std::vector<uint32_t> boxIds;
    for (const auto& b : config().getBoxes()) boxIds.push_back(b->getId());
    EXPECT_EQ(boxIds, (std::vector<uint32_t>{41, 42, 43, 44, 45, 49, 50, 51, 52, 53}));

    EXPECT_EQ(config().getGoods().size(), 8u);
    // This total has to agree with the tree table further down: 4 trees of 8 and 10 trees of 9
    // give 32 + 90 = 122. Adding an upgrade means changing both places.
    EXPECT_EQ(config().getAllUpgrades().size(), 122u);

    std::vector<uint32_t> achievIds;
    for (const auto& a : config().getAchieves()) achievIds.push_back(a->getId());
    EXPECT_EQ(achievIds, range(0, 47));

    const auto& locations = config().getLocations();
    ASSERT_EQ(locations.size(), 8u);
    // Level ids restart at 0 in each location, so a level is identified by the pair of location
    // and level, not by its own id.
    for (uint32_t i = 0; i < locations.size(); ++i) {
        EXPECT_EQ(locations[i]->getId(), i) << "location ids equal their positions";
        ASSERT_EQ(locations[i]->getLevels().size(), 5u);
        for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(locations[i]->getLevels()[k]->getId(), k);
    }
    EXPECT_EQ(locations[0]->getStars(), 0u) << "the first location is open from the start";
}

// Values the game's design fixes for the towers, level by level.
struct TowerExpectation {
    // The four lists hold one entry per level, starting with level 0, and must have equal lengths
    // within a row, because the length of rate drives the loop that reads damage and range. An
    // empty branch or updates list stands for a tower that has none.
    uint32_t id;
    const char* attack;
    uint32_t maxLevel;
    std::vector<uint32_t> cost;
    std::vector<double> damage;  // as read: whole numbers
    std::vector<double> range;
    std::vector<double> rate;
    double refund;
    std::vector<uint32_t> branch;
    std::vector<uint32_t> updates;
};

TEST(ShippedConfig, TowersHoldTheirDesignedValues) {
    // These are values before any upgrade. Towers 8 and 9 cost nothing and refund nothing, and
    // tower 10 names branches but no upgrades. Towers 11 and 12 have no row here.
    const std::vector<TowerExpectation> expected = {
        {0, "mechanic", 3, {45, 50, 110}, {3, 6, 12}, {5.5, 6, 6.5}, {4, 4, 4}, 0.6, {4, 5}, range(0, 7)},
        {1,
         "magic",
         3,
         {60, 70, 150},
         {30, 60, 120},
         {6, 6.5, 7},
         {0.6, 0.6, 0.6},
         0.6,
         {6, 7},
         range(10, 17)},
        {2, "magic", 3, {40, 60, 80}, {1, 1, 3}, {5, 5.5, 6}, {1, 1, 1}, 0.6, {}, range(20, 27)},
        {3, "chaos", 1, {90}, {0}, {3.7}, {0}, 0.6, {}, range(30, 37)},
        {4, "mechanic", 2, {130, 290}, {60, 120}, {7, 7.5}, {1.2, 1.2}, 0.6, {}, range(40, 48)},
        {5, "mechanic", 2, {250, 350}, {90, 180}, {6, 7}, {0.25, 0.25}, 0.6, {}, range(50, 58)},
        {6, "magic", 2, {230, 350}, {150, 250}, {7.5, 8}, {0.8, 0.8}, 0.6, {}, range(60, 68)},
        {7, "magic", 2, {100, 150}, {160, 260}, {8, 8.5}, {0.6, 0.6}, 0.6, {}, range(70, 78)},
        {8, "magic", 1, {0}, {30}, {6}, {0.3}, 0, {}, range(170, 178)},
        {9, "mechanic", 1, {0}, {3}, {6.5}, {5}, 0, {}, range(190, 198)},
        {10, "mechanic", 3, {1, 2, 3}, {3, 4, 5}, {6.5, 7.5, 8.5}, {5, 6, 7}, 0.6, {11, 12}, {}},
    };
    for (const auto& s : expected) {
        SCOPED_TRACE("tower " + std::to_string(s.id));
        // getTower gives the record as configured; the last test of this file reads the values
        // with upgrades applied through getRealShot and getCost of the surrounding template.
        const auto t = config().getRealTowerTempate(s.id)->getTower();
        EXPECT_EQ(t->getMaxLevel(), s.maxLevel);
        EXPECT_EQ(*t->getCost(), s.cost);
        EXPECT_DOUBLE_EQ(t->getRefundMod(), s.refund);
        // An absent list and an empty one count as the same here, so a row can write {} for both.
        EXPECT_EQ(t->getBranch().value_or(std::vector<uint32_t>{}), s.branch);
        EXPECT_EQ(t->getUpdates().value_or(std::vector<uint32_t>{}), s.updates);
        // Stops before the loop if the number of shots differs, since the loop asks for a shot at
        // each index of the row.
        ASSERT_EQ(t->getShotCount(), s.rate.size());
        for (uint32_t l = 0; l < s.rate.size(); ++l) {
            const auto shot = t->getShot(l);
            // The attack is a pointer that the next line follows, so a shot without one must end
            // the test here.
            ASSERT_TRUE(shot->getAttack());
            EXPECT_EQ(shot->getAttack()->getLabel(), s.attack);
            EXPECT_DOUBLE_EQ(shot->getDamage(), s.damage[l]);
            EXPECT_DOUBLE_EQ(shot->getRange(), s.range[l]);
            EXPECT_DOUBLE_EQ(shot->getRate(), s.rate[l]);
        }
    }
    // The effects of the special towers.
    const auto tower = [](uint32_t id, uint32_t level) {
        // The level counts from 0, so tower(2, 0) is the first shot of tower 2.
        return config().getRealTowerTempate(id)->getTower()->getShot(level);
    };
    for (uint32_t l = 0; l < 3; ++l) {
        // The first level of tower 2 hits two targets' worth of shots and the later levels three,
        // while the slowing time stays the same on all three.
        EXPECT_EQ(tower(2, l)->getMultiShots(), l == 0 ? 2u : 3u);
        EXPECT_EQ(tower(2, l)->getSlowTime(), 1500u);
    }
    // Tower 3 has zero damage and rate in the table above; what it does comes from this aura,
    // which must exist before its factors are read.
    ASSERT_TRUE(tower(3, 0)->getAura());
    EXPECT_DOUBLE_EQ(tower(3, 0)->getAura()->getRate(), 1.1);
    EXPECT_DOUBLE_EQ(tower(3, 0)->getAura()->getDamage(), 1.1);
    EXPECT_DOUBLE_EQ(tower(3, 0)->getAura()->getRange(), 1.15);
    for (uint32_t l = 0; l < 2; ++l) {
        EXPECT_DOUBLE_EQ(tower(4, l)->getCritChance(), 0.06);
        EXPECT_DOUBLE_EQ(tower(4, l)->getCritDamage(), 2);
        EXPECT_DOUBLE_EQ(tower(5, l)->getSplash(), l == 0 ? 2.5 : 2.6);
        EXPECT_DOUBLE_EQ(tower(6, l)->getKillerChance(), 0.5);
        EXPECT_DOUBLE_EQ(tower(6, l)->getKillerRate(), 2.52);
        EXPECT_EQ(tower(6, l)->getKillerTime(), 800u);
        EXPECT_DOUBLE_EQ(tower(7, l)->getUndressingChance(), 0.4);
        EXPECT_DOUBLE_EQ(tower(7, l)->getUndressingReduction(), 1.3);
        EXPECT_EQ(tower(7, l)->getUndressingTime(), 2000u);
    }
    // Selling a gun tower returns 27, 57 and 123 silver after levels 0, 1 and 2.
    const auto gun = config().getRealTowerTempate(0)->getTower();
    // The refund covers everything spent so far, not just the last step: 0.6 x 45 = 27, 0.6 x (45
    // + 50) = 57 and 0.6 x (45 + 50 + 110) = 123.
    EXPECT_EQ(gun->getRefund(0), 27u);
    EXPECT_EQ(gun->getRefund(1), 57u);
    EXPECT_EQ(gun->getRefund(2), 123u);
}

// A tree is found by object id together with its type, and its upgrades must be stored in the
// order of their ids without gaps. Reordering a tree in the config therefore fails here even if no
// upgrade is lost.
TEST(ShippedConfig, UpgradeTreesHoldTheirIdsInLayoutOrder) {
    struct Tree {
        uint32_t object;
        uint32_t type;
        uint32_t base;
        uint32_t size;
    };
    // base is the first id of a tree and size its length, so object 4 with base 40 and size 9 owns
    // ids 40 to 48. The bases are 10 apart, which leaves no overlap between trees.
    const std::vector<Tree> trees = {
        {0, ConfigParser::TOWER_TYPE, 0, 8},    {1, ConfigParser::TOWER_TYPE, 10, 8},
        {2, ConfigParser::TOWER_TYPE, 20, 8},   {3, ConfigParser::TOWER_TYPE, 30, 8},
        {4, ConfigParser::TOWER_TYPE, 40, 9},   {5, ConfigParser::TOWER_TYPE, 50, 9},
        {6, ConfigParser::TOWER_TYPE, 60, 9},   {7, ConfigParser::TOWER_TYPE, 70, 9},
        {30, ConfigParser::SPELL_TYPE, 140, 9}, {31, ConfigParser::SPELL_TYPE, 150, 9},
        {32, ConfigParser::SPELL_TYPE, 160, 9}, {8, ConfigParser::TOWER_TYPE, 170, 9},
        {95, ConfigParser::BASE_TYPE, 180, 9},  {9, ConfigParser::TOWER_TYPE, 190, 9},
    };
    // Gathers the towers opened by upgrades over all the trees, so the check after the loop sees
    // the union and not one tree at a time.
    std::set<uint32_t> branches;
    for (const auto& t : trees) {
        SCOPED_TRACE("tree of object " + std::to_string(t.object));
        const auto* list = config().getUpgrades(t.object, t.type);
        // The list comes as a pointer and is followed right away, so a missing tree must stop the
        // test.
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), t.size);
        for (uint32_t k = 0; k < t.size; ++k) {
            const auto& u = (*list)[k];
            EXPECT_EQ(u->getId(), t.base + k) << "position k of a tree shows upgrade base + k";
            EXPECT_GT(u->getCost(), 0u);
            // A negative branch marks an upgrade that opens no tower; it has to be filtered out
            // before the cast, which would turn -1 into 4294967295.
            if (u->getBranch() >= 0) branches.insert(static_cast<uint32_t>(u->getBranch()));
        }
        // Deeper upgrades of a tree never cost less than its root.
        for (const auto& u : *list) EXPECT_GE(u->getCost(), list->front()->getCost());
    }
    // These are the same four towers that rows 0 and 1 of the tower table list as branches. The
    // branches of tower 10 are not opened this way.
    EXPECT_EQ(branches, (std::set<uint32_t>{4, 5, 6, 7})) << "each branch tower is opened by an upgrade";
    EXPECT_EQ(config().getRealTowerTempate(4)->getTower()->getId(), 4u);
}

// Covers three small record sets whose order matters: boosts by kind, goods by growing pack size,
// and achievements by the number of events they count.
TEST(ShippedConfig, BoostsShopAndAchievementsFollowTheirRules) {
    const auto& boosts = config().getBoosts();
    ASSERT_EQ(boosts.size(), 3u);
    // The kind of a boost is tied to its position, and the loop below ties its id to the same
    // position.
    EXPECT_TRUE(boosts[0]->isHp());
    EXPECT_DOUBLE_EQ(boosts[0]->getGain(), 1.15);
    EXPECT_TRUE(boosts[1]->isDamage());
    EXPECT_DOUBLE_EQ(boosts[1]->getGain(), 1.03);
    EXPECT_TRUE(boosts[2]->isMinnig());
    EXPECT_DOUBLE_EQ(boosts[2]->getGain(), 1.15);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boosts[i]->getId(), i);
        EXPECT_GT(boosts[i]->getCost(), 0u);
    }

    // Sale offers address goods 0 to 7 and name goods 1 to 6 after the six visible shop rows.
    const auto& goods = config().getGoods();
    for (size_t k = 0; k < goods.size(); ++k) {
        // The first and last goods are the hidden ones, so of indexes 0 to 7 the six from 1 to 6
        // are visible.
        EXPECT_EQ(goods[k]->isHidden(), k == 0 || k == 7) << "good " << k;
        if (k > 0) {
            // The comparison is strict, so two packs of equal size fail too. The first good has no
            // predecessor and is skipped.
            EXPECT_GT(goods[k]->getCount(), goods[k - 1]->getCount()) << "larger packs come later";
        }
    }

    // Achievements unlocked in one call need one event; the others count steps.
    const std::set<uint32_t> oneStep = {0,  1,  4,  6,  9,  12, 16, 19, 23, 26,
                                        31, 33, 34, 36, 38, 42, 43, 45, 46, 47};
    for (const auto& a : config().getAchieves()) {
        SCOPED_TRACE("achievement " + std::to_string(a->getId()));
        // The five flags add up as 0 or 1 each, so a sum of 1 means exactly one kind. An
        // achievement with two kinds would give 2, and one with none would give 0.
        const int kinds = a->isKilling() + a->isBuilding() + a->isDestroying() + a->isSilver() + a->isGold();
        EXPECT_EQ(kinds, 1);
        if (oneStep.count(a->getId())) {
            // Ids in the set must need a single event and all others more than one, so moving an
            // achievement between the groups means editing both its count and the set.
            EXPECT_EQ(a->getCount(), 1u);
        } else {
            EXPECT_GT(a->getCount(), 1u);
        }
        // An achievement that accepts any target is left out here, because its aid is not meant to
        // be looked up. For the rest, the aid is read as a mob, a box or a tower id depending on
        // the kind.
        if (a->isAny()) continue;
        if (a->isKilling()) {
            EXPECT_EQ(config().getMobTemplate(a->getAid())->getId(), a->getAid());
        }
        if (a->isDestroying()) {
            EXPECT_TRUE(config().getBox(a->getAid()));
        }
        if (a->isBuilding()) {
            EXPECT_TRUE(config().getRealTowerTempate(a->getAid()));
        }
    }
}

// Checks the two fixed story points of a location, the start of its first level and the end of its
// last. Levels in between may go without one.
TEST(ShippedConfig, StoriesExistForEveryLevelThatNamesOne) {
    EXPECT_FALSE(config().getRandomStories().empty());
    for (const auto& s : config().getStories())
        EXPECT_LE(s->getImgId(), 21u) << "a picture the art set draws";
    // The first level opens with a story; each location's last level closes with one.
    for (const auto& loc : config().getLocations()) {
        EXPECT_TRUE(loc->getLevels().front()->getStoryStart()) << "location " << loc->getId();
        EXPECT_TRUE(loc->getLevels().back()->getStoryEnd()) << "location " << loc->getId();
    }
}

// Runs over campaign and survival modes alike and checks that what a mode lists can be resolved
// and used together, since some pictures are shared between objects.
TEST(ShippedConfig, EveryModeCanBePlayed) {
    const auto modes = allModes();
    // 8 locations x 5 levels x 2 modes = 80.
    ASSERT_EQ(modes.size(), 80u) << "a campaign and a survival mode for each of the 40 levels";
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name());
        const auto& towers = m.mode->getTowers();
        // The tower atlas loads only for a mode with tower 0 or 1.
        EXPECT_TRUE(contains(towers, 0) || contains(towers, 1));
        // Towers 8 to 12 exist in the config but must not be offered for building; 96 is the
        // silver mine.
        for (uint32_t t : towers) EXPECT_TRUE(t <= 7 || t == 96) << "buildable tower " << t;
        // A mode without spells yields an empty list. value_or returns a copy, which the range
        // loop keeps alive while it runs.
        for (uint32_t s : m.mode->getSpells().value_or(std::vector<uint32_t>{}))
            EXPECT_TRUE(s >= 30 && s <= 32);
        // The mob factory's pictures lie in the freeze tower's atlas.
        bool factory = false;
        // Both lists are flat pairs of object id and cell, so the step of 2 reads ids alone: in
        // {45, 300, 2, 410} it looks at 45 and 2, and a cell numbered 45 is not taken for the
        // factory. The bound i + 1 < size ignores an unpaired last entry and copes with an empty
        // list.
        for (const auto* list : {&m.mode->getObjects(), &m.mode->getMineObjects()})
            if (*list)
                for (size_t i = 0; i + 1 < (*list)->size(); i += 2) factory |= (**list)[i] == 45;
        if (factory) {
            EXPECT_TRUE(contains(towers, 2));
        }
        // Comparing the returned id proves that the lookup found this very mob.
        for (uint32_t id : m.mode->getMobs()) EXPECT_EQ(config().getMobTemplate(id)->getId(), id);
        EXPECT_GT(m.mode->getStartSilver(), 0u);
    }
}

// The campaign mode must have real scripted waves, while the survival mode must be able to build
// its waves from groups.
TEST(ShippedConfig, EveryLevelHasACampaignAndASurvivalMode) {
    for (const auto& loc : config().getLocations()) {
        for (const auto& lvl : loc->getLevels()) {
            SCOPED_TRACE("location " + std::to_string(loc->getId()) + " level " +
                         std::to_string(lvl->getId()));
            // The two index constants are used as subscripts below, so the count is settled first.
            ASSERT_EQ(lvl->getModes().size(), 2u);
            const auto& normal = lvl->getModes()[ConfigParser::EASY_INDEX];
            EXPECT_EQ(normal->getId(), 0u);
            ASSERT_TRUE(normal->getWaves());
            EXPECT_GE(normal->getWaves()->size(), 6u);
            EXPECT_GT(normal->getRubies(), 0u);
            // Sums the mobs over all the waves, so single entries of zero are accepted as long as
            // the level sends something.
            uint32_t mobs = 0;
            for (const auto& w : *normal->getWaves()) {
                ASSERT_TRUE(w->getCount()) << "every scripted wave is counted";
                for (uint32_t c : *w->getCount()) mobs += c;
            }
            EXPECT_GT(mobs, 0u) << "a level without mobs can never be won";

            const auto survival =
                std::dynamic_pointer_cast<SurvivalTemplate>(lvl->getModes()[ConfigParser::SURVIVAL_INDEX]);
            ASSERT_TRUE(survival);
            EXPECT_EQ(survival->getId(), 1u);
            EXPECT_FALSE(survival->getGroups().empty()) << "some groups use only the allowed mobs";
            // Expert groups are required only where the mode asks for experts; with a number of 0
            // the list may be empty.
            if (survival->getExpertNumber() > 0) {
                EXPECT_FALSE(survival->getExpertGroups().empty());
            }
            // Every early wave finds a group whose power window holds it.
            for (uint32_t n = 0; n < 10; ++n) {
                const uint32_t p = survival->getPower(n);
                const bool fits = std::any_of(
                    survival->getGroups().begin(), survival->getGroups().end(),
                    [p](const auto& g) { return g->getMinPower() <= p && p <= g->getMaxPower(); });
                EXPECT_TRUE(fits) << "survival wave " << n << " power " << p;
            }
        }
    }
}

// The upper bound is the number of routes on the level's map: with two routes, a path of 0 or 1
// passes and 2 fails.
TEST(ShippedConfig, WaveRoutesExistOnTheirMap) {
    for (const auto& m : allModes()) {
        SCOPED_TRACE(m.name());
        const auto map = config().getMapTemplate(m.level->getMapId());
        ASSERT_TRUE(map);
        // Modes without scripted waves have no route numbers to check.
        if (!m.mode->getWaves()) continue;
        // The route count is cast to a signed type because a path may be negative, meaning all
        // routes. An unsigned comparison would read -1 as 4294967295 and reject it.
        for (const auto& w : *m.mode->getWaves())
            EXPECT_LT(w->getPath(), static_cast<int32_t>(map->getPath().size()))
                << "a wave walks an existing route";
    }
}

// Compares sums of hit points, so the growth is required between locations and between the first
// and last level of a location. Neighbouring levels inside a location may still go up and down.
TEST(ShippedConfig, TheCampaignGetsHarder) {
    // Hit points of the enemies a level sends, children included, on every route they walk.
    auto levelHp = [](const LevelTemplate& lvl) {
        // The front mode is the campaign one, whose waves are followed without a check here; the
        // test for both modes asserts that they exist.
        const auto& mode = lvl.getModes().front();
        const auto routes = config().getMapTemplate(lvl.getMapId())->getPath().size();
        double total = 0;
        for (const auto& w : *mode->getWaves()) {
            // A negative path sends the wave along all routes, so it counts once per route. For
            // example, 10 mobs of 50 points with 2 children of 20 on 3 routes give 3 x (50 + 2 x
            // 20) x 10 = 2700.
            const double copies = w->getPath() < 0 ? static_cast<double>(routes) : 1.0;
            for (size_t i = 0; i < w->getIds().size(); ++i) {
                const auto mob = config().getMobTemplate(w->getIds()[i]);
                double hp = mob->getHp();
                // Goes one generation deep: the children of a child are not added.
                if (mob->hasChild())
                    hp += mob->getChildCount() * config().getMobTemplate(mob->getChildId())->getHp();
                total += copies * hp * (*w->getCount())[i];
            }
        }
        // The mode's modifier scales all its mobs alike, so it is applied once to the total.
        return total * mode->getHpMod();
    };
    // Starting from 0 makes the first location pass whenever it sends anything at all.
    double previous = 0;
    for (const auto& loc : config().getLocations()) {
        double sum = 0;
        for (const auto& lvl : loc->getLevels()) sum += levelHp(*lvl);
        EXPECT_GT(sum, previous) << "location " << loc->getId() << " sends more than the one before";
        previous = sum;
        EXPECT_GT(levelHp(*loc->getLevels().back()), levelHp(*loc->getLevels().front()))
            << "location " << loc->getId();
    }
}

namespace {

// A player who owns every upgrade of the shop.
class OwnsEverything : public td::parser::IProfileAccess {
public:
    // Answers yes for any id, so the parser applies the upgrades of all the trees without a saved
    // profile.
    bool hasUpgrade(uint32_t) const override { return true; }
    // Required by the interface; nothing in this test depends on unlocked locations.
    void unlockStartLoc(uint32_t) override {}
};

}  // namespace

// Builds its own parser because the profile is given at construction and the hit-point boost set
// later changes the parser. Using the shared one would alter what the other tests read.
TEST(ShippedConfig, EffectiveValuesWithEveryUpgradeOwned) {
    ConfigParser parser(qvEmbeddedConfigXml(), std::make_shared<OwnsEverything>());
    // EXPECT is used because an ASSERT returns without a value and would not compile in a lambda
    // that returns one. Null can therefore come back, and damages guards against it.
    auto tower = [&](uint32_t id) {
        auto t = parser.getRealTowerTempate(id);
        EXPECT_TRUE(t) << "tower " << id;
        return t;
    };
    // Counts levels until getRealShot returns null, so the length of the result is the number of
    // levels and is checked along with the values.
    auto damages = [&](uint32_t id) {
        std::vector<double> out;
        auto t = tower(id);
        for (uint32_t level = 0; t && t->getRealShot(level); ++level)
            out.push_back(t->getRealShot(level)->getDamage());
        return out;
    };
    ASSERT_EQ(tower(0)->getUpgrades().size(), 8u);
    const std::vector<double> tower0 = damages(0);
    ASSERT_EQ(tower0.size(), 3u);
    // All three levels grow by the same factor: 3, 6 and 12 times 1.265. The products are not
    // exact in binary, hence the small tolerance.
    const double expected0[] = {3.795, 7.59, 15.18};
    for (size_t level = 0; level < 3; ++level) EXPECT_NEAR(tower0[level], expected0[level], 1e-9) << level;
    // The costs drop from 45, 50 and 110, and the refund follows the reduced ones: 0.6 x (38 + 45
    // + 99) = 109.2, given as 109.
    EXPECT_EQ(*tower(0)->getCost(), (std::vector<uint32_t>{38, 45, 99}));
    EXPECT_EQ(tower(0)->getRefund(2), 109u);
    // Three times the base damage of 1, 1 and 3; whole numbers like these can be compared exactly.
    EXPECT_EQ(damages(2), (std::vector<double>{3, 3, 9}));
    EXPECT_EQ(tower(3)->getCost()->front(), 76u);

    struct Wall {
        const char* name;
        std::shared_ptr<td::parser::RealRockTemplate> wall;
        uint32_t hp;
        double repair;
    };
    // Reads both walls before the boost is set, so these numbers contain upgrades alone and serve
    // as the base for the boosted values below.
    for (const Wall& w : {Wall{"rock", parser.getRock(), 450, 10}, Wall{"gate", parser.getGate(), 650, 5}}) {
        ASSERT_TRUE(w.wall) << w.name;
        EXPECT_EQ(w.wall->getHp(), w.hp) << w.name;
        EXPECT_EQ(w.wall->getRepair(), w.repair) << w.name;
    }
    // The hit-point boost: 450 x 1.15 and 650 x 1.15 rounded, halves up.
    std::shared_ptr<const td::parser::BoostTemplate> hpBoost;
    // Finds the boost by its kind, not by its position in the list.
    for (const auto& boost : parser.getBoosts())
        if (boost->isHp()) hpBoost = boost;
    ASSERT_TRUE(hpBoost);
    EXPECT_DOUBLE_EQ(hpBoost->getGain(), 1.15);
    // The walls are fetched again after this call, and the order matters: 450 x 1.15 = 517.5
    // becomes 518 and 650 x 1.15 = 747.5 becomes 748.
    parser.setHpBoost(hpBoost);
    EXPECT_EQ(parser.getRock()->getHp(), 518u);
    EXPECT_EQ(parser.getGate()->getHp(), 748u);

    // Ray and mine are pointers as well, so their presence is asserted before their upgraded
    // values are read.
    ASSERT_TRUE(parser.getRay());
    EXPECT_EQ(parser.getRay()->getTime(), 6000u);
    EXPECT_NEAR(parser.getRay()->getInfo()->getDamage(), 26.91, 1e-9);
    ASSERT_TRUE(parser.getMine());
    EXPECT_EQ(parser.getMine()->getNumber(), 7u);
}
