// Every purchase of the menus survives a kill at any moment: the process is stopped after
// each of the writes the purchase makes (a storage gate drops every later write), the game is
// started again on what the folder holds, and the rubies and what they buy agree: either the
// purchase happened whole or not at all. The purchases are made by taps on the menus' buttons.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "Main.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/RubyManager.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu/Menu.h"
#include "td/menu2/BoostButton.h"
#include "td/menu2/BoostDialog.h"
#include "td/menu2/BoostUtils.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/Campaign.h"
#include "td/menu2/campaign/Location.h"
#include "td/menu2/campaign/UnlockDialog.h"
#include "td/menu2/shop/GoodButton.h"
#include "td/menu2/shop/Shop.h"
#include "td/menu2/upgrades/ControlButton.h"
#include "td/menu2/upgrades/Towers.h"
#include "td/menu2/upgrades/UpgradeButton.h"
#include "td/menu2/upgrades/UpgradePage.h"
#include "td/menu2/upgrades/UpgradePanel.h"
#include "td/menu2/upgrades/Upgrades.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace {

using td::menu2::upgrades::UpgradePanel;
using td::menu2::upgrades::Upgrades;
using td::profile::ProfileHandler;

// The game with its real menu on a stage stepped frame by frame, over one storage folder.
class Game {
public:
    explicit Game(const std::filesystem::path& folder) : world_(over(folder)) {
        world_.holdClocks(1'800'000'000, 1000);
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        stage_ = platform::Stage::create(768, 1024);
        source_ = std::make_unique<platform::ManualFrameSource>(stage_, 60);
        ProfileHandler::connectConfig();
        Main::Hooks h;
        h.isSecond = [] { return true; };
        h.makeMenu = [] { return std::make_shared<td::menu::Menu>(); };
        main_ = std::make_shared<Main>(h);
        stage_->addChild(main_);
        frames(2);
    }
    ~Game() {
        main_.reset();
        source_.reset();
        stage_.reset();
    }

    void frames(int n) { source_->step(n); }
    // A tap in the middle of a shown object, queued on the stage; then every fade ends.
    void tapOn(const platform::DisplayObject& object) {
        const auto p = object.localToGlobal({object.width() / 2, object.height() / 2});
        stage_->enqueueTouch(1, platform::TouchPhase::Began, p.x, p.y);
        frames(1);
        stage_->enqueueTouch(1, platform::TouchPhase::Ended, p.x, p.y);
        frames(90);
    }
    void show(const std::shared_ptr<platform::DisplayObject>& window) {
        shell()->addChild(window);
        frames(90);
    }
    std::shared_ptr<td::menu2::Menu2> shell() const { return main_->getMenu()->getMenu2(); }
    void setRubies(std::uint32_t n) {
        ProfileHandler::getInstance().setRubies(n);
        td::RubyManager::getInstance().init();
    }

private:
    // The storage in `folder`, the random source seeded with 7.
    static qvtest::TestWorld::Setup over(const std::filesystem::path& folder) {
        qvtest::TestWorld::Setup setup;
        setup.storage = folder;
        setup.seed = 7;
        return setup;
    }

    qvtest::TestWorld world_;
    std::shared_ptr<platform::Stage> stage_;
    std::unique_ptr<platform::ManualFrameSource> source_;
    std::shared_ptr<Main> main_;
};

// What a purchase changes, as the game reads it after a start.
using State = std::vector<std::int64_t>;

struct Purchase {
    const char* name;
    std::function<void(Game&)> prepare;  // the player's state before it, written
    std::function<void(Game&)> make;     // the taps that make it
    std::function<State()> read;
};

std::int64_t rubies() {
    return ProfileHandler::getInstance().getRubies();
}

std::shared_ptr<td::menu2::upgrades::UpgradePage> gunTree() {
    return Upgrades::getInstance()->getTowerPage()->treeOf(0);
}

std::shared_ptr<td::parser::LocationTemplate> lockedLocation() {
    return td::parser::ConfigParser::getInstance().getLocations()[3];
}

const std::vector<Purchase>& purchases() {
    using td::GlobalProfile;
    static const std::vector<Purchase> list = {
        {"upgrade bought", [](Game& g) { g.setRubies(100); },
         [](Game& g) {
             g.shell()->selectUpgrades();
             g.frames(2);
             g.tapOn(*gunTree()->getButtons()[0]);
             g.tapOn(*UpgradePanel::getInstance()->getButtons()[UpgradePanel::BUY_INDEX]);
         },
         [] {
             return State{rubies(), ProfileHandler::getInstance().hasUpgrade(0)};
         }},
        {"upgrade tree reset",
         [](Game& g) {
             g.setRubies(3);
             ProfileHandler::getInstance().setUpgrade(0);
             ProfileHandler::getInstance().setUpgrade(1);
         },
         [](Game& g) {
             g.shell()->selectUpgrades();
             g.frames(2);
             g.tapOn(*gunTree()->getButtons()[1]);
             g.tapOn(*UpgradePanel::getInstance()->getButtons()[UpgradePanel::RESET_INDEX]);
         },
         [] {
             auto& p = ProfileHandler::getInstance();
             return State{rubies(), p.hasUpgrade(0), p.hasUpgrade(1)};
         }},
        {"boost", [](Game& g) { g.setRubies(100); },
         [](Game& g) {
             auto info = td::menu2::MapInfo::getInstance();
             info->init(0, td::parser::ConfigParser::getInstance().getLocations()[0]->getLevels()[0]);
             g.show(info);
             g.tapOn(*info->getBoosts()[td::menu2::BoostUtils::DAMAGE]);
             g.tapOn(*td::menu2::BoostDialog::getInstance()->getButtons()[td::menu2::BoostDialog::BUY_INDEX]);
         },
         [] {
             return State{rubies(), ProfileHandler::getInstance().hasBoost(td::menu2::BoostUtils::DAMAGE)};
         }},
        {"location unlocked", [](Game& g) { g.setRubies(lockedLocation()->getRubies() + 5); },
         [](Game& g) {
             g.shell()->getCampaign()->showUnlockDialog(lockedLocation());
             g.frames(90);
             g.tapOn(*g.shell()->getCampaign()->getUnlockDialog()->getButtons()[0]);
         },
         [] {
             return State{rubies(), ProfileHandler::getInstance().hasLoc(lockedLocation()->getId())};
         }},
        {"energy refilled",
         [](Game& g) {
             g.setRubies(100);
             td::menu2::EnergyHandler::getInstance().takeOne();
             td::menu2::EnergyHandler::getInstance().takeOne();
         },
         [](Game& g) {
             auto dialog = td::menu2::EnergyDialog::getInstance();
             dialog->refresh();
             g.show(dialog);
             g.tapOn(*dialog->getButtons()[0]);
         },
         [] {
             return State{rubies(), td::menu2::EnergyHandler::getInstance().getEnergy()};
         }},
        {"ruby pack taken", [](Game& g) { g.setRubies(10); },
         [](Game& g) {
             td::menu2::shop::Shop::showShop(g.shell().get());
             g.frames(90);
             g.tapOn(*td::menu2::shop::Shop::getInstance()->getRows()[1]);
         },
         [] {
             // The good of the second row: the second that is not hidden.
             const auto& goods = td::parser::ConfigParser::getInstance().getGoods();
             std::uint32_t k = 0;
             for (std::uint32_t shown = 0; k < goods.size(); ++k)
                 if (!goods[k]->isHidden() && shown++ == 1) break;
             auto& store = GlobalProfile::getInstance();
             return State{rubies(), store.getGoodCount(k), store.hasGood(k),
                          store.getBoolean(GlobalProfile::DONATE)};
         }},
    };
    return list;
}

struct Outcome {
    std::size_t writes = 0;  // made by the purchase's taps
    State state;             // read by the game started again afterwards
};

// The purchase on a fresh installation, the process killed after `killAfter` writes of its
// taps (none: not killed), then the game started again on the folder.
Outcome play(const Purchase& purchase, std::optional<std::size_t> killAfter) {
    qvtest::ScratchFolder folder;
    Outcome run;
    {
        Game game(folder.path());
        purchase.prepare(game);
        std::size_t writes = 0;
        platform::Storage::setWriteGate([&](std::string_view) {
            ++writes;
            return !killAfter || writes <= *killAfter;
        });
        purchase.make(game);
        run.writes = writes;
        // Whatever the ending process would still write lands nowhere.
        if (killAfter) platform::Storage::setWriteGate([](std::string_view) { return false; });
    }
    Game again(folder.path());
    run.state = purchase.read();
    return run;
}

}  // namespace

TEST(PurchaseKillTest, AfterAKillAtAnyWriteThePurchaseHappenedWholeOrNotAtAll) {
    for (const Purchase& purchase : purchases()) {
        SCOPED_TRACE(purchase.name);
        const Outcome whole = play(purchase, std::nullopt);
        const State none = play(purchase, 0).state;
        ASSERT_NE(whole.state, none) << "the purchase changed nothing";
        for (std::size_t n = 1; n < whole.writes; ++n) {
            const State after = play(purchase, n).state;
            EXPECT_TRUE(after == none || after == whole.state)
                << "killed after write " << n << " of " << whole.writes;
        }
    }
}
