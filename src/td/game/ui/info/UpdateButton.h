#pragma once

#include "td/game/ui/info/RingButton.h"

namespace td::game::ui::info {

// Upgrades the tower to its next level, with that level's price under it; grey while the
// money is short, when a tap says so instead.
class UpdateButton : public RingButton {
public:
    UpdateButton();
    void updateTower(const std::shared_ptr<towers::Tower>& tower);
    // The look only: a grey button still takes taps.
    void setEnabled(bool enabled) override;
    bool looksEnabled() const { return looksEnabled_; }
    void showHint();

protected:
    void handleClick(platform::Event& event) override;

private:
    bool looksEnabled_ = true;
};

}  // namespace td::game::ui::info
