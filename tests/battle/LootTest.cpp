// Gold coins and rubies on the battlefield: their drop and glint sequences and depth, and the
// player's touches on their boxes, queued on the stage.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "TowerFixture.h"
#include "platform/display/Image.h"
#include "td/RubyManager.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/LootHelper.h"
#include "td/game/mobs/Ruby.h"

namespace td::game::testing {
namespace {

using mobs::Gold;
using mobs::Loot;
using mobs::Ruby;

class LootOnField : public TowerFixture {
protected:
    static constexpr int DROP = 8, IDLE = 12;

    void SetUp() override {
        TowerFixture::SetUp();
        // The pickups' frames at their sizes, told apart.
        std::vector<Region> regions;
        for (auto& name : frames("gold/drop", DROP)) regions.push_back({name, 134, 150});
        for (auto& name : frames("gold/idle", IDLE)) regions.push_back({name, 134, 150});
        for (auto& name : frames("ruby/drop", DROP)) regions.push_back({name, 110, 104});
        for (auto& name : frames("ruby/idle", IDLE)) regions.push_back({name, 110, 104});
        ownPixelAtlas("pack1", regions);
        fieldOnStage();
        layer = battle();
    }

    // A pickup from the pool, laid where a mob fell as the dying mob lays it.
    template <class T>
    std::shared_ptr<T> drop(double x, double y, std::uint32_t value) {
        const bool gold = std::is_same_v<T, Gold>;
        auto loot = std::static_pointer_cast<T>(
            Pool::getInstance().take(gold ? "gd" : "rb", [] { return PoolableObject::create<T>(); }));
        if constexpr (std::is_same_v<T, Gold>)
            loot->initGold(value);
        else
            loot->initRuby(value);
        loot->setPosition(x + T::X_OFFSET, y + T::Y_OFFSET);
        maps::MobLayer::getInstance()->addLoot(loot);
        return loot;
    }
    // Until the pickup lies on the field.
    void land(const Loot& loot) {
        for (int i = 0; i < 600 && !loot.isDropped(); ++i) step();
    }

    // The frame a pickup shows: "d3" for drop frame 3, "i0" for idle frame 0.
    static std::string shown(const Loot& loot, const Loot::Frames& frames) {
        const auto& texture = loot.getImage()->texture();
        for (std::size_t i = 0; i < frames.drop.size(); ++i)
            if (frames.drop[i] == texture) return "d" + std::to_string(i);
        for (std::size_t i = 0; i < frames.idle.size(); ++i)
            if (frames.idle[i] == texture) return "i" + std::to_string(i);
        return "?";
    }

    std::shared_ptr<maps::TowerLayer> layer;
};

struct Step {
    std::string frame;
    std::uint32_t z;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.frame << "/z" << step.z;
}

TEST_F(LootOnField, EachPickupDropsThenGlintsOnceEveryTwentySixStepsAndSinksToTheGround) {
    for (bool gold : {true, false}) {
        SCOPED_TRACE(gold ? "coin" : "ruby");
        std::shared_ptr<Loot> loot;
        if (gold)
            loot = drop<Gold>(300, 500, 5);
        else
            loot = drop<Ruby>(300, 500, 1);
        const Loot::Frames& frames = gold ? Gold::frames() : Ruby::frames();
        ASSERT_EQ(frames.drop.size(), static_cast<std::size_t>(DROP));
        ASSERT_EQ(frames.idle.size(), static_cast<std::size_t>(IDLE));
        EXPECT_EQ(shown(*loot, frames), "d0");
        EXPECT_EQ(loot->getImage()->x(), 0) << "the picture's corner is the pickup's point";
        EXPECT_EQ(loot->getImage()->width(), gold ? 150 : 104);
        EXPECT_EQ(loot->getZPriority(), 6u);

        // One entry per animation step, 10 a second on the game clock.
        std::vector<Step> steps;
        std::vector<int> at;
        auto state = [&] {
            return std::tuple(loot->getCounter(), loot->getIdleCounter(), loot->isDropped());
        };
        for (int f = 0; f < 60 * 8; ++f) {
            auto before = state();
            step();
            if (state() == before) continue;
            steps.push_back({shown(*loot, frames), loot->getZPriority()});
            at.push_back(frame);
        }
        ASSERT_GE(steps.size(), 75u);
        for (std::size_t i = 1; i < at.size(); ++i) ASSERT_EQ(at[i] - at[i - 1], 6) << "step " << i;

        std::vector<Step> expected;
        // The drop: its frames one a step; the coin lies among the ground objects from its
        // seventh step, the ruby from the step that ends the drop, which shows no new frame.
        for (std::uint32_t k = 0; k < DROP; ++k)
            expected.push_back({"d" + std::to_string(k), gold && k >= 6 ? 1u : 6u});
        expected.push_back({"d7", 1});
        // Lying: the idle frames play once a cycle of 26 steps (and rest on the first), the first
        // play from the 14th step after the drop ended.
        for (int cycle = 0; expected.size() < steps.size(); ++cycle) {
            for (int k = 0; k < 26 - IDLE - 1; ++k) expected.push_back({cycle == 0 ? "d7" : "i0", 1});
            for (int k = 0; k < IDLE; ++k) expected.push_back({"i" + std::to_string(k), 1});
            expected.push_back({"i0", 1});
        }
        expected.resize(steps.size());
        EXPECT_EQ(steps, expected);
        EXPECT_TRUE(loot->isBusy()) << "loot never expires";
        loot->release();
    }
}

TEST_F(LootOnField, ATouchDownOnTheBoxCollectsAndATouchBesideItTakesNothing) {
    auto& money = ResourceManager::getInstance();
    const platform::Point fell(300, 500);
    auto coin = drop<Gold>(fell.x, fell.y, 5);
    land(*coin);
    auto gold = money.getResource(ResourceManager::GOLD);
    touchField(platform::TouchPhase::Began, onScreen(fell.x, fell.y));
    EXPECT_FALSE(coin->isBusy()) << "collected before the finger lifts";
    EXPECT_EQ(money.getResource(ResourceManager::GOLD), gold + 5);
    EXPECT_EQ(coin->parent(), nullptr);
    EXPECT_EQ(coin->getHelper()->parent(), nullptr);
    touchField(platform::TouchPhase::Ended, onScreen(fell.x, fell.y));

    // The same coin from the pool again, its picture wide around the box: only the box counts,
    // on any frame of the coin.
    auto again = drop<Gold>(fell.x, fell.y, 5);
    ASSERT_EQ(again, coin) << "reused";
    tapField(onScreen(fell.x - 70, fell.y - 80));  // on the picture, off the box
    EXPECT_TRUE(again->isBusy());
    EXPECT_EQ(money.getResource(ResourceManager::GOLD), gold + 5);
    tapField(onScreen(fell.x + 38, fell.y + 36));  // the box's corner, while the coin still drops
    EXPECT_FALSE(again->isBusy());
    EXPECT_EQ(money.getResource(ResourceManager::GOLD), gold + 10);

    // A ruby goes into the wallet at once.
    auto ruby = drop<Ruby>(fell.x, fell.y, 1);
    land(*ruby);
    auto rubies = RubyManager::getInstance().getRubies();
    tapField(onScreen(fell.x - 40, fell.y - 40));
    EXPECT_FALSE(ruby->isBusy());
    EXPECT_EQ(RubyManager::getInstance().getRubies(), rubies + 1);
}

TEST_F(LootOnField, ATouchOnAPickupOverATowerCollectsItAndLeavesTheTowerAlone) {
    auto gun = build(0, 4);
    ASSERT_TRUE(gun->isPlaced());
    auto coin = drop<Gold>(gun->getX(), gun->getY(), 5);
    land(*coin);
    maps::MobLayer::getInstance()->getObjects().sort();
    ASSERT_EQ(coin->getZPriority(), gun->getZPriority()) << "both lie among the ground objects";
    tapField(onScreen(gun->getX(), gun->getY()));
    EXPECT_FALSE(coin->isBusy());
    EXPECT_FALSE(gun->isSelected()) << "the box above the tower takes the touch";
    tapField(onScreen(gun->getX(), gun->getY()));
    EXPECT_TRUE(gun->isSelected()) << "with the coin gone the tower takes it";
}

}  // namespace
}  // namespace td::game::testing
