/*
 * Plays the battle's side panels through simulated touches: the tower column, the control column,
 * the spell buttons and the strip announcing the next wave. A touch travels from the stage to a
 * button and on to the battle, the speed switch or a spell, and the tests read the result from the
 * money, the tower layer, the tower pool and the recorded sounds. Money, pool, hint, wave manager
 * and event bus are shared singletons, so the tests also check that stopping or destroying a panel
 * gives back its towers and listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/anim/TweenClock.h"
#include "td/game/BattleCommands.h"
#include "td/game/GameEvent.h"
#include "td/game/ResourceManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/ui/spell/SpellButton.h"
#include "td/game/ui/spell/SpellCaster.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/wave/MobButton.h"
#include "td/game/ui/wave/WaveInfo.h"
#include "td/game/wave/WaveManager.h"

namespace td::game::testing {
namespace {

using platform::TouchPhase;
using ui::PriceField;
using ui::tower::TowerButton;
using ui::tower::TowerPanel;

// The tower column on the stage at its origin, beside the battlefield of level 0.
class TowerButtons : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        layer = battle(0);
        panel = std::make_shared<TowerPanel>();
        stage->addChild(panel);
        panel->init(0, level(0));
        ui::Hint::getInstance()->attach(stage, nullptr);
    }
    // The panel goes before the base fixture does, because it still holds a pooled tower and
    // listens on the shared bus.
    void TearDown() override {
        panel->destroy();
        HudFixture::TearDown();
    }
    // The gun is tower 0, the first in the column. The panel must have been initialised, as
    // front() needs a button to return.
    std::shared_ptr<TowerButton> gun() const { return panel->shownButtons().front(); }
    // The middle of a button 52 units wide. It works as a stage position because the column stands
    // at the stage's origin.
    platform::Point onGun() const { return platform::Point(26, 26); }
    // Counts the guns that really stand on the battlefield; the cast leaves out layer objects that
    // are no towers.
    std::size_t towersOnLayer() const {
        std::size_t n = 0;
        for (const auto& o : layer->getObjects())
            if (auto t = std::dynamic_pointer_cast<towers::Tower>(o); t && t->getId() == 0) ++n;
        return n;
    }
    // Counts the pool's guns in use. The one a button keeps prepared is among them, so the tests
    // compare with an earlier count instead of expecting zero.
    std::size_t busyGuns() {
        std::size_t n = 0;
        for (const auto& o : Pool::getInstance().getList("tw0")) n += o->isBusy();
        return n;
    }

    std::shared_ptr<maps::TowerLayer> layer;
    std::shared_ptr<TowerPanel> panel;
};

TEST_F(TowerButtons, TheColumnKeepsTheModesTowersInOrderWithTheirPrices) {
    std::vector<std::uint32_t> ids;
    for (const auto& b : panel->shownButtons()) ids.push_back(b->getId());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0, 4, 5}));
    EXPECT_EQ(gun()->getPrice()->getText()->text(), "45");
    EXPECT_EQ(gun()->getPrice()->getType(), PriceField::SILVER);
    EXPECT_TRUE(gun()->isAffordable());
}

TEST_F(TowerButtons, ADragBuildsOnAFreeCellAndADropOnABusyOneCostsNothing) {
    drag(onGun(), over(2));
    EXPECT_EQ(silver(), 1000u - 45);
    EXPECT_EQ(towersOnLayer(), 1u);
    EXPECT_FALSE(gun()->isWaiting());
    // Counted after the first build, so the standing tower belongs to the baseline and only a
    // tower leaked by the refused drop would show.
    const std::size_t busy = busyGuns();
    drag(onGun(), over(2));
    EXPECT_EQ(silver(), 1000u - 45) << "the busy cells cost nothing";
    EXPECT_EQ(towersOnLayer(), 1u);
    EXPECT_EQ(busyGuns(), busy) << "the refused tower went back to the pool";
    EXPECT_TRUE(sounds.empty()) << "an enabled button plays no sound of its own";
}

TEST_F(TowerButtons, EachButtonBuildsItsTowerForItsPriceOnceAndNotOnTheCellsItTook) {
    for (const auto& button : panel->shownButtons()) {
        SCOPED_TRACE(button->getId());
        // The buttons stand at different places in the column, so each one's middle is converted
        // to stage coordinates.
        const platform::Point from = button->localToGlobal(platform::Point(26, 26));
        const std::uint32_t price =
            static_cast<std::uint32_t>(std::stoul(button->getPrice()->getText()->text()));
        std::uint32_t builtOn = 0;
        const auto empty = layer->getEmptyCells();
        // A listed cell may still not suit this tower, so cells are tried in turn until the silver
        // moves, which is the sign of a build. The list was copied beforehand, and the loop stops
        // at the first success.
        for (std::uint32_t n : empty) {
            const std::uint32_t before = silver();
            drag(from, over(n));
            if (silver() == before) continue;
            EXPECT_EQ(before - silver(), price);
            builtOn = n;
            break;
        }
        ASSERT_NE(builtOn, 0u) << "a free cell was found";
        const std::uint32_t before = silver();
        drag(from, over(builtOn));
        EXPECT_EQ(silver(), before) << "its cells are taken now";
        // The layer's current tower is cleared after a refused drop as well; otherwise the next
        // drag would start with one still in hand.
        EXPECT_EQ(layer->getCurrent(), nullptr);
    }
}

TEST_F(TowerButtons, ThePriceIsAskedAgainWhenTheDropLands) {
    const std::size_t busy = busyGuns();
    touch(TouchPhase::Began, onGun().x, onGun().y);
    touch(TouchPhase::Moved, over(2).x, over(2).y);
    // The flag picks the money: true is silver, false is gold. The drag began with 1000 silver,
    // enough for the price of 45, so the refusal can only come from a check made at the drop.
    ResourceManager::getInstance().decrease(990, true);  // spent meanwhile: 10 left
    EXPECT_FALSE(gun()->isAffordable()) << "the look follows the money during the drag";
    touch(TouchPhase::Ended, over(2).x, over(2).y);
    EXPECT_EQ(silver(), 10u);
    EXPECT_EQ(towersOnLayer(), 0u);
    EXPECT_EQ(busyGuns(), busy);
    EXPECT_EQ(layer->getCurrent(), nullptr);
}

// The column builds through the battle's commands: a drop they refuse builds nothing and costs
// nothing, for the reason they give (the simulator refuses the same build with it).
TEST_F(TowerButtons, ADropTheBattlesCommandsRefuseBuildsNothing) {
    drag(onGun(), over(2));
    ASSERT_EQ(towersOnLayer(), 1u);
    // Made apart from the panel but for the same mode and level, so its answer can be set against
    // what the drop does.
    const BattleCommands commands(0, level(0));
    struct Case {
        const char* name;
        std::uint32_t cell;
        std::uint32_t spend;  // silver spent while the tower is dragged
        Refusal::Kind kind;
        std::string reason;
    };
    // The rows depend on their order. The first tower leaves 1000 - 45 = 955 silver, and the drop
    // on the taken cell costs nothing. The second row then spends 945, leaving 10, less than the
    // price of 45, and uses another cell so that money is the reason given.
    const Case cases[] = {
        {"cell taken", 2, 0, Refusal::Kind::CELL_TAKEN, "the cells at 2 are not free for tower 0"},
        {"silver gone", 16, 1000 - 45 - 10, Refusal::Kind::NOT_ENOUGH_SILVER,
         "not enough silver for tower 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t busy = busyGuns();
        touch(TouchPhase::Began, onGun().x, onGun().y);
        touch(TouchPhase::Moved, over(c.cell).x, over(c.cell).y);
        if (c.spend) ResourceManager::getInstance().decrease(c.spend, true);
        // Read after the spending, so any difference at the end comes from the drop itself.
        const std::uint32_t before = silver();
        // Asked while the tower is still being dragged, in the same state the drop will meet.
        const Refusal why = commands.checkBuild(0, c.cell);
        EXPECT_EQ(why.kind, c.kind);
        EXPECT_EQ(why.reason, c.reason);
        touch(TouchPhase::Ended, over(c.cell).x, over(c.cell).y);
        EXPECT_EQ(silver(), before);
        EXPECT_EQ(towersOnLayer(), 1u);
        EXPECT_EQ(busyGuns(), busy) << "the refused tower went back to the pool";
        EXPECT_EQ(layer->getCurrent(), nullptr);
    }
}

TEST_F(TowerButtons, AGreyButtonDragsNothingAndItsTapShowsTheHint) {
    ResourceManager::getInstance().decrease(960, true);  // 40 left, the gun costs 45
    EXPECT_FALSE(gun()->isAffordable());
    drag(onGun(), over(2));
    EXPECT_EQ(towersOnLayer(), 0u);
    EXPECT_EQ(silver(), 40u);
    EXPECT_EQ(ui::Hint::getInstance()->getLabel(), "HINT_NOT_ENOUGH_SILVER");
    EXPECT_TRUE(ui::Hint::getInstance()->isShown());
    EXPECT_EQ(sounds, (std::vector<std::string>{"noclick"}));
    // Earning the price colours it again at once.
    ResourceManager::getInstance().increase(5, true);
    // 40 + 5 is exactly the price of 45, and that is enough.
    EXPECT_TRUE(gun()->isAffordable());
}

TEST_F(TowerButtons, AStopACancelledTouchOrASecondFingerEndNoBuilding) {
    const std::size_t busy = busyGuns();
    touch(TouchPhase::Began, onGun().x, onGun().y);
    touch(TouchPhase::Moved, over(2).x, over(2).y);
    ASSERT_TRUE(gun()->isWaiting());
    // A cancelled touch must clear the drag without waiting for the finger to lift: no tower is
    // built and none stays busy in the pool.
    stage->cancelTouches();
    EXPECT_FALSE(gun()->isWaiting());
    EXPECT_EQ(towersOnLayer(), 0u);
    EXPECT_EQ(layer->getCurrent(), nullptr);
    EXPECT_EQ(busyGuns(), busy);

    touch(TouchPhase::Began, onGun().x, onGun().y);
    touch(TouchPhase::Moved, over(2).x, over(2).y);
    // Stopped with the finger still down. The release that follows reaches a panel that no longer
    // listens, so it must build nothing.
    panel->stop();
    EXPECT_EQ(layer->getCurrent(), nullptr);
    EXPECT_EQ(busyGuns(), busy);
    touch(TouchPhase::Ended, over(2).x, over(2).y);
    EXPECT_EQ(towersOnLayer(), 0u);
    EXPECT_EQ(silver(), 1000u);
    // Stopping took the listeners off, so the column has to be initialised again before the next
    // touches count.
    panel->init(0, level(0));

    // Two fingers on the column: the button ignores that moment.
    touch(TouchPhase::Began, onGun().x, onGun().y, 1);
    // The second finger comes down 66 units lower in the column and lifts before the first one
    // moves. The move and the release then come from one finger and count as an ordinary drag.
    touch(TouchPhase::Began, 26, 26 + 66, 2);
    touch(TouchPhase::Ended, 26, 26 + 66, 2);
    touch(TouchPhase::Moved, over(2).x, over(2).y, 1);
    touch(TouchPhase::Ended, over(2).x, over(2).y, 1);
    EXPECT_EQ(silver(), 1000u - 45) << "the one finger left builds";
}

TEST_F(TowerButtons, RestartsKeepOnePreparedTowerAndOneListenerAndDestroyLeavesNone) {
    // Holding the pointer lets the test see that the same tower serves every restart, and look at
    // its busy state after the panel has let go.
    auto held = gun()->getTower();
    ASSERT_TRUE(held);
    const std::size_t busy = busyGuns();
    for (int i = 0; i < 3; ++i) {
        panel->stop();
        EXPECT_FALSE(gun()->isListening());
        panel->init(0, level(0));
        EXPECT_TRUE(gun()->isListening());
    }
    EXPECT_EQ(gun()->getTower(), held) << "taken from the pool once per battle";
    EXPECT_EQ(busyGuns(), busy);
    auto button = gun();
    panel->destroy();
    EXPECT_FALSE(held->isBusy()) << "given back at the end";
    EXPECT_FALSE(button->isListening());
    EXPECT_FALSE(TowerDispatcher::getInstance()->hasEventListener(GameEvent::UPDATE_SILVER));
    // The old panel is already destroyed; a fresh one gives TearDown something to destroy without
    // doing it to the same panel twice.
    panel = std::make_shared<TowerPanel>();
}

// The control column over a battle root of its own.
class Controls : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        battle(0);
        // Set to the level's start before the panel is made, so that the first tap on play begins
        // wave 0.
        wave::WaveManager::getInstance().init(*level(0));
        root = platform::Sprite::create();
        stage->addChild(root);
        ui::OtherPanel::Controls c;
        // The three callbacks are the panel's whole view of the speed, so `fast` shows directly
        // what it asked for. They capture the fixture, which therefore has to outlive their use.
        c.isSpeededUp = [this] { return fast; };
        c.speedUp = [this] { fast = true; };
        c.slowDown = [this] { fast = false; };
        panel = std::make_shared<ui::OtherPanel>(wave::WaveManager::getInstance(), c, false);
        root->addChild(panel);
        panel->init();
    }
    void TearDown() override {
        panel->destroy();
        HudFixture::TearDown();
    }
    void tapAt(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    // The distance between the middles of neighbouring buttons: play at 26, speed at 26 + 62 = 88,
    // the menu at 150.
    static constexpr float ROW = 62;  // 52 and the gap

    bool fast = false;
    std::shared_ptr<platform::Sprite> root;
    std::shared_ptr<ui::OtherPanel> panel;
};

TEST_F(Controls, PlayCallsTheFirstWaveOnceAndSpeedFollowsTheWaves) {
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(panel->numChildren(), 3) << "without the debug switch: three buttons";
    tapAt(26, 26);
    EXPECT_TRUE(wave::WaveManager::getInstance().isStarted());
    EXPECT_EQ(wave::WaveManager::getInstance().getCounter(), 0);
    EXPECT_FALSE(panel->getPlayButton()->visible());
    tapAt(26, 26);  // hidden: nothing
    tapAt(26, 26 + ROW);
    EXPECT_TRUE(fast);
    EXPECT_TRUE(panel->getSpeedUpButton()->isSelected());
    tapAt(26, 26 + ROW);
    EXPECT_FALSE(fast);
    // One "click" in the list proves that the second tap on the hidden play button did nothing.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "speedUp", "speedDown"}));
    tapAt(26, 26 + ROW);
    ASSERT_TRUE(fast);
    // Sent by hand, so the event alone must reset the speed; no wave has to be played out.
    TowerDispatcher::getInstance()->dispatchEventWith(wave::WaveManager::NEW_WAVE);
    EXPECT_FALSE(fast) << "every wave starts at normal speed";
    EXPECT_FALSE(panel->getSpeedUpButton()->isSelected());
    // Initialising again is a restart, which brings back the play button that the first wave hid.
    panel->init();
    EXPECT_TRUE(panel->getPlayButton()->visible());
}

TEST_F(Controls, TheBackKeyClosesThePauseMenuOnlyWhenItIsShownAndOnTop) {
    panel->hideMenu();  // never made: nothing
    tapAt(26, 26 + 2 * ROW);
    auto menu = panel->getSettings();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->parent(), root.get());
    panel->hideMenu();
    EXPECT_TRUE(panel->isMenuShown()) << "still fading in";
    // Ends the fade-in. Until then the menu ignores the back key, as the check before this line
    // shows.
    platform::TweenClock::instance().advance(1);
    auto other = std::make_shared<ui::settings::Settings>();
    // Added after the pause menu, so it lies above it among the root's children.
    root->addChild(other);
    platform::TweenClock::instance().advance(1);
    panel->hideMenu();
    EXPECT_TRUE(panel->isMenuShown()) << "another window is on top";
    other->hide();
    // Hiding takes effect once the fade has run. Until the other window is gone, the pause menu is
    // not on top and would stay.
    platform::TweenClock::instance().advance(1);
    panel->hideMenu();
    platform::TweenClock::instance().advance(1);
    EXPECT_FALSE(panel->isMenuShown());
    panel->showMenu();
    EXPECT_EQ(panel->getSettings(), menu) << "one pause menu, reused";
    // This window was made by the test, not by the panel, so the test has to destroy it.
    other->destroy();
}

// A spell with free uses and a price, recording what the button asks of it.
class FakeSpell : public ui::spell::SpellCaster {
public:
    void initSpell(std::uint32_t, const std::shared_ptr<parser::LevelTemplate>&, std::uint32_t) override {}
    std::uint32_t getFreeCount() const override { return free; }
    // The rule the button's look depends on: a free use is enough, and gold counts only when none
    // is left.
    bool canUse() const override { return free > 0 || ResourceManager::getInstance().isEnoughtGold(cost); }
    std::uint32_t getCost() const override { return cost; }
    bool begin() override {
        calls.push_back("begin");
        return true;
    }
    void move(const platform::Point&) override { calls.push_back("move"); }
    // Pays for the cast the way the price field announces it, first from the free uses and then in
    // gold. The button itself takes no money in this test.
    void drop() override {
        calls.push_back("drop");
        if (free > 0)
            --free;
        else
            ResourceManager::getInstance().decrease(cost, false);
    }
    void cancel() override { calls.push_back("cancel"); }
    void stop() override { calls.push_back("stop"); }

    std::uint32_t free = 2;
    std::uint32_t cost = 5;
    std::vector<std::string> calls;
};

using Spells = HudFixture;

TEST_F(Spells, FreeUsesFirstThenGoldAndAGreyButtonShowsTheHint) {
    battle(0);
    auto& money = ResourceManager::getInstance();
    // Adds the difference to reach exactly 9 gold whatever the fixture started with. The cast to a
    // signed type keeps that difference right when it is negative.
    money.increase(9 - static_cast<std::int64_t>(money.getResource(ResourceManager::GOLD)), false);  // 9 gold
    auto spell = std::make_shared<FakeSpell>();
    auto button = std::make_shared<ui::spell::SpellButton>(ui::spell::SpellButton::ROCK, spell);
    stage->addChild(button);
    ui::Hint::getInstance()->attach(stage, nullptr);
    button->init(0, level(0));
    EXPECT_EQ(button->getPrice()->getType(), PriceField::NUMBER);
    EXPECT_EQ(button->getPrice()->getText()->text(), "2");
    drag(platform::Point(26, 26), over(2));
    drag(platform::Point(26, 26), platform::Point(26, 26));  // a tap without a move casts too
    // A cast logs two moves, also when the finger goes down and up at one point, so the tap and
    // the drag leave the same record.
    EXPECT_EQ(spell->calls,
              (std::vector<std::string>{"begin", "move", "move", "drop", "begin", "move", "move", "drop"}));
    // Two casts used up both free uses, so the field changes from a number of uses to a price in
    // gold.
    EXPECT_EQ(button->getPrice()->getType(), PriceField::GOLD);
    EXPECT_EQ(button->getPrice()->getText()->text(), "5");
    EXPECT_TRUE(button->isUsable());
    drag(platform::Point(26, 26), over(2));  // 9 - 5: 4 gold left, short of the price
    EXPECT_FALSE(button->isUsable());
    spell->calls.clear();
    drag(platform::Point(26, 26), over(2));
    EXPECT_TRUE(spell->calls.empty());
    EXPECT_EQ(ui::Hint::getInstance()->getLabel(), "HINT_NOT_ENOUGH_GOLD");
    EXPECT_TRUE(sounds.empty()) << "the spell buttons play no sound of their own";
    // A cancelled touch calls the cast off.
    ResourceManager::getInstance().increase(10, false);
    // 4 + 10 = 14 gold covers the price again, so this touch does begin a cast and there is
    // something to cancel.
    touch(TouchPhase::Began, 26, 26);
    stage->cancelTouches();
    EXPECT_EQ(spell->calls.back(), "cancel");
    button->destroy();
    EXPECT_FALSE(button->isListening());
}

TEST_F(Spells, TheRayIsStoppedAtTheBattlesEnd) {
    battle(0);
    auto spell = std::make_shared<FakeSpell>();
    auto button = std::make_shared<ui::spell::SpellButton>(ui::spell::SpellButton::RAY, spell);
    button->init(0, level(0));
    button->stop();
    // No cast was begun and the button is not even on the stage, yet stop still reaches the spell,
    // and nothing else is asked of it.
    EXPECT_EQ(spell->calls, (std::vector<std::string>{"stop"}));
    button->destroy();
}

using WaveStrip = HudFixture;

TEST_F(WaveStrip, TheNextWaveShowsOneCountedIconPerKindAndHidesWhenNoneIsLeft) {
    battle(0);
    auto& waves = wave::WaveManager::getInstance();
    waves.init(*level(0));
    // The 96 is the screen's horizontal offset in design units; the backing line is expected to
    // end at 768 - 96 = 672.
    auto strip = std::make_shared<ui::wave::WaveInfo>(waves, std::vector<std::uint32_t>{2, 1}, 96);
    strip->init();
    const auto next = waves.getNextIds();
    ASSERT_FALSE(next.empty());
    auto shown = strip->shownButtons();
    // However many mobs come next, those of one kind share one icon. Here they are all of kind 1,
    // so the count on it equals the size of the whole wave.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getId(), 1u);
    EXPECT_EQ(shown[0]->getCount(), next.size());
    EXPECT_EQ(shown[0]->getPrice()->getText()->text(), std::to_string(next.size()));
    EXPECT_TRUE(strip->visible());
    EXPECT_FLOAT_EQ(strip->x() + strip->getLine()->x() + strip->getLine()->width(), 768 - 96)
        << "the backing line ends at the screen's edge";
    EXPECT_EQ(ui::wave::MobButton::iconOf(14), "m01");
    EXPECT_EQ(ui::wave::MobButton::iconOf(23), "s03");
    strip->destroy();
    EXPECT_FALSE(TowerDispatcher::getInstance()->hasEventListener(wave::WaveManager::NEW_WAVE));
}

}  // namespace
}  // namespace td::game::testing
