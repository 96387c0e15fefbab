#pragma once

#include <cstdint>
#include <memory>

#include "td/common/ui/ToggleButton.h"

namespace td::menu2::wiki {

// The toggle that picks a tower level (0 to 2) in the encyclopedia and the info window, or,
// for the supply tower, one of its three modes (0 damage, 1 range, 2 rate). Its owner puts
// the three of a panel into one toggle group and follows the group's changes.
class LevelButton : public common::ui::ToggleButton {
public:
    explicit LevelButton(std::uint32_t level);
    ~LevelButton() override;

    // The selected state, set without a tap.
    void setChecked(bool checked);
    std::uint32_t getId() const { return level_; }
    // The supply tower (3) takes the mode skins, any other kind the level skins; nothing
    // changes when the kind of skins stays the same.
    void setTower(std::uint32_t towerId);
    bool showsSupply() const { return supply_; }

private:
    void setSkins();

    std::uint32_t level_;
    bool supply_ = false;
};

}  // namespace td::menu2::wiki
