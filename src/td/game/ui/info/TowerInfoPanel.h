#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace td::game::towers {
class Tower;
}

namespace td::game::ui::info {

class BranchButton;
class InfoButton;
class SellButton;
class SwitchButton;
class UpdateButton;

// The ring of buttons around a tapped tower: upgrade or the two branch choices, the supply
// tower's other two modes, two-tap selling and the info window. It asks the tower what can be
// done and has the tower do it. It keeps its tower only while that tower is the one it was set
// up for: a tower sold, branched away, given back to the pool or taken again is forgotten, and
// so is the tower when the ring hides.
class TowerInfoPanel : public platform::Sprite {
public:
    // Where the ring's buttons are, relative to the tower's centre.
    static constexpr float ABOVE = 115, BELOW = 55, SIDE = 55, GAP = 5, MAP_BOTTOM = 1280, BOTTOM_MARGIN = 15;

    // What the ring reaches of the battle: the hint banner and the battle root, on which the
    // info window opens (and which it pauses).
    struct Links {
        std::function<void(const std::string& key)> showHint;
        std::weak_ptr<platform::Sprite> battleRoot;
    };
    static Links& links();

    static std::shared_ptr<TowerInfoPanel> getInstance();
    static std::shared_ptr<TowerInfoPanel> peekInstance() { return instance_; }
    static void resetInstance();

    TowerInfoPanel();
    ~TowerInfoPanel() override;

    // Remembers the tower and lays the buttons out for it while it is selected.
    void init(const std::shared_ptr<towers::Tower>& tower);
    // The edge corrections of a ring that opens at a tower near the battlefield's edges.
    void adjust();
    // Drops the tower (the ring has been hidden).
    void forget();
    void destroy();

    // The tower, while it is still the one the ring was set up for.
    std::shared_ptr<towers::Tower> getTower() const;
    const std::array<std::shared_ptr<BranchButton>, 2>& getBranchButtons() const { return branchButtons_; }
    const std::shared_ptr<UpdateButton>& getUpgradeButton() const { return upgradeButton_; }
    const std::array<std::shared_ptr<SwitchButton>, 2>& getSwitchButtons() const { return switchButtons_; }
    const std::shared_ptr<SellButton>& getSellButton() const { return sellButton_; }
    const std::shared_ptr<InfoButton>& getInfoButton() const { return infoButton_; }

    // The banner with a key's text, through the links.
    static void showBanner(const std::string& key);
    // The info window about the tower at its level, on the battle root.
    static void openInfo(const std::shared_ptr<towers::Tower>& tower);

private:
    void layout(towers::Tower& tower);
    void onMoney();

    static std::shared_ptr<TowerInfoPanel> instance_;

    std::weak_ptr<towers::Tower> tower_;
    std::uint64_t use_ = 0;
    std::array<std::shared_ptr<BranchButton>, 2> branchButtons_;
    std::shared_ptr<UpdateButton> upgradeButton_;
    std::array<std::shared_ptr<SwitchButton>, 2> switchButtons_;
    std::shared_ptr<SellButton> sellButton_;
    std::shared_ptr<InfoButton> infoButton_;
    std::weak_ptr<platform::EventDispatcher> bus_;
};

}  // namespace td::game::ui::info
