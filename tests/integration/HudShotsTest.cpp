// The HUD as it is attached to a real battle, drawn headless on a 3:4, a 16:9 and a 20:9 screen
// in English, Japanese and Russian: the second location's first level with guns dragged from
// the tower column, the first wave on the road, a hint and the achievement banner up. Saved as
// hud-previews/hud-battle-<code>-<shape>.png in the build tree, to be looked at; and with a gun
// held over the battlefield, hud-battle-held-<shape>.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "Launch.h"
#include "Playing.h"
#include "Script.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/Hint.h"

namespace {

namespace fs = std::filesystem;
using launching::Step;

struct Shape {
    const char* name;
    int width, height;
};

}  // namespace

TEST(HudShots, TheAttachedHudOverABattleOnThreeScreensInThreeLanguages) {
    const fs::path dir = QV_HUD_PREVIEW_DIR;
    fs::create_directories(dir);
    for (const Shape& shape : {Shape{"3x4", 600, 800}, Shape{"16x9", 540, 960}, Shape{"20x9", 540, 1200}}) {
        SCOPED_TRACE(shape.name);
        qvtest::TestWorld world(qvtest::TestWorld::realGame());
        std::vector<std::string> saved;
        // A step saving the screen as hud-battle-<name>.png.
        auto save = [&saved, &dir](std::string name) -> Step {
            return [&saved, &dir, name = std::move(name)] {
                const std::string file = (dir / ("hud-battle-" + name + ".png")).string();
                std::string error;
                if (platform::Application::current()->renderer().readPixels().savePng(file, &error))
                    saved.push_back(file);
                else
                    ADD_FAILURE() << file << ": " << error;
                return true;
            };
        };
        auto next = std::make_shared<int>(0);
        std::vector<Step> steps = playing::intoTheSecondLocation();
        // Two guns where the player sees them, then the first wave.
        for (int i = 0; i < 2; ++i)
            launching::append(steps,
                              launching::drag([] { return launching::middle(playing::towerButton(0)); },
                                              [next]() -> std::optional<platform::Point> {
                                                  auto cells = playing::gunCells();
                                                  if (cells.empty()) return std::nullopt;
                                                  return playing::cellPoint(
                                                      cells[static_cast<std::size_t>(*next) % cells.size()],
                                                      playing::LIFT);
                                              }));
        launching::append(steps, launching::tapAt(playing::playButton()));
        steps.push_back(launching::waitFrames(400));
        for (const char* lang : {"en", "ja", "ru"}) {
            steps.push_back([lang] {
                td::LangManager::getInstance()->changeLang(lang);
                td::game::ui::Hint::getInstance()->setText("HINT_NOT_ENOUGH_SILVER");
                td::game::ui::AchievHint::getInstance()->init(1);
                return true;
            });
            steps.push_back(launching::waitFrames(3));
            steps.push_back(save(std::string(lang) + "-" + shape.name));
        }
        // A gun held over the battlefield: the free cells show through their overlay (one mesh).
        auto hold = launching::drag([] { return launching::middle(playing::towerButton(0)); },
                                    []() -> std::optional<platform::Point> {
                                        auto cells = playing::gunCells();
                                        if (cells.empty()) return std::nullopt;
                                        return playing::cellPoint(cells.back(), playing::LIFT);
                                    });
        const Step lift = hold.back();
        hold.pop_back();
        launching::append(steps, std::move(hold));
        steps.push_back(launching::waitFrames(3));
        steps.push_back(save(std::string("held-") + shape.name));
        steps.push_back(lift);
        launching::Script script(std::move(steps));
        launching::launch(
            6000, "hud-shots.png",
            [&] {
                td::GlobalProfile::getInstance().setObject("acceptLicense", true);
                script.attach();
            },
            {}, shape.width, shape.height);
        EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
        EXPECT_EQ(saved.size(), 4u);
    }
}
