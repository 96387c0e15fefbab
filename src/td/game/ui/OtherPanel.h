#pragma once

#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace td::common::ui {
class Button;
class ToggleButton;
}  // namespace td::common::ui

namespace td::game::wave {
class WaveManager;
}

namespace td::game::ui {

namespace settings {
class Settings;
}

// The battle's control column: play (calls the first wave), double speed and pause (the pause
// menu); with the config's debug switch a fourth button shows the battlefield's cells.
class OtherPanel : public platform::Sprite {
public:
    static constexpr float GAP = 10;

    // The game's speed switch and the debug overlay; the screen root's by default.
    struct Controls {
        std::function<bool()> isSpeededUp;
        std::function<void()> speedUp;
        std::function<void()> slowDown;
        std::function<void()> showDebugInfo;
    };
    static Controls mainControls();

    OtherPanel(wave::WaveManager& waves, Controls controls, bool debug);
    OtherPanel();
    ~OtherPanel() override;

    // Play shown, double speed off.
    void init();
    // Opens the pause menu over the panel's parent (nothing without a parent).
    void showMenu();
    // Closes the pause menu, but only while it is the window on top and fully shown: another
    // window holding the pause, or the menu still fading in, keeps it.
    void hideMenu();
    bool isMenuShown() const;
    void destroy();

    void startGame();
    void changeSpeed();

    const std::shared_ptr<common::ui::Button>& getPlayButton() const { return playButton_; }
    const std::shared_ptr<common::ui::Button>& getPauseButton() const { return pauseButton_; }
    const std::shared_ptr<common::ui::ToggleButton>& getSpeedUpButton() const { return speedUpButton_; }
    const std::shared_ptr<common::ui::Button>& getDebugButton() const { return debugButton_; }
    const std::shared_ptr<settings::Settings>& getSettings() const { return settings_; }

private:
    void handleNewWave();
    void layOut();

    wave::WaveManager& waves_;
    Controls controls_;
    std::shared_ptr<common::ui::Button> playButton_;
    std::shared_ptr<common::ui::Button> pauseButton_;
    std::shared_ptr<common::ui::ToggleButton> speedUpButton_;
    std::shared_ptr<common::ui::Button> debugButton_;
    std::shared_ptr<settings::Settings> settings_;
    bool listening_ = false;
};

}  // namespace td::game::ui
