#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui {

class FailDialog;
class SaveMeDialog;
class SurvivalDialog;
class WeaponHintDialog;
class WinDialog;
namespace settings {
class Settings;
}

// The battle root: one level from its set-up to its end. It is the parent of every window of
// the battle, so that they pause it. The battle itself (battlefield, waves, HUD, the end of a
// run) is filled in by the battle's own classes; what the windows call on it is here.
class Single : public platform::Sprite, public IPausable {
public:
    static constexpr std::uint32_t WIN_DELAY = 1;
    static constexpr std::uint32_t MAX_SCORE = 3;
    static constexpr std::uint32_t MIN_RUBIES = 4;

    Single();
    ~Single() override;

    // Builds the fixed parts once: the end windows.
    virtual void createFields();
    // Sets up one run of the level: its drop modifier and, when its mode asks, the weapon hint.
    virtual void initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    virtual void start();
    virtual void stop(bool restart = false);
    virtual void destroy();
    // Plays the same level again at once.
    virtual void restart();
    // Leaves the battle: "endGameEvent" with the run's win flag on the bus, the flag stored.
    virtual void quit();
    // A lost run continued after payment, and a lost run ended when the offer is declined.
    virtual void saveMe();
    virtual void gameOver();
    // Whether the run's waves have started (the play button was pressed in this run).
    virtual bool areWavesStarted() const { return false; }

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
    bool isWin() const { return win_; }
    // By how much a dying mob multiplies its ruby and gold drop chances in this run.
    double getDropMod() const { return dropMod_; }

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

protected:
    bool win_ = false;

private:
    void dropHintWindows();

    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    double dropMod_ = 1;
    bool initialized_ = false;
    bool paused_ = false;
    std::shared_ptr<WinDialog> winDialog_;
    std::shared_ptr<FailDialog> failDialog_;
    std::shared_ptr<SaveMeDialog> saveMeDialog_;
    std::shared_ptr<SurvivalDialog> survivalDialog_;
    std::shared_ptr<WeaponHintDialog> weaponHintDialog_;
    std::shared_ptr<settings::Settings> pauseMenu_;
};

}  // namespace td::game::ui
