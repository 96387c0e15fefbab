/*
 * Checks the HUD's small displays by the texts and widths they end up with, without any touches.
 * The money counter is driven indirectly: the test changes ResourceManager and the counter follows
 * until it is stopped. The wave panel and the gate bar show what is passed to them, and a price
 * plate takes its number when constructed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HudFixture.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/game/ResourceManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/GateHpBar.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/TopRightPanel.h"

namespace td::game::testing {
namespace {

using ui::PriceField;

using Counters = HudFixture;

TEST_F(Counters, TheMoneyCounterFollowsTheMoneyAndWidensWithIt) {
    battle(0);
    auto counter = std::make_shared<ui::ResCounter>();
    counter->init();
    EXPECT_EQ(counter->getSilver()->text(), "1000");
    const std::uint32_t gold = ResourceManager::getInstance().getResource(ResourceManager::GOLD);
    // Keeps 1000 - gold from wrapping round, as both are unsigned, and makes sure that the later
    // 1000 has more digits and so needs a wider field.
    ASSERT_LT(gold, 100u);
    EXPECT_EQ(counter->getGold()->text(), std::to_string(gold));
    EXPECT_GE(counter->goldWidth(), 16.f);
    EXPECT_GE(counter->silverWidth(), 50.f) << "at least 40 + 10";
    const float line = counter->getLine()->width();
    // The backdrop ends 12 past the gold field's right end, whatever the icons' widths.
    EXPECT_FLOAT_EQ(line, counter->getGold()->x() + counter->goldWidth() + 12);
    // The flag picks the currency: false is gold, true is silver.
    ResourceManager::getInstance().increase(1000 - gold, false);
    EXPECT_EQ(counter->getGold()->text(), "1000");
    EXPECT_GE(counter->goldWidth(), 40.f);
    EXPECT_GT(counter->getLine()->width(), line);
    EXPECT_FLOAT_EQ(counter->getLine()->width(), counter->getGold()->x() + counter->goldWidth() + 12);
    // Stopped: the counter no longer follows.
    counter->stop();
    ResourceManager::getInstance().decrease(500, true);
    // The silver itself is down to 500 by now; only the text stays behind.
    EXPECT_EQ(counter->getSilver()->text(), "1000");
    counter->destroy();
    // The dispatcher is shared, so a listener left on it would outlast the counter.
    EXPECT_FALSE(TowerDispatcher::getInstance()->hasEventListener(GameEvent::UPDATE_SILVER));
}

TEST_F(Counters, TheWaveCounterAndTheGateBarStayInTheirFrames) {
    auto panel = std::make_shared<ui::TopRightPanel>(96);
    panel->init(12);
    panel->refresh(7);
    EXPECT_EQ(panel->getWaveValue()->text(), "7/12");
    EXPECT_FLOAT_EQ(panel->x() + panel->rowWidth() + 12, 768 - 96)
        << "the backdrop ends at the screen's edge";
    panel->stop();
    // Stopping resets the current wave but keeps the total given to init().
    EXPECT_EQ(panel->getWaveValue()->text(), "0/12");
    // A total of 0 means that there is none to show.
    panel->init(0);
    panel->refresh(7);
    EXPECT_EQ(panel->getWaveValue()->text(), "7") << "survival: the number alone";
    auto& bar = *panel->getHpBar();
    struct Row {
        double hp, max;
        float green;
    } rows[] = {{250, 500, 49}, {0, 500, 0}, {-20, 500, 0}, {900, 500, 98}, {5, 0, 0}};
    for (const auto& row : rows) {
        // The full bar is 98 wide: 250 of 500 gives 98 * 0.5 = 49. Health below 0 or above the
        // maximum is held to 0 and 98, and a maximum of 0 gives an empty bar instead of a division
        // by zero.
        bar.update(row.hp, row.max);
        EXPECT_FLOAT_EQ(bar.greenWidth(), row.green) << row.hp << " of " << row.max;
    }
    panel->destroy();
}

TEST_F(Counters, PricePlatesSizeToTheirNumbers) {
    // A tower's plate: every two-digit price is 23 wide; others narrow to the text.
    PriceField fixed(3, PriceField::SILVER, 45, PriceField::RIGHT, true);
    EXPECT_FLOAT_EQ(fixed.getText()->width(), 23);
    PriceField fixed2(3, PriceField::SILVER, 99, PriceField::RIGHT, true);
    EXPECT_FLOAT_EQ(fixed2.plateWidth(), fixed.plateWidth());
    PriceField bare(3, PriceField::NUMBER, 3);
    EXPECT_FALSE(bare.getIcon()->visible());
    // With no icon, the plate is just the text with a margin of 5 on each side.
    EXPECT_FLOAT_EQ(bare.plateWidth(), 5 + bare.getText()->width() + 5);
    EXPECT_FLOAT_EQ(bare.getText()->x(), 5);
    // The centred plates of the context panel.
    PriceField centre(3, PriceField::GOLD, 5, PriceField::CENTER);
    // A single digit gets a plate of 52, and three digits widen it to 58.
    EXPECT_FLOAT_EQ(centre.plateWidth(), 52);
    PriceField centre150(3, PriceField::GOLD, 150, PriceField::CENTER);
    EXPECT_FLOAT_EQ(centre150.plateWidth(), 58);
    // The pressed look changes once for two presses.
    auto back = fixed.getBack();
    // A press swaps the background for another object, so comparing pointers shows whether a swap
    // took place. The second press must leave the first one's background in place.
    fixed.setDown(true);
    auto pressed = fixed.getBack();
    EXPECT_NE(pressed, back);
    fixed.setDown(true);
    EXPECT_EQ(fixed.getBack(), pressed);
    EXPECT_FLOAT_EQ(pressed->width(), fixed.plateWidth());
}

}  // namespace
}  // namespace td::game::testing
