// The real game, headless, on a phone-shaped screen: the first level of the second location
// played through its HUD only. Guns are dragged from the tower column, the waves called with the
// play button, double speed switched on and off, the pause window opened and left, a rock and a
// mine field dragged onto the road and the death ray cast; a gun is tapped, upgraded through its
// ring, its info window opened there, and it is sold with two taps. Then the level is restarted
// in place: nothing of the old run is left, and the new run is played through the HUD to the
// win. With QV_SHOTS set, the HUD is saved at the start, in the fight, with the ring and the
// info window open and with the pause window, in English, Japanese and Russian.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Launch.h"
#include "Main.h"
#include "Playing.h"
#include "platform/app/Application.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/GlobalProfile.h"
#include "td/LangManager.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/ResourceManager.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/GameHud.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/SaveMeDialog.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/WinDialog.h"
#include "td/game/ui/info/Info.h"
#include "td/game/ui/info/InfoButton.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/SellButton.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/info/UpdateButton.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/ui/spell/SpellButton.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/wave/WaveManager.h"
#include "td/gate/Gate.h"
#include "td/gate/Loader.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"

namespace {

using launching::append;
using launching::drag;
using launching::middle;
using launching::retry;
using launching::Step;
using launching::tapAt;
using launching::waitFrames;
using launching::waitUntil;
using launching::Where;
using playing::cellPoint;
using playing::firstTower;
using playing::game;
using playing::hud;
using playing::LIFT;
using playing::ring;
using playing::spellButton;
using playing::towerButton;
using playing::towerCount;

std::vector<Step> shots(const std::string& name) {
    return launching::shots(name, {"en", "ja", "ru"}, "hud-");
}

td::game::wave::WaveManager& waves() {
    return td::game::wave::WaveManager::getInstance();
}

std::uint32_t silver() {
    return td::game::ResourceManager::getInstance().getResource(td::game::ResourceManager::SILVER);
}

// A gun dragged from the tower column onto the free cell nearest a route, in view and clear of
// the HUD; `next` skips that many of them (cells that refused a gun).
std::vector<Step> dragGun(std::shared_ptr<std::size_t> next) {
    auto before = std::make_shared<std::size_t>(0);
    auto affordable = std::make_shared<bool>(false);
    std::vector<Step> steps{[before, affordable] {
        *before = towerCount();
        *affordable = towerButton(0) && towerButton(0)->isAffordable();
        return true;
    }};
    append(steps, drag([] { return middle(towerButton(0)); },
                       [next]() -> std::optional<platform::Point> {
                           auto cells = playing::gunCells();
                           if (cells.empty()) return std::nullopt;
                           return cellPoint(cells[*next % cells.size()], LIFT);
                       }));
    steps.push_back([next, before, affordable] {
        // A gun the silver paid for that did not stand: its footprint did not fit there.
        if (towerCount() > *before)
            *next = 0;
        else if (*affordable)
            ++*next;
        return true;
    });
    return steps;
}

// The stage point of road cell `i` of the level's mine cells (where rocks and mine fields go).
Where roadCell(std::function<std::size_t()> i) {
    return [i = std::move(i)]() -> std::optional<platform::Point> {
        const auto& cells = td::game::maps::Map::getInstance()->getMapTemplate()->getMineCells();
        if (!cells || cells->empty()) return std::nullopt;
        return cellPoint((*cells)[i() % cells->size()], LIFT);
    };
}

std::size_t roadObjects() {
    return td::game::maps::Map::getInstance()->getRoad()->getObjects().size();
}

// A tap on the speed button unless double speed is on already.
Step speedOn() {
    auto pressed = std::make_shared<std::optional<platform::Point>>();
    return [pressed] {
        if (*pressed) {
            launching::stage().enqueueTouch(1, platform::TouchPhase::Ended, (*pressed)->x, (*pressed)->y);
            pressed->reset();
            return true;
        }
        if (Main::getInstance()->isSpeededUp()) return true;
        *pressed = playing::speedButton()();
        if (*pressed)
            launching::stage().enqueueTouch(1, platform::TouchPhase::Began, (*pressed)->x, (*pressed)->y);
        return !*pressed;
    };
}

bool speedToggleOn() {
    return hud() && hud()->getOtherPanel()->getSpeedUpButton()->isSelected();
}

}  // namespace

class PlayedThroughTheHud : public launching::RealGame {};

TEST_F(PlayedThroughTheHud, ALevelPlayedThroughItsHudAndRestartedInPlace) {
    auto next = std::make_shared<std::size_t>(0);
    std::size_t gunsDragged = 0, gunsAfterRestart = 0;
    bool cleanAfterRestart = false, won = false;
    std::uint32_t levelBefore = 0, levelAfter = 0, silverBeforeSale = 0, silverAfterSale = 0;
    std::size_t towersBeforeSale = 0, towersAfterSale = 0;
    auto startTowers = std::make_shared<std::size_t>(0);
    auto roadBefore = std::make_shared<std::size_t>(0);
    auto rockAt = std::make_shared<std::size_t>(0);
    auto waveAtSpeed = std::make_shared<std::uint32_t>(0);
    auto picked = std::make_shared<std::weak_ptr<td::game::towers::Tower>>();

    std::vector<Step> steps;
    append(steps, playing::intoTheSecondLocation());
    append(steps, shots("start"));

    steps.push_back([startTowers] {
        *startTowers = towerCount();  // the level's own objects
        return true;
    });
    // Guns from the tower column, as far as the silver goes.
    for (int i = 0; i < 4; ++i) append(steps, dragGun(next));
    steps.push_back([&, startTowers] {
        gunsDragged = towerCount() - *startTowers;
        return true;
    });
    // The play button calls the first wave at the wave manager's next tick; each new wave
    // starts at normal speed, so double speed waits for it.
    append(steps, tapAt(playing::playButton()));
    steps.push_back(waitUntil([] { return waves().getWaveNumber() >= 1; }, 120, "the first wave"));
    steps.push_back([waveAtSpeed] {
        *waveAtSpeed = waves().getWaveNumber();
        return true;
    });
    append(steps, tapAt(playing::speedButton()));
    steps.push_back(waitUntil([] { return Main::getInstance()->isSpeededUp() && speedToggleOn(); }, 10,
                              "double speed on"));
    steps.push_back(waitFrames(5));
    append(steps, tapAt(playing::speedButton()));
    steps.push_back(waitUntil([] { return !Main::getInstance()->isSpeededUp() && !speedToggleOn(); }, 10,
                              "double speed off"));
    steps.push_back([waveAtSpeed] {
        EXPECT_EQ(waves().getWaveNumber(), *waveAtSpeed) << "no wave came between the speed taps";
        return true;
    });
    append(steps, tapAt(playing::speedButton()));
    // The pause window from its button, left through the back key once it is fully shown.
    append(steps, tapAt(playing::pauseButton()));
    steps.push_back(waitUntil(
        [] {
            auto menu = hud() ? hud()->getMenu() : nullptr;
            return game()->isMenuShown() && game()->isPaused() && menu && menu->touchable() &&
                   menu->alpha() >= 0.99f;
        },
        300, "the pause window"));
    append(steps, shots("pause"));
    steps.push_back([] {
        game()->hideMenu();
        return true;
    });
    steps.push_back(
        waitUntil([] { return !game()->isMenuShown() && !game()->isPaused(); }, 300, "the battle resumed"));
    // A rock onto the road, tried along the road until it finds room; a mine field; the ray.
    steps.push_back([roadBefore, rockAt] {
        *roadBefore = roadObjects();
        const auto& cells = td::game::maps::Map::getInstance()->getMapTemplate()->getMineCells();
        *rockAt = cells ? cells->size() / 4 : 0;
        return true;
    });
    steps.push_back(retry(
        drag([] { return middle(spellButton(td::game::spells::SpellUtils::ROCK_ID)); },
             roadCell([rockAt] { return (*rockAt)++; })),
        [roadBefore] { return roadObjects() > *roadBefore; }, 40, "a rock on the road"));
    steps.push_back([roadBefore] {
        *roadBefore = roadObjects();
        return true;
    });
    append(steps,
           drag([] { return middle(spellButton(td::game::spells::SpellUtils::MINE_ID)); }, roadCell([] {
                    const auto& cells = td::game::maps::Map::getInstance()->getMapTemplate()->getMineCells();
                    return cells ? cells->size() / 2 : 0;
                })));
    steps.push_back([roadBefore] {
        EXPECT_GT(roadObjects(), *roadBefore) << "the mine field lies on the road";
        return true;
    });
    append(steps, drag([] { return middle(spellButton(td::game::spells::SpellUtils::RAY_ID)); },
                       [] {
                           const auto& path = td::game::maps::Map::getInstance()->getMapTemplate()->getPath();
                           return cellPoint(path.front()[path.front().size() / 3], 0);
                       }));
    steps.push_back([] {
        EXPECT_FALSE(td::game::spells::RayHandler::burning().empty()) << "the ray burns";
        return true;
    });
    steps.push_back(waitFrames(200));
    append(steps, shots("fight"));
    // A gun tapped: its ring. The upgrade is bought through it once the silver is there.
    append(steps, tapAt(playing::onTower([picked] {
               auto t = playing::middleGun();
               *picked = t;
               return t;
           })));
    steps.push_back(waitUntil([] { return ring() != nullptr; }, 60, "the ring of the tapped gun"));
    append(steps, shots("ring"));
    steps.push_back(waitUntil(
        [&] {
            auto r = ring();
            auto tower = picked->lock();
            levelBefore = tower ? tower->getLevel() : 0;
            return r && r->getUpgradeButton() && r->getUpgradeButton()->looksEnabled();
        },
        3000, "the silver for the upgrade"));
    append(steps, tapAt([] { return ring() ? middle(ring()->getUpgradeButton()) : std::nullopt; }));
    steps.push_back(waitUntil(
        [&] {
            auto tower = picked->lock();
            levelAfter = tower ? tower->getLevel() : 0;
            return levelAfter > levelBefore;
        },
        60, "the upgraded gun"));
    // Its info window from the ring, closed again.
    steps.push_back(
        waitUntil([] { return ring() && middle(ring()->getInfoButton()); }, 60, "the ring again"));
    append(steps, tapAt([] { return ring() ? middle(ring()->getInfoButton()) : std::nullopt; }));
    steps.push_back(waitUntil(
        [] {
            auto dialog = td::game::ui::info::InfoDialog::peekInstance();
            return dialog && dialog->isShown();
        },
        120, "the info window"));
    append(steps, shots("info"));
    steps.push_back([] {
        if (auto dialog = td::game::ui::info::InfoDialog::peekInstance()) dialog->hide();
        return true;
    });
    steps.push_back(waitUntil([] { return !game()->isPaused(); }, 300, "the battle after the info window"));
    // Sold with two taps on the ring's sale button: the first arms it, the second sells.
    steps.push_back(waitUntil([] { return ring() && middle(ring()->getSellButton()); }, 60,
                              "the ring with its sale button"));
    steps.push_back([&] {
        towersBeforeSale = towerCount();
        silverBeforeSale = silver();
        return true;
    });
    append(steps, tapAt([] { return ring() ? middle(ring()->getSellButton()) : std::nullopt; }));
    steps.push_back(
        waitUntil([] { return ring() && ring()->getSellButton()->isArmed(); }, 10, "the armed sale"));
    steps.push_back([&] {
        EXPECT_EQ(towerCount(), towersBeforeSale) << "one tap does not sell";
        return true;
    });
    append(steps, tapAt([] { return ring() ? middle(ring()->getSellButton()) : std::nullopt; }));
    steps.push_back(waitUntil(
        [&] {
            towersAfterSale = towerCount();
            silverAfterSale = silver();
            return towersAfterSale < towersBeforeSale;
        },
        60, "the sold gun"));
    // A restart in place, as from the pause window.
    steps.push_back([] {
        if (auto tower = firstTower()) td::game::ui::info::Info::getInstance()->handleTowerClick(tower);
        game()->restart();
        return true;
    });
    steps.push_back(waitFrames(5));
    steps.push_back([&, startTowers] {
        auto* h = hud();
        EXPECT_EQ(towerCount(), *startTowers) << "only the level's own objects stand";
        EXPECT_FALSE(td::game::ui::info::Info::getInstance()->isShown());
        EXPECT_FALSE(td::game::ui::info::InfoDialog::peekInstance());
        EXPECT_TRUE(h && h->getOtherPanel()->getPlayButton()->visible());
        EXPECT_FALSE(waves().isStarted());
        EXPECT_TRUE(td::game::spells::RayHandler::burning().empty());
        cleanAfterRestart = h && towerCount() == *startTowers &&
                            !td::game::ui::info::Info::getInstance()->isShown() &&
                            !td::game::ui::info::InfoDialog::peekInstance() &&
                            h->getOtherPanel()->getPlayButton()->visible() && !waves().isStarted() &&
                            td::game::spells::RayHandler::burning().empty();
        return true;
    });
    for (int i = 0; i < 4; ++i) append(steps, dragGun(next));
    steps.push_back([&, startTowers] {
        gunsAfterRestart = towerCount() - *startTowers;
        return true;
    });
    append(steps, tapAt(playing::playButton()));
    steps.push_back(
        waitUntil([] { return waves().getWaveNumber() >= 1; }, 120, "the first wave after the restart"));
    // The new run fought to the end through the HUD: more guns as the silver comes in, double
    // speed again at every wave.
    std::vector<Step> fight = dragGun(next);
    fight.push_back(speedOn());
    fight.push_back(waitFrames(60));
    steps.push_back(retry(
        fight,
        [&] {
            auto g = game();
            won = g && g->getWinDialog()->isShown();
            return won || (g && g->getSaveMeDialog()->isShown());
        },
        400, "the end of the run after the restart"));

    launching::Script script(std::move(steps));
    launching::launch(40000, "hud-battle.png", [&] {
        td::GlobalProfile::getInstance().setObject("acceptLicense", true);
        script.attach();
    });
    EXPECT_TRUE(script.finished()) << "stopped at step " << script.reached();
    EXPECT_GT(gunsDragged, 0u);
    EXPECT_GT(levelAfter, levelBefore) << "the ring's upgrade";
    EXPECT_LT(towersAfterSale, towersBeforeSale) << "the two-tap sale";
    EXPECT_GT(silverAfterSale, silverBeforeSale) << "the sale paid";
    EXPECT_TRUE(cleanAfterRestart);
    EXPECT_GT(gunsAfterRestart, 0u);
    EXPECT_TRUE(won) << "the run after the restart is won";
}
