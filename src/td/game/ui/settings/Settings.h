#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/GameWindow.h"

namespace td::menu2::settings {
class MusicButton;
class SoundButton;
}  // namespace td::menu2::settings

namespace td::game::ui {
class Single;
}

namespace td::game::ui::settings {

// The battle's pause menu: the sound and music switches, resume, restart and quit. It decides
// what a restart or a quit costs in energy: nothing before the waves have started; after that a
// quit takes one unit and a restart needs two (it takes one), else the energy window opens.
class Settings : public GameWindow {
public:
    static constexpr float WIDTH = 384;
    static constexpr std::uint32_t RESUME_INDEX = 0, RESTART_INDEX = 1, QUIT_INDEX = 2;

    Settings();
    ~Settings() override;

    // Before every showing: the switches show the stored sound and music state.
    void init();
    // Closes; the battle resumes when the fade has ended.
    void resume();
    void pressRestart();
    void pressQuit();
    void destroy() override;
    // The battle the buttons act on, for a window that is not added to its battle root (the
    // map editor's, over the screen root); without one the parent is the battle root.
    void setBattle(const std::shared_ptr<Single>& battle) { battle_ = battle; }

    const std::shared_ptr<menu2::settings::SoundButton>& getSoundButton() const { return sound_; }
    const std::shared_ptr<menu2::settings::MusicButton>& getMusicButton() const { return music_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { resume(); }

private:
    void setTexts();
    std::shared_ptr<Single> battle();

    std::shared_ptr<menu2::settings::SoundButton> sound_;
    std::shared_ptr<menu2::settings::MusicButton> music_;
    std::weak_ptr<Single> battle_;
};

}  // namespace td::game::ui::settings
