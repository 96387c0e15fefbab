#pragma once

#include <cstdint>

#include "td/game/ui/info/RingButton.h"

namespace td::game::ui::info {

// Turns a tower at its last level into one of its branch towers, with the branch tower's
// build price under it; grey while the branch is locked or the money is short.
class BranchButton : public RingButton {
public:
    BranchButton();
    void updateTower(const std::shared_ptr<towers::Tower>& tower, std::uint32_t branchId);
    void setEnabled(bool enabled) override;
    bool looksEnabled() const { return looksEnabled_; }
    std::uint32_t getBranchId() const { return branchId_; }
    void showHint();

    // The icon of a branch tower: 4 "gun2", 5 "rocket", 6 "magic2", 7 "magic3".
    static std::string iconOf(std::uint32_t branchId);

protected:
    void handleClick(platform::Event& event) override;

private:
    std::uint32_t branchId_ = 0;
    bool looksEnabled_ = true;
};

}  // namespace td::game::ui::info
