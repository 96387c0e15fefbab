/*
 * Checks the breakable objects that stand on the map: marking by tap, damage, payment, auras,
 * health bars and release. Most tests start a battle, take an object from the map or place one
 * through the tower layer, tap it to mark it, and land shots on it directly. A destroyed object
 * first passes through a breaking phase and is released only as the clock is stepped, so several
 * tests check the state on both sides of that step. Money, the pool and the map are shared
 * objects, which is why amounts are compared with values read beforehand.
 */
#include <gtest/gtest.h>

#include "AuraFixture.h"
#include "platform/display/Canvas.h"
#include "platform/display/TouchEvent.h"
#include "td/game/HpBar.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerFactory.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/box/BaseBox.h"
#include "td/game/towers/box/BoxClip.h"
#include "td/game/towers/box/BoxKinds.h"

namespace td::game::testing {
namespace {

using towers::box::BaseBox;

class MapObjects : public AuraFixture {
protected:
    // Gives null when no object of the layer has the id, so callers assert the result before use.
    std::shared_ptr<BaseBox> boxOf(const maps::TowerLayer& layer, std::uint32_t id) {
        for (const auto& box : layer.getBoxes()) {
            auto found = std::dynamic_pointer_cast<BaseBox>(box);
            if (found && found->getId() == id) return found;
        }
        return nullptr;
    }
    // A shot of this damage landing on the object at once.
    static void hit(const std::shared_ptr<BaseBox>& box, double damage) {
        // The shot starts on the object itself and prepareHit() is called by hand, so the damage
        // lands without any frame being stepped.
        auto shot = Pool::getInstance().getShot(99, box->getX(), box->getY(), damage, box);
        shot->prepareHit();
    }
    // Follows the path of a placement by hand: the layer takes the object, moves it over the cell,
    // then sets it down. The order matters, as the last call acts on the object and the position
    // given before it.
    std::shared_ptr<BaseBox> placed(std::uint32_t id, std::uint32_t cell) {
        auto box = std::dynamic_pointer_cast<BaseBox>(Pool::getInstance().getBox(id));
        auto layer = maps::Map::getInstance()->getTowers();
        layer->prepareSet(box, 0, true);
        layer->move(over(cell));
        layer->setObject();
        return box;
    }
};

TEST_F(MapObjects, AFreshObjectIsUnmarkedAndEachTapFlipsItsMark) {
    battle(5);
    auto ship = placed(towers::TowerUtils::SHIP_ID, 16);
    ASSERT_TRUE(ship);
    EXPECT_FALSE(ship->isBreakable());
    // The mark is not attached to the object until the first tap.
    EXPECT_EQ(ship->getAim()->parent(), nullptr);
    ship->handleClick();
    EXPECT_TRUE(ship->isBreakable());
    EXPECT_EQ(ship->getAim()->parent(), ship.get());
    EXPECT_TRUE(ship->getAim()->isPlaying());
    ship->handleClick();
    EXPECT_FALSE(ship->isBreakable());
    EXPECT_FALSE(ship->getAim()->isPlaying());
    EXPECT_FALSE(ship->isSelected()) << "every tap counts";
}

TEST_F(MapObjects, ADestroyedObjectPaysItsSilverAndGoldOnceAndLeavesItsCells) {
    battle(5);
    auto layer = maps::Map::getInstance()->getTowers();
    auto ship = placed(towers::TowerUtils::SHIP_ID, 16);
    // Counted with the ship already standing, so the smaller count at the end shows that its own
    // cells were given back.
    std::size_t busy = layer->getBusyCells().size();
    ship->handleClick();
    auto& money = ResourceManager::getInstance();
    auto silver = money.getResource(ResourceManager::SILVER);
    auto gold = money.getResource(ResourceManager::GOLD);
    // The ship has 40 hit points: the first 25 leave 15 and pay nothing, the second 25 break it
    // and pay 30 silver and 2 gold.
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver);
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver + 30);
    EXPECT_EQ(money.getResource(ResourceManager::GOLD), gold + 2);
    EXPECT_FALSE(ship->isBreakable()) << "unmarked as it breaks";
    EXPECT_EQ(ship->getGoldIncome()->parent(), ship.get());
    EXPECT_TRUE(profile::ProfileHandler::getInstance().hasObject(ship->getId()));
    // A third shot lands while the object is still breaking, when a payment tied to each hit would
    // be made again.
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver + 30) << "paid once";
    // Enough frames for the breaking phase to finish; the release, the empty layer and the freed
    // cells are visible only after it.
    step(120);
    EXPECT_FALSE(ship->isBusy());
    EXPECT_EQ(ship->getGoldIncome()->parent(), nullptr);
    EXPECT_TRUE(layer->getBoxes().empty());
    EXPECT_LT(layer->getBusyCells().size(), busy);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver + 30);
}

TEST_F(MapObjects, APillarsAuraReachesMobsOnlyUntilItsRelease) {
    auto layer = battle(4);
    auto pillar = boxOf(*layer, 49);
    ASSERT_TRUE(pillar);
    // The mob stands 17 below the pillar's own point, inside its aura. The gun is there to show
    // that the same aura passes over towers.
    auto mob = mobAt(1, pillar->getX(), pillar->getY() + 17);
    auto gun = build(0, 26, 4);
    maps::Map::getInstance()->getMobs()->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1.3);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1)
        << "the supply tower's; a map object's aura is for mobs";
    EXPECT_TRUE(pillar->getAuraHandler()->getAuras().empty()) << "no aura reaches a map object";
    pillar->handleClick();
    hit(pillar, 50);
    // Auras are worked out again after the fatal hit, so the unchanged 1.3 is a fresh result and
    // not one left from before.
    maps::Map::getInstance()->getMobs()->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1.3) << "in force during the crash clip";
    step(120);
    EXPECT_FALSE(pillar->isBusy());
    // No explicit aura check comes before this line: stepping through the release has to end the
    // effect by itself.
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1);
    EXPECT_EQ(layer->getAuras().size(), 1u) << "only the supply tower's is left";
}

TEST_F(MapObjects, EveryKindHasItsHealthBarAtItsPlaceAndADebugCircleOnlyInDebugMode) {
    battle(5);
    struct Kind {
        std::uint32_t id;
        float x, y, width, radius;
    };
    // Each row holds the id, the bar's x and y offset from the object, the bar's full width, and
    // the target radius.
    const Kind kinds[] = {{41, -37, -79, 80, 20},  {42, -37, -93, 80, 15},  {43, -44, -91, 80, 15},
                          {44, -37, -55, 80, 18},  {45, -30, -67, 70, 15},  {49, -31, -117, 60, 15},
                          {50, -31, -117, 60, 15}, {51, -31, -117, 60, 15}, {52, -31, -117, 60, 15},
                          {53, -21, -41, 50, 20}};
    for (bool debug : {false, true}) {
        // Set before the object is made and initialised, so that both steps see the mode under
        // test.
        parser::ConfigParser::getInstance().setDebug(debug);
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(::testing::Message() << "object " << kind.id << (debug ? ", debug" : ""));
            auto box = towers::TowerFactory::getBox(kind.id);
            ASSERT_TRUE(box);
            box->init();
            const auto& bar = box->getHpBar();
            ASSERT_TRUE(bar);
            EXPECT_EQ(bar->x(), kind.x);
            EXPECT_EQ(bar->y(), kind.y);
            EXPECT_EQ(bar->getMaxWidth(), kind.width);
            EXPECT_FALSE(box->isHpBarShown()) << "a whole object shows no bar";
            const auto& circle = box->getDebugCircle();
            EXPECT_EQ(circle != nullptr, debug);
            if (circle) {
                EXPECT_EQ(circle->parent(), box.get());
                // Measured in the object's own coordinates, so a circle round its origin has its
                // middle at 0, 0. For object 41 the radius 20 gives an expected width of 40,
                // within 1.
                const auto bounds = circle->getBounds(box.get());
                EXPECT_NEAR(bounds.width, 2 * kind.radius, 1) << "the target radius, round the target point";
                EXPECT_NEAR(bounds.x + bounds.width / 2, 0, 1);
                EXPECT_NEAR(bounds.y + bounds.height / 2, 0, 1);
            }
            box->release();
        }
    }
    // The parser is shared, so debug mode is switched off again once the loops are done.
    parser::ConfigParser::getInstance().setDebug(false);
}

TEST_F(MapObjects, ADamagedObjectShowsItsBarUntilItIsWholeAgainOrBreaks) {
    battle(5);
    auto ship = placed(towers::TowerUtils::SHIP_ID, 16);
    ship->handleClick();
    const auto& bar = ship->getHpBar();
    // The green part is the full width times the share of hit points left: 80 * 30 / 40 = 60 here,
    // then 80 * 10 / 40 = 20 after the next hit. The last 10 bring it to 0 and the object breaks.
    hit(ship, 10);  // 30 of 40 left
    EXPECT_EQ(bar->parent(), ship.get());
    EXPECT_DOUBLE_EQ(bar->getGreenWidth(), 80 * 30.0 / 40);
    hit(ship, 20);
    EXPECT_DOUBLE_EQ(bar->getGreenWidth(), 20);
    hit(ship, 10);
    EXPECT_TRUE(ship->isBreaking());
    EXPECT_EQ(bar->parent(), nullptr) << "a breaking object shows no bar";
}

TEST_F(MapObjects, TheAimMarkStopsWithTheObjectsRelease) {
    battle(5);
    auto ship = placed(towers::TowerUtils::SHIP_ID, 16);
    ship->handleClick();
    ASSERT_TRUE(ship->getAim()->isPlaying());
    // Stopping the layer releases the ship without breaking it, so the mark has to be stopped and
    // detached by the release itself.
    maps::Map::getInstance()->getTowers()->stop();
    EXPECT_FALSE(ship->isBusy());
    EXPECT_FALSE(ship->getAim()->isPlaying());
    EXPECT_EQ(ship->getAim()->parent(), nullptr);
}

}  // namespace
}  // namespace td::game::testing
