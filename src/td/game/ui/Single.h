#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"
#include "td/game/BattleRun.h"

namespace platform {
class EventDispatcher;
}
namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui {

class BattleHud;
class EditorPanel;
class FailDialog;
class SaveMeDialog;
class SurvivalDialog;
class WeaponHintDialog;
class WinDialog;
namespace settings {
class Settings;
}

// The battle root: one level from its set-up to its end. It sets a run up (drop modifier,
// money, boosts, camera, battlefield, HUD, waves, hint windows), starts it, decides when the
// run is won or lost, pays the rewards and stores the stars or the survival score, offers the
// save-me continue, restarts the level in place and leaves the battle. It is the parent of
// every window of the battle, so that they pause it.
//
// The end of a run waits for the next tick of the game clock's once-a-second group: the win
// once the run's last mob has gone, the save-me offer once the gate has fallen. A run counts
// as won only when its win step has run; a restart or a quit drops whatever is still pending.
class Single : public platform::Sprite, public IPausable {
public:
    static constexpr std::uint32_t WIN_DELAY = 1;
    static constexpr std::uint32_t MAX_SCORE = 3;
    static constexpr std::uint32_t MIN_RUBIES = 4;
    // The save-me price of a mode that names none.
    static constexpr std::uint32_t DEFAULT_SAVE_ME = 100;

    Single();
    ~Single() override;

    // Builds the fixed parts once: the battlefield in its camera layer, the HUD, the end windows.
    virtual void createFields();
    // Sets up one run of the level.
    virtual void initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    virtual void start();
    // Ends the run and lets go of its resources; a restart keeps the battlefield.
    virtual void stop(bool restart = false);
    virtual void destroy();
    // Plays the same level again at once.
    virtual void restart();
    // Leaves the battle: "endGameEvent" with the run's win flag on the bus, the flag stored.
    virtual void quit();
    // A lost run continued after payment, and a lost run ended when the offer is declined.
    virtual void saveMe();
    virtual void gameOver();
    // Whether the run's waves have started and the run has not ended.
    virtual bool areWavesStarted() const;

    // One mob of the run has gone; the last one makes the win pending (campaign only).
    void decreaseMobCounter();
    // The stars the gate's health gives now: 3 from 95 %, 0 up to 10 %, 1 below half, else 2.
    std::uint32_t getScore() const;
    static std::uint32_t starsFor(double hp, double maxHp);
    // The ruby reward of a won run: `old` is the stored stars when the level was passed before.
    static std::uint32_t winRubies(std::uint32_t modeRubies, std::uint32_t stars, bool passedBefore,
                                   std::uint32_t old);
    // The ruby reward of a survival run of `score`: at least 1.
    static std::uint32_t survivalRubies(std::uint64_t score);

    // Opens the pause window (which pauses the game); hideMenu asks it to close.
    virtual void showMenu();
    virtual void hideMenu();
    virtual bool isMenuShown() const;

    // The battle beneath a window: frozen while one holds the pause.
    void pause() override;
    void unpause() override;
    bool isPaused() const { return paused_; }

    std::uint32_t getLocId() const { return locId_; }
    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }
    // The result of the run: true once its last mob has gone, even while the win is pending.
    bool isWin() const { return win_; }
    // Whether the win step of this run has run (the rewards are paid).
    bool isWinShown() const { return winShown_; }
    // Whether the run has ended (won, or lost with its window shown).
    bool isEnded() const { return ended_; }
    // Whether the run has started (and not stopped).
    bool isStarted() const { return started_; }
    bool isWinPending() const { return winPending_; }
    bool isSaveMePending() const { return saveMePending_; }
    std::int64_t getAllMobCount() const { return allMobCount_; }
    // Whether the run's battlefield is set up.
    bool isReady() const { return run_.isReady(); }
    // When the location is 0, the level 4 or lower, the mode not survival and not in editor mode.
    bool hasTutorial() const;
    // By how much a dying mob multiplies its ruby and gold drop chances in this run.
    double getDropMod() const { return dropMod_; }
    // The camera's start for the level: −128 (centre), 0 (top) or −256 (bottom).
    static float cameraStart(const parser::LevelTemplate& level);

    // The drop modifier of level number n (location id × 5 + level id + 1) for the player's
    // own slot: with three stars 0.1 × √(n + 4), otherwise by how far the level lies behind
    // `last`, the last level of the leading passed run of the campaign. Always finite.
    static double dropModifier(std::uint32_t n, std::uint32_t stars, std::uint32_t last);
    // The modifier of a level by the profile in use: 1 but on slot 0 for a passed level.
    static double dropModifierFor(std::uint32_t locId, const parser::LevelTemplate& level);

    const std::shared_ptr<WinDialog>& getWinDialog() const { return winDialog_; }
    const std::shared_ptr<FailDialog>& getFailDialog() const { return failDialog_; }
    const std::shared_ptr<SaveMeDialog>& getSaveMeDialog() const { return saveMeDialog_; }
    const std::shared_ptr<SurvivalDialog>& getSurvivalDialog() const { return survivalDialog_; }
    const std::shared_ptr<WeaponHintDialog>& getWeaponHintDialog() const { return weaponHintDialog_; }
    const std::shared_ptr<settings::Settings>& getPauseMenu() const { return pauseMenu_; }
    // The camera layer's stand-in holding the battlefield (the HUD's camera takes it over).
    const std::shared_ptr<platform::Sprite>& getField() const { return field_; }
    BattleHud* getHud() const { return hud_.get(); }

    // The map editor's button column, made (in the HUD's place) only in editor mode.
    std::shared_ptr<EditorPanel> editorPanel;

protected:
    bool win_ = false;

private:
    void initBoosts();
    void dropHintWindows();
    void placeUI();
    // The end-of-run steps on the game clock.
    void waitWin();
    void waitSaveMe();
    void showWin();
    void prepareSaveMe();
    void endRun();
    void handleGameOver();
    void updateWaveCounter();
    void listenGameOver(bool on);
    void unsubscribe();
    void showWindow(const std::shared_ptr<platform::DisplayObject>& window);

    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    double dropMod_ = 1;
    std::int64_t allMobCount_ = 0;
    bool initialized_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool winShown_ = false;
    bool ended_ = false;
    bool left_ = false;  // quit: nothing of the run counts any more
    bool winPending_ = false;
    bool saveMePending_ = false;
    bool saveMeOpen_ = false;
    BattleRun run_;
    std::unique_ptr<BattleHud> hud_;
    std::shared_ptr<platform::Sprite> field_;
    std::weak_ptr<platform::EventDispatcher> focus_;  // where the deactivation is heard
    std::shared_ptr<WinDialog> winDialog_;
    std::shared_ptr<FailDialog> failDialog_;
    std::shared_ptr<SaveMeDialog> saveMeDialog_;
    std::shared_ptr<SurvivalDialog> survivalDialog_;
    std::shared_ptr<WeaponHintDialog> weaponHintDialog_;
    std::shared_ptr<settings::Settings> pauseMenu_;
};

}  // namespace td::game::ui
