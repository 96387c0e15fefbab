#pragma once

#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace td::game::ui {

// The window that closes a lost campaign run: the energy meter as four bottles, kept up to
// date once a second while the battle is paused, and the way to try again (through the level
// dialog, with an energy unit left) or to leave.
class FailDialog : public GameWindow {
public:
    static constexpr float WIDTH = 450;
    static constexpr std::uint32_t BOTTLES = 4;

    FailDialog();
    ~FailDialog() override;

    // One full bottle per energy unit left, then broken ones.
    void refresh();
    void hide() override;
    void destroy() override;

    std::uint32_t getFullBottles() const { return full_; }
    void pressRestart();
    void pressQuit();

protected:
    void onLangChanged() override;
    void show() override;

private:
    void setTexts();
    void stopTicking();

    std::vector<std::shared_ptr<platform::Image>> bottles_, broken_;
    std::shared_ptr<platform::LayoutGroup> bottleRow_;
    std::uint32_t full_ = 0;
};

}  // namespace td::game::ui
