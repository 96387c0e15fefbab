/*
 * Makes a button for each spell id once, then narrows the column to what a level's mode lists.
 * buttons_ keeps the buttons alive until destroy(), while the display tree holds just the ones on
 * show, so a button's parent tells which those are. init() takes buttons out and nothing here puts
 * one back: a spell dropped for one level stays dropped on this panel.
 */
#include "td/game/ui/spell/SpellPanel.h"

#include <algorithm>

#include "td/game/ui/spell/SpellButton.h"
#include "td/game/ui/spell/SpellCaster.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::game::ui::spell {

SpellPanel::SpellPanel(const Casters& casters) {
    for (std::uint32_t id : IDS) {
        auto button = std::make_shared<SpellButton>(id, casters ? casters(id) : nullptr);
        buttons_.push_back(button);
        addChild(button);
    }
    layOut();
}

SpellPanel::~SpellPanel() = default;

void SpellPanel::init(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level) {
    auto mode = level ? level->getMode() : nullptr;
    const auto* spells = mode && mode->getSpells() ? &*mode->getSpells() : nullptr;
    for (const auto& button : buttons_) {
        if (spells && std::find(spells->begin(), spells->end(), button->getId()) != spells->end())
            button->init(locId, level);
        else if (button->parent() == this)
            removeChild(button.get());
    }
    layOut();
}

// Walks the children, not buttons_, so a removed button leaves no gap. It has to run again after
// init() removes something, or the column keeps its holes.
void SpellPanel::layOut() {
    float y = 0;
    for (const auto& child : children()) {
        child->setPosition(0, y);
        y += SpellButton::AREA_HEIGHT + GAP;
    }
}

std::vector<std::shared_ptr<SpellButton>> SpellPanel::shownButtons() const {
    std::vector<std::shared_ptr<SpellButton>> out;
    for (const auto& b : buttons_)
        if (b->parent() == this) out.push_back(b);
    return out;
}

void SpellPanel::stop() {
    for (const auto& button : buttons_) button->stop();
}

void SpellPanel::cancelDrags() {
    for (const auto& button : buttons_) button->cancelDrag();
}

void SpellPanel::destroy() {
    for (const auto& button : buttons_) button->destroy();
    removeChildren();
    buttons_.clear();
}

}  // namespace td::game::ui::spell
