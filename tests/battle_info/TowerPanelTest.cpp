// The ring of buttons around a tapped tower, on the battle's tower world (the gun family with
// its branches, the base, a supply tower stand-in): what it offers in each state, two-tap
// selling, the looks that follow the money, what it keeps of its tower, its edge corrections
// and its info window.

#include <string>
#include <vector>

#include "../battle/TowerFixture.h"
#include "FakeArt.h"
#include "InfoWorld.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "td/game/PoolableObject.h"
#include "td/game/towers/TowerFactory.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/info/BranchButton.h"
#include "td/game/ui/info/Info.h"
#include "td/game/ui/info/InfoButton.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/SellButton.h"
#include "td/game/ui/info/SwitchButton.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/info/UpdateButton.h"
#include "td/game/ui/wave/MobButton.h"

namespace td::game::testing {
namespace {

using ui::info::Info;
using ui::info::TowerInfoPanel;

class TowerPanel : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        battle_info::fakeUiAtlases(*world);
        towers::TowerFactory::registerTower(
            3, [](std::uint32_t id) { return PoolableObject::create<battle_info::SupplyDouble>(id); });
        stage = platform::Stage::create(768, 1024);
        frames = std::make_unique<platform::ManualFrameSource>(stage, 60);
        root = platform::Sprite::create();
        stage->addChild(root);
        Info::connect(root, [this](const std::string& key) { hints.push_back(key); });
        fakeBackground();
        layer = battle();
        root->addChild(maps::Map::getInstance());
        root->addChild(Info::getInstance());
    }
    void TearDown() override {
        frames.reset();
        stage.reset();
        root.reset();
        TowerFixture::TearDown();
    }

    // The player's tap on a tower, as the battlefield hands it on.
    void tapTower(const std::shared_ptr<towers::Tower>& tower) { tower->handleClick(); }
    // A tap on the empty battlefield, far from every object.
    void tapField() {
        const auto at = maps::Map::getInstance()->localToGlobal(platform::Point(600, 700));
        stage->enqueueTouch(1, platform::TouchPhase::Began, at.x, at.y);
        frames->step();
        stage->enqueueTouch(1, platform::TouchPhase::Ended, at.x, at.y);
        frames->step();
    }
    // A finger on a button of the ring, down and up.
    void tap(const std::shared_ptr<platform::DisplayObject>& button) {
        const auto box = button->getBounds(stage.get());
        const float x = box.x + 20, y = box.y + 20;
        stage->enqueueTouch(1, platform::TouchPhase::Began, x, y);
        frames->step();
        stage->enqueueTouch(1, platform::TouchPhase::Ended, x, y);
        frames->step();
    }

    std::shared_ptr<TowerInfoPanel> panel() const { return TowerInfoPanel::peekInstance(); }
    bool shows(const std::shared_ptr<platform::DisplayObject>& button) const {
        return button && panel() && button->parent() == panel().get();
    }
    // What the ring shows, button by button, in a fixed order.
    std::vector<std::string> ring() const {
        std::vector<std::string> out;
        auto p = panel();
        if (!p || !Info::getInstance()->isShown()) return out;
        for (const auto& b : p->getBranchButtons())
            if (shows(b)) out.push_back("branch " + b->getIcon() + " " + b->getPrice()->getText()->text());
        if (shows(p->getUpgradeButton()))
            out.push_back("upgrade " + p->getUpgradeButton()->getIcon() + " " +
                          p->getUpgradeButton()->getPrice()->getText()->text());
        for (const auto& b : p->getSwitchButtons())
            if (shows(b)) out.push_back("switch " + b->getIcon());
        if (shows(p->getSellButton()))
            out.push_back(std::string("sell ") + (p->getSellButton()->isArmed() ? "armed " : "") +
                          p->getSellButton()->getPrice()->getText()->text());
        if (shows(p->getInfoButton())) out.push_back("info");
        return out;
    }

    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::ManualFrameSource> frames;
    std::shared_ptr<platform::Sprite> root;
    std::shared_ptr<maps::TowerLayer> layer;
    std::vector<std::string> hints;
};

TEST_F(TowerPanel, TheRingOffersWhatTheTowerCanDo) {
    profile::ProfileHandler::getInstance().setUpgrade(6);  // opens branch 4, not 5
    parser::ConfigParser::getInstance().refreshAll();
    auto gun = build(0, 2);
    gun->setPosition(400, 500);
    tapTower(gun);
    EXPECT_EQ(ring(), (std::vector<std::string>{"upgrade upgradeButton 50", "sell 27", "info"}));
    auto p = panel();
    EXPECT_EQ(p->getUpgradeButton()->x(), -26.f);
    EXPECT_EQ(p->getUpgradeButton()->y(), -115.f);
    EXPECT_EQ(p->getSellButton()->y(), 55.f);
    EXPECT_EQ(p->getInfoButton()->x() + 52, -55.f);
    EXPECT_EQ(p->getInfoButton()->y(), -28.f);
    EXPECT_EQ(p->x(), 400.f);

    // At the last level: the two branches, the locked one grey at any balance.
    gun->update();
    gun->update();
    EXPECT_EQ(ring(),
              (std::vector<std::string>{"branch gun2 130", "branch rocketBW 250", "sell 123", "info"}));
    EXPECT_EQ(p->getBranchButtons()[0]->x(), -57.f);
    EXPECT_EQ(p->getBranchButtons()[1]->x(), 5.f);
    tap(p->getBranchButtons()[1]);
    EXPECT_EQ(hints, (std::vector<std::string>{"HINT_UNLOCK_TOWER"}));
    EXPECT_TRUE(gun->isBusy());

    // The open branch replaces the tower; the new one starts unselected, so the ring closes.
    tap(p->getBranchButtons()[0]);
    EXPECT_FALSE(gun->isBusy());
    EXPECT_FALSE(Info::getInstance()->isShown());
    EXPECT_EQ(p->getTower(), nullptr) << "a branched tower is forgotten";
}

TEST_F(TowerPanel, ALevelCapLeavesNoUpgradeAndNoBranches) {
    // The level caps the gun at two levels: its second shows neither.
    battle(2);
    auto capped = build(0, 2, 2);
    capped->update();
    tapTower(capped);
    EXPECT_EQ(ring(), (std::vector<std::string>{"sell 57", "info"}));
}

TEST_F(TowerPanel, TheSupplyTowerSwitchesAndTheBaseOnlyInforms) {
    // The supply tower in damage mode: rate left, range right, no upgrade of its one level.
    auto supply = build(3, 2);
    ASSERT_TRUE(supply->isSwitchable());
    tapTower(supply);
    EXPECT_EQ(ring(), (std::vector<std::string>{"switch supplyS", "switch supplyR", "sell 30", "info"}));
    tap(panel()->getSwitchButtons()[1]);
    EXPECT_EQ(supply->getState(), 1u);
    EXPECT_EQ(ring(), (std::vector<std::string>{"switch supply", "switch supplyS", "sell 30", "info"}))
        << "set up again for range mode";

    // A dome of the base: no refund, one level: only the info button.
    auto dome = PoolableObject::create<towers::Tower>(8);
    dome->init();
    dome->setLevelTemplate(0, level(0));
    tapTower(dome);
    EXPECT_EQ(ring(), (std::vector<std::string>{"info"}));
}

TEST_F(TowerPanel, SellingTakesTwoTapsAndEverySetUpDisarms) {
    auto gun = build(0, 2);
    const auto before = silver();
    tapTower(gun);
    auto sell = panel()->getSellButton();
    tap(sell);
    EXPECT_EQ(ring(), (std::vector<std::string>{"upgrade upgradeButton 50", "sell armed 27", "info"}));
    EXPECT_EQ(silver(), before) << "the first tap only arms";

    // Closing and reopening the ring disarms it, and so does an upgrade.
    tapField();
    EXPECT_TRUE(ring().empty());
    EXPECT_EQ(panel()->getTower(), nullptr) << "a hidden ring forgets its tower";
    tapTower(gun);
    EXPECT_FALSE(sell->isArmed());
    tap(sell);
    gun->update();
    EXPECT_FALSE(sell->isArmed());

    tap(sell);
    tap(sell);
    EXPECT_EQ(silver(), before - 50 + 57);
    EXPECT_TRUE(gun->isSelling());
    EXPECT_FALSE(Info::getInstance()->isShown());
    EXPECT_EQ(panel()->getTower(), nullptr) << "a sold tower is forgotten";
}

TEST_F(TowerPanel, TheLooksFollowTheMoneyOfATowerItStillKnows) {
    auto gun = build(0, 2);  // 955 silver left; the next level costs 50
    tapTower(gun);
    auto upgrade = panel()->getUpgradeButton();
    ResourceManager::getInstance().decrease(silver() - 49, true);
    EXPECT_FALSE(upgrade->looksEnabled());
    EXPECT_EQ(upgrade->getIcon(), "upgradeButtonBW");
    tap(upgrade);
    EXPECT_EQ(hints, (std::vector<std::string>{"HINT_NOT_ENOUGH_SILVER"}));
    EXPECT_EQ(gun->getLevel(), 0u);
    ResourceManager::getInstance().increase(1, true);
    EXPECT_TRUE(upgrade->looksEnabled()) << "exactly the price, without a tap";
    tap(upgrade);
    EXPECT_EQ(gun->getLevel(), 1u);

    // A tower given back to the pool and taken again elsewhere is no longer the ring's.
    ResourceManager::getInstance().increase(500, true);
    tapField();
    tapTower(gun);
    ASSERT_TRUE(upgrade->looksEnabled());
    gun->release();
    auto again = Pool::getInstance().getTower(0, 0, level(0));
    ASSERT_EQ(again, gun) << "the pool hands the same object out again";
    EXPECT_EQ(panel()->getTower(), nullptr);
    ResourceManager::getInstance().decrease(silver(), true);
    EXPECT_TRUE(upgrade->looksEnabled()) << "a money change no longer asks it";
}

TEST_F(TowerPanel, TheRingStaysOnTheBattlefieldAtItsEdges) {
    auto gun = build(0, 2);
    gun->setPosition(60, 1250);
    tapTower(gun);
    auto p = panel();
    EXPECT_EQ(p->getInfoButton()->x(), 55.f) << "too close to the left edge: the info button goes right";
    const auto sell = p->getSellButton()->getBounds(Info::getInstance().get());
    EXPECT_FLOAT_EQ(sell.y + sell.height, 1280.f - 15) << "raised 15 above the bottom";
    EXPECT_EQ(p->getSellButton()->y(), std::round(p->getSellButton()->y()));

    // A ring set up again while open stands at its default places.
    gun->update();
    EXPECT_EQ(p->getInfoButton()->x(), -107.f);
}

TEST_F(TowerPanel, TheInfoButtonOpensTheWindowOnTheBattleAtTheTowersLevel) {
    auto gun = build(0, 2);
    gun->update();
    tapTower(gun);
    tap(panel()->getInfoButton());
    auto dialog = ui::info::InfoDialog::peekInstance();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parent(), root.get());
    EXPECT_EQ(dialog->getSelectedTower(), gun);
    EXPECT_EQ(dialog->getShownLevel(), 1u);
}

TEST_F(TowerPanel, AnEnemyIconOfTheNextWaveOpensTheWindowAboutItsKind) {
    auto icon = std::make_shared<ui::wave::MobButton>(1);
    icon->dispatchEventWith(platform::Event::TRIGGERED);
    auto dialog = ui::info::InfoDialog::peekInstance();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parent(), root.get());
    EXPECT_EQ(dialog->getShownId(), 1u);
    EXPECT_EQ(dialog->getSelectedTower(), nullptr);
    icon->destroy();
}

}  // namespace
}  // namespace td::game::testing
