#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui::spell {

class SpellButton;
class SpellCaster;

// The HUD's column of spell buttons on the right: rock, mine field, death ray. A level keeps
// the buttons of the spells its mode lists; a mode without a spell list keeps none.
class SpellPanel : public platform::Sprite {
public:
    static constexpr float GAP = 5;
    static constexpr std::uint32_t IDS[] = {32, 31, 30};
    // The spell behind a button, by spell id (none: the button can never be used).
    using Casters = std::function<std::shared_ptr<SpellCaster>(std::uint32_t id)>;

    explicit SpellPanel(const Casters& casters);
    ~SpellPanel() override;

    void init(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level);
    void stop();
    void cancelDrags();
    void destroy();

    const std::vector<std::shared_ptr<SpellButton>>& getButtons() const { return buttons_; }
    std::vector<std::shared_ptr<SpellButton>> shownButtons() const;

private:
    void layOut();

    std::vector<std::shared_ptr<SpellButton>> buttons_;
};

}  // namespace td::game::ui::spell
