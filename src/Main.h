#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ScreenMetrics.h"
#include "platform/display/Sprite.h"

namespace platform {
class Quad;
class Tween;
class KeyboardEvent;
}  // namespace platform

namespace td::utils {
class EnterFrameManager;
}
namespace td::menu {
class Menu;
}
namespace td::game::ui {
class Single;
}
namespace td::gate {
class Gate;
}
namespace td::parser {
class LevelTemplate;
class StoryTemplate;
}  // namespace td::parser

// The root of every game screen. It holds either the menu or one battle, never both, and
// carries the game from one to the other: a fade to black, a story picture, and the
// transition screen that loads the next screen's assets. It owns the game clock and the
// pause and double-speed state, and handles the back and menu keys.
class Main : public platform::Sprite {
public:
    // Screen metrics in design units, set once by start-up (ScreenMetrics::current()).
    static constexpr const std::int32_t& SCREEN_X_OFFSET = ScreenMetrics::current().xOffset;
    static constexpr std::uint32_t SCREEN_WIDTH = ScreenMetrics::DESIGN_WIDTH;
    static constexpr const std::uint32_t& SCREEN_HEIGHT = ScreenMetrics::current().screenHeight;
    static constexpr const std::int32_t& DELTA_H = ScreenMetrics::current().deltaH;
    static constexpr const std::uint32_t& CUTOUT = ScreenMetrics::current().cutout;
    static constexpr std::uint32_t WIDTH = ScreenMetrics::DESIGN_WIDTH;
    static constexpr std::uint32_t HEIGHT = ScreenMetrics::DESIGN_HEIGHT;
    static constexpr std::uint32_t MAX_HEIGHT = ScreenMetrics::MAX_HEIGHT;
    static constexpr const std::uint32_t& REAL_FPS = ScreenMetrics::current().realFps;
    static constexpr const bool& DEVICE_2014 = ScreenMetrics::current().device2014;

    static constexpr double FADE_TIME = 0.5;
    static constexpr float FADE_ALPHA = 0.999f;

    // What the root calls on its neighbours. The defaults are the game's own screens and
    // services; tests replace them with fakes.
    struct Hooks {
        // Initialisation steps; each may throw, which ends the initialisation.
        std::function<void()> createGameServices;
        std::function<void()> createConfig;
        std::function<void()> createProfile;
        std::function<void(std::uint32_t slot)> selectProfile;
        std::function<void()> createShop;
        std::function<void()> setUpRating;
        // The screens.
        std::function<std::shared_ptr<td::menu::Menu>()> makeMenu;
        std::function<std::shared_ptr<td::game::ui::Single>()> makeGame;
        std::function<std::shared_ptr<td::gate::Gate>()> gate;
        // Loads a story picture and hands the story to the transition screen's story view,
        // then calls `done`.
        std::function<void(const std::shared_ptr<td::parser::StoryTemplate>& story,
                           std::function<void()> done)>
            loadStory;
        // The first level of the first location, for the very first launch.
        std::function<std::pair<std::uint32_t, std::shared_ptr<td::parser::LevelTemplate>>()> firstLevel;
        // The config's random stories.
        std::function<std::vector<std::shared_ptr<td::parser::StoryTemplate>>()> randomStories;
        std::function<bool()> isSecond;
        std::function<void()> snapshotAchievements;
        std::function<void()> saveAchievementSteps;
        std::function<void()> reclaimMemory;
        // The game clock is made (with the stage whose frames drive it).
        std::function<void(const std::shared_ptr<td::utils::EnterFrameManager>& clock,
                           const std::shared_ptr<platform::EventDispatcher>& stage)>
            clockMade;
        // The game's frame rate, for the clock's periods.
        std::function<std::uint32_t()> frameRate;
        // Where the design box lies on the screen: pixels per design unit and its corner.
        std::function<void(float& k, float& x, float& y)> placement;
    };
    static Hooks defaultHooks();
    // The first level of the first location in the config (mode 0 selected), none when the
    // config has none; the level of the very first launch.
    static std::pair<std::uint32_t, std::shared_ptr<td::parser::LevelTemplate>> firstCampaignLevel();

    static std::shared_ptr<Main> getInstance();
    // Forgets the root (tests).
    static void resetInstance();

    explicit Main(Hooks hooks = defaultHooks());
    ~Main() override;

    std::shared_ptr<td::utils::EnterFrameManager> getEfm() const { return efm_; }
    std::shared_ptr<td::game::ui::Single> getGame() const { return game_; }
    std::shared_ptr<td::menu::Menu> getMenu() const { return menu_; }

    void pause();
    void unpause();
    bool isPaused() const { return paused_; }
    void speedUp();
    void slowDown();
    bool isSpeededUp() const { return speededUp_; }
    bool isMenuAvailable() const { return menuAvailable_; }

    // Builds and starts the battle of the last level event (on the very first launch: the
    // first level of the first location).
    void endGameLoading();
    // Puts the black overlay on top and fades it out.
    void fadeOut();
    void refreshMap();
    void refreshAchievs();

    // Whether the initialisation ran to its end; its error text otherwise.
    bool isInitialized() const { return initialized_; }
    const std::string& getStartupError() const { return startupError_; }

    // The story for a level road, and whether the transition waits for the player's tap.
    // `r` is uniform in [0, 1).
    static std::shared_ptr<td::parser::StoryTemplate> chooseStory(
        bool start, bool win, const td::parser::LevelTemplate& level,
        const std::vector<std::shared_ptr<td::parser::StoryTemplate>>& randomStories, double r,
        bool& waiting);

    // What the back or menu key does now (true when it acted).
    bool handleKey(bool backKey);

private:
    void connectBattle(const std::weak_ptr<Main>& weak);
    void onAddedToStage();
    void initialize();
    void showStartupError(const std::string& message);
    void onLevelEvent(bool start, std::uint32_t locId, std::shared_ptr<td::parser::LevelTemplate> level,
                      bool win);
    void fadeIn(std::function<void()> then);
    void loadStory(bool start);
    void startGameLoading(const std::shared_ptr<td::parser::StoryTemplate>& story, bool waiting);
    void leaveGame(const std::shared_ptr<td::parser::StoryTemplate>& story, bool waiting);
    void startGame();
    void loadingFailed();
    void showMenu();
    void onKey(platform::KeyboardEvent& event);

    Hooks hooks_;
    std::shared_ptr<td::utils::EnterFrameManager> efm_;
    std::shared_ptr<td::menu::Menu> menu_;
    std::shared_ptr<td::game::ui::Single> game_;
    std::shared_ptr<td::gate::Gate> gate_;
    std::shared_ptr<platform::Quad> black_;
    std::shared_ptr<platform::Tween> fade_;
    bool menuAvailable_ = false;
    bool paused_ = false;
    bool speededUp_ = false;
    bool leaving_ = false;  // the battle's end has been received
    bool added_ = false;
    bool initialized_ = false;
    std::string startupError_;
    // The level event driving the transition under way.
    struct LastEvent {
        std::uint32_t locId = 0;
        std::shared_ptr<td::parser::LevelTemplate> level;
        bool win = false;
    } lastEvent_;
    std::uint64_t busKey_ = 0;

    static std::weak_ptr<Main> instance_;
};
