#pragma once

#include <cstdint>

#include "td/game/ui/GameWindow.h"

namespace td::game::ui {

// The offer after the gate has fallen: continue the run for a price in rubies, or end it as
// lost. The answer is carried out when the window has faded out: `pausable` true for a paid
// offer, false for a declined one.
class SaveMeDialog : public GameWindow {
public:
    static constexpr float WIDTH = 450;

    SaveMeDialog();
    ~SaveMeDialog() override;

    // Before every showing: the price of this offer.
    void init(std::uint32_t cost);
    std::uint32_t getCost() const { return cost_; }

    void pressRestore();
    void pressQuit();

protected:
    void onLangChanged() override;
    void show() override;
    void finalize() override;

private:
    void setTexts();

    std::uint32_t cost_ = 0;
    bool answered_ = false;  // the player has answered this showing
};

}  // namespace td::game::ui
