#include <gtest/gtest.h>

#include "AuraFixture.h"
#include "platform/display/TouchEvent.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/box/BaseBox.h"
#include "td/game/towers/box/BoxClip.h"
#include "td/game/towers/box/BoxKinds.h"

namespace td::game::testing {
namespace {

using towers::box::BaseBox;

class MapObjects : public AuraFixture {
protected:
    std::shared_ptr<BaseBox> boxOf(const maps::TowerLayer& layer, std::uint32_t id) {
        for (const auto& box : layer.getBoxes()) {
            auto found = std::dynamic_pointer_cast<BaseBox>(box);
            if (found && found->getId() == id) return found;
        }
        return nullptr;
    }
    // A shot of this damage landing on the object at once.
    static void hit(const std::shared_ptr<BaseBox>& box, double damage) {
        auto shot = Pool::getInstance().getShot(99, box->getX(), box->getY(), damage, box);
        shot->prepareHit();
    }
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
    std::size_t busy = layer->getBusyCells().size();
    ship->handleClick();
    auto& money = ResourceManager::getInstance();
    auto silver = money.getResource(ResourceManager::SILVER);
    auto gold = money.getResource(ResourceManager::GOLD);
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver);
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver + 30);
    EXPECT_EQ(money.getResource(ResourceManager::GOLD), gold + 2);
    EXPECT_FALSE(ship->isBreakable()) << "unmarked as it breaks";
    EXPECT_EQ(ship->getGoldIncome()->parent(), ship.get());
    EXPECT_TRUE(profile::ProfileHandler::getInstance().hasObject(ship->getId()));
    hit(ship, 25);
    EXPECT_EQ(money.getResource(ResourceManager::SILVER), silver + 30) << "paid once";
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
    auto mob = mobAt(1, pillar->getX(), pillar->getY() + 17);
    auto gun = build(0, 26, 4);
    maps::Map::getInstance()->getMobs()->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1.3);
    EXPECT_DOUBLE_EQ(combined(*gun).getDamage(), 1.1)
        << "the supply tower's; a map object's aura is for mobs";
    EXPECT_TRUE(pillar->getAuraHandler()->getAuras().empty()) << "no aura reaches a map object";
    pillar->handleClick();
    hit(pillar, 50);
    maps::Map::getInstance()->getMobs()->checkAuras();
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1.3) << "in force during the crash clip";
    step(120);
    EXPECT_FALSE(pillar->isBusy());
    EXPECT_DOUBLE_EQ(combined(*mob).getDamage(), 1);
    EXPECT_EQ(layer->getAuras().size(), 1u) << "only the supply tower's is left";
}

TEST_F(MapObjects, TheAimMarkStopsWithTheObjectsRelease) {
    battle(5);
    auto ship = placed(towers::TowerUtils::SHIP_ID, 16);
    ship->handleClick();
    ASSERT_TRUE(ship->getAim()->isPlaying());
    maps::Map::getInstance()->getTowers()->stop();
    EXPECT_FALSE(ship->isBusy());
    EXPECT_FALSE(ship->getAim()->isPlaying());
    EXPECT_EQ(ship->getAim()->parent(), nullptr);
}

}  // namespace
}  // namespace td::game::testing
