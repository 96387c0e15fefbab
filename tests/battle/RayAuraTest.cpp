#include <gtest/gtest.h>

#include "AuraFixture.h"
#include "td/game/Pool.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/Mine.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/factory/Factory.h"

namespace td::game::testing {
namespace {

class RayAuras : public AuraFixture {};

// The ray takes tower and mob auras alike, but only those announced (or whose supply range
// changes) while it burns over their ellipse; dragging it tests nothing again.
TEST_F(RayAuras, TheRayTakesEveryAuraAnnouncedOverItsPointWhileItBurns) {
    battle(5);
    // Announced before the ray starts, over the point where a new ray stands.
    auto before = emit(record(true, 1.6), 0, 0);
    auto ray = spells::RayHandler::getInstance().getRay();
    ASSERT_TRUE(ray->isBusy());
    ASSERT_EQ(ray->getX(), 0);
    ASSERT_EQ(ray->getY(), 0);
    const auto handler = ray->getAuraHandler();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->isListening());
    EXPECT_TRUE(handler->getAuras().empty()) << "the auras of before its start are not handed over";
    EXPECT_FALSE(ray->getAura()) << "the ray spreads no aura of its own";

    ray->setPosition(300, 200);
    const double baseRx = ray->getRx();
    const std::uint32_t baseShotTime = ray->getShotTime();
    auto tower = emit(record(true, 1.1, 2, 1.25), 300, 200);
    auto mob = record(false, 1.4);
    mob->setSpeed(1.3);
    auto mobAura = emit(mob, 310, 205);
    auto far = emit(record(true, 3, 3, 3), 700, 200);
    ASSERT_EQ(handler->getAuras().size(), 2u);
    EXPECT_DOUBLE_EQ(combined(*ray).getDamage(), 1.4) << "a mob aura's damage acts on the ray";
    EXPECT_DOUBLE_EQ(combined(*ray).getRate(), 2);
    EXPECT_DOUBLE_EQ(combined(*ray).getRange(), 1.25);
    EXPECT_NEAR(ray->getRx(), baseRx * 1.25, 1e-9);
    EXPECT_EQ(ray->getShotTime(), std::max(baseShotTime / 2, towers::ShootingObject::MIN_SHOT_TIME));

    // Its burn is scaled by the combined damage factor.
    auto target = mobAt(1, 300, 200);
    const auto& info = *ray->getTemplate();
    auto shot = ray->getShot(target);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->getDamage(), info.getDamage() * target->getArmor(info.getAttack().get()) * 1.4, 1e-9);

    // Dragged under an aura announced elsewhere: taken only when its range changes.
    ray->setPosition(700, 200);
    EXPECT_EQ(handler->getAuras().size(), 2u);
    announce(AuraEvent::SUPPLY_RANGE_CHANGED, far);
    EXPECT_EQ(handler->getAuras().size(), 3u);
    EXPECT_DOUBLE_EQ(combined(*ray).getDamage(), 3);
    announce(AuraEvent::REMOVE_AURA, far);
    announce(AuraEvent::REMOVE_AURA, tower);
    EXPECT_DOUBLE_EQ(combined(*ray).getDamage(), 1.4);
    EXPECT_DOUBLE_EQ(combined(*ray).getRate(), 1);

    // Stopped, it drops what it holds and is back at its own factors for its next use.
    ray->stop(true);
    EXPECT_FALSE(ray->isBusy());
    EXPECT_TRUE(handler->getAuras().empty());
    EXPECT_DOUBLE_EQ(combined(*ray).getDamage(), 1);
    EXPECT_NEAR(ray->getRx(), baseRx, 1e-9);
    announce(AuraEvent::ADD_AURA, mobAura);
    EXPECT_TRUE(handler->getAuras().empty()) << "a stopped ray listens no more";
    (void)before;
}

// Offered the same tower and mob auras over their point, the ray takes both, a mine and the silver
// mine take none.
TEST_F(RayAuras, MinesAndTheSilverMineTakeNoAura) {
    battle(5);
    auto ray = spells::RayHandler::getInstance().getRay();
    auto mine = PoolableObject::create<spells::Mine>();
    mine->init();
    auto silver = Pool::getInstance().getTower(towers::TowerUtils::FACTORY_ID, 0, level(5));
    ASSERT_TRUE(std::dynamic_pointer_cast<towers::factory::Factory>(silver));
    const std::vector<std::shared_ptr<towers::Aura>> offered = {emit(record(true, 1.5), 300, 200),
                                                                emit(record(false, 1.5), 300, 200)};
    struct Row {
        const char* name;
        towers::ShootingObject* object;
        std::size_t held;
    };
    const Row rows[] = {
        {"the ray", ray.get(), 2}, {"a mine", mine.get(), 0}, {"the silver mine", silver.get(), 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.object->setPosition(300, 200);
        ASSERT_TRUE(row.object->getAuraHandler());
        row.object->getAuraHandler()->refresh(offered);
        EXPECT_EQ(row.object->getAuraHandler()->getAuras().size(), row.held);
    }
    ray->stop(true);
    mine->destroy();
    silver->release();
}

}  // namespace
}  // namespace td::game::testing
