#pragma once

#include "td/game/ui/GameWindow.h"

namespace td::menu2::settings {

// Asks before erasing the player's progress; erasing keeps the rubies, those spent on
// upgrades included, and resets the achievements on the game service.
class EraseDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    EraseDialog();
    // "ERASE_YES".
    void erase();

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void setTexts();
};

}  // namespace td::menu2::settings
