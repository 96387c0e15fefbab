// The pointer that leads a new player to the upgrades page, on the real game started headless
// on phones of three shapes: the arrow's tip lies on the upgrades button wherever the menu's
// button row has put it. With QV_SHOTS set, each screen is saved (pointer-<w>x<h>.png).

#include <gtest/gtest.h>

#include <string>

#include "../support/TestWorld.h"
#include "Launch.h"
#include "Main.h"
#include "ProcessObjects.h"
#include "platform/display/Image.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/MenuButton.h"
#include "td/menu2/upgrades/UpgradeTutorial.h"
#include "td/profile/ProfileHandler.h"

namespace {

// A player who has won the first level and not the second, with the agreement accepted.
void makePlayer(const std::filesystem::path& folder) {
    platform::Storage::configure(folder);
    {
        ProcessObjects objects;
        auto& settings = td::GlobalProfile::getInstance();
        settings.setSecond(true);
        settings.setObject("acceptLicense", true);
        td::profile::ProfileHandler::getInstance().setLevelStars(0, 0, 3);
    }
    platform::Storage::reset();
}

}  // namespace

TEST(UpgradesPointerTest, TheArrowsTipLiesOnTheUpgradesButtonOnEveryScreenShape) {
    struct Screen {
        int width, height;
    };
    for (const Screen s : {Screen{576, 768}, Screen{432, 768}, Screen{1080, 2340}}) {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(name);
        qvtest::TestWorld::Setup setup = qvtest::TestWorld::realGame();
        setup.storage = "";
        qvtest::TestWorld world(setup);
        makePlayer(world.folder());
        world.moveStorage("");
        bool checked = false;
        launching::launch(
            120, ("pointer-" + name + ".png").c_str(), {},
            [&] {
                auto main = Main::getInstance();
                ASSERT_TRUE(main && main->getMenu());
                auto shell = main->getMenu()->getMenu2();
                ASSERT_TRUE(td::menu2::upgrades::UpgradeTutorial::hasInstance());
                auto pointer = td::menu2::upgrades::UpgradeTutorial::getInstance();
                ASSERT_EQ(pointer->parent(), shell.get()) << "the pointer is not shown";
                const auto& button = *shell->getButtons()[td::menu2::Menu2::UPGRADES_BUTTON_INDEX];
                const platform::Rect box = button.getBounds(shell.get());
                const platform::Point tip =
                    shell->globalToLocal(pointer->localToGlobal({pointer->tipX(), pointer->tipY()}));
                EXPECT_GT(tip.x, box.left());
                EXPECT_LT(tip.x, box.right());
                EXPECT_GT(tip.y, box.top());
                EXPECT_LT(tip.y, box.bottom());
                checked = true;
            },
            s.width, s.height);
        EXPECT_TRUE(checked);
    }
}
