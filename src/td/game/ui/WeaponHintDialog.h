#pragma once

#include "td/game/ui/GameWindow.h"

namespace td::game::ui {

// The window that brings in the three spells at the start of the levels whose mode asks for
// it: their pictures and one button that lets the battle go on.
class WeaponHintDialog : public GameWindow {
public:
    static constexpr float WIDTH = 480;

    WeaponHintDialog();
    ~WeaponHintDialog() override;

protected:
    void onLangChanged() override;

private:
    void setTexts();
};

}  // namespace td::game::ui
