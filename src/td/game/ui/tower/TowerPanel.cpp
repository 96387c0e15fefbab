/*
 * Creates the build buttons in the order of IDS; init() then readies those whose tower the mode
 * has and takes the others out of the display tree. Removed buttons stay in buttons_ until
 * destroy(), and nothing here adds them back for a later level. With no level or no mode the
 * column ends up empty.
 */
#include "td/game/ui/tower/TowerPanel.h"

#include "td/game/ui/HudSkin.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::game::ui::tower {

TowerPanel::TowerPanel() {
    for (std::uint32_t id : IDS) {
        auto button = std::make_shared<TowerButton>(id);
        buttons_.push_back(button);
        addChild(button);
    }
    layOut();
}

TowerPanel::~TowerPanel() = default;

void TowerPanel::init(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level) {
    auto mode = level ? level->getMode() : nullptr;
    for (const auto& button : buttons_) {
        if (mode && mode->hasTower(button->getId()))
            button->init(locId, level);
        else if (button->parent() == this)
            removeChild(button.get());
    }
    layOut();
}

// Each child sits 61 + 5 = 66 below the one before, so the tops are at 0, 66, 132 and so on.
// Buttons that init() removed take no slot.
void TowerPanel::layOut() {
    float y = 0;
    for (const auto& child : children()) {
        child->setPosition(0, y);
        y += TowerButton::AREA_HEIGHT + GAP;
    }
}

std::vector<std::shared_ptr<TowerButton>> TowerPanel::shownButtons() const {
    std::vector<std::shared_ptr<TowerButton>> out;
    for (const auto& b : buttons_)
        if (b->parent() == this) out.push_back(b);
    return out;
}

void TowerPanel::stop() {
    for (const auto& button : buttons_) button->stop();
}

void TowerPanel::cancelDrags() {
    for (const auto& button : buttons_) button->cancelDrag();
}

void TowerPanel::destroy() {
    for (const auto& button : buttons_) button->destroy();
    removeChildren();
    buttons_.clear();
}

}  // namespace td::game::ui::tower
