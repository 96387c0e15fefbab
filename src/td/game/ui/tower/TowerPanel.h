#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui::tower {

class TowerButton;

// The HUD's column of tower build buttons on the left, top to bottom: guns, magic towers,
// freeze, supply and the silver mine. A level keeps the buttons of the towers its mode lists.
class TowerPanel : public platform::Sprite {
public:
    static constexpr float GAP = 5;
    static constexpr std::uint32_t IDS[] = {0, 4, 5, 1, 6, 7, 2, 3, 96};

    TowerPanel();
    ~TowerPanel() override;

    void init(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level);
    void stop();
    // Ends the drags under way (the battle paused).
    void cancelDrags();
    void destroy();

    const std::vector<std::shared_ptr<TowerButton>>& getButtons() const { return buttons_; }
    // The buttons still in the column, in order.
    std::vector<std::shared_ptr<TowerButton>> shownButtons() const;

private:
    void layOut();

    std::vector<std::shared_ptr<TowerButton>> buttons_;
};

}  // namespace td::game::ui::tower
