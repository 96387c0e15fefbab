/*
 * Takes the shipped mob data through the factory and the layer in one pass: the embedded config
 * supplies both the map and the mobs, and each mob must be finished before the next is spawned on
 * the same layer.
 */
#include <gtest/gtest.h>

#include <set>

#include "MobFixture.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::testing {
namespace {

// Built on the plain battle world, because MobFixture would load the small test config and its
// map.
class MobKinds : public BattleFixture {};

// Every kind of the shipped config is made by id, walks a shipped map's route headless and dies.
TEST_F(MobKinds, EveryShippedKindWalksAShippedRouteAndDies) {
    parser::ConfigParser::resetInstance();
    parser::ConfigParser::useEmbeddedDocument();
    auto& config = parser::ConfigParser::getInstance();
    std::shared_ptr<parser::MapTemplate> map;
    for (const auto& m : config.getMaps()) {
        // A map without a path gives a mob no route to walk, so the first one with a path is used.
        if (!m->getPath().empty()) {
            map = m;
            break;
        }
    }
    ASSERT_TRUE(map != nullptr);
    ASSERT_TRUE(maps::Map::getInstance()->initGrid(*map));
    auto layer = maps::MobLayer::getInstance();
    layer->init(map->getId());
    ASSERT_FALSE(layer->getPaths().empty());
    std::set<std::uint32_t> kinds;
    for (const auto& t : config.getMobs()) {
        SCOPED_TRACE(::testing::Message() << "mob " << t->getId());
        kinds.insert(t->getId());
        ASSERT_TRUE(mobs::MobFactory::geometry(t->getId()) != nullptr);
        auto mob = mobs::MobFactory::getMob(t->getId(), layer->getPaths()[0]);
        ASSERT_TRUE(mob != nullptr);
        layer->add(mob);
        EXPECT_EQ(mob->getHp(), t->getHp());
        double x = mob->getX(), y = mob->getY();
        step(120);
        EXPECT_TRUE(mob->getX() != x || mob->getY() != y) << "it walks";
        EXPECT_GT(mob->getDistance(), 0);
        mob->reduceHp(mob->getHp());
        step(600);  // every rise and corpse of the kind has run its course
        // A mob that rose is busy and alive again and is killed anew, at most five times; with one
        // rise the loop runs once.
        for (int rise = 0; rise < 5 && mob->isBusy() && mob->isAlive(); ++rise) {
            mob->reduceHp(mob->getHp());
            step(600);
        }
        layer->killAll();
        step(600);
        EXPECT_FALSE(mob->isBusy());
        layer->stop();
    }
    // The set holds a repeated id once, so this counts different kinds, not config entries.
    EXPECT_EQ(kinds.size(), 25u);
    for (std::uint32_t id : kinds) EXPECT_TRUE(mobs::MobUtils::findKind(id) != nullptr);
}

}  // namespace
}  // namespace td::game::testing
