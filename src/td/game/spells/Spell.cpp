/*
 * Keeps one battle's count of free uses and falls back on gold once it is spent, with initSpell()
 * setting the count before canUse() and takeOne() rely on it.
 */
#include "td/game/spells/Spell.h"

#include "Analytics.h"
#include "td/game/ResourceManager.h"
#include "td/parser/LevelTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::game::spells {

void Spell::initSpell(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
                      std::uint32_t freeCount) {
    locId_ = locId;
    level_ = std::move(level);
    freeCount_ = freeCount;
}

bool Spell::canUse() const {
    return freeCount_ > 0 || ResourceManager::getInstance().isEnoughtGold(getCost());
}

void Spell::takeOne() {
    Analytics::getInstance().trackSpellEvent(locId_, level_ ? level_->getId() : 0, id_);
    // With 1 free use left, this call brings the count to 0 and the next one pays getCost(). The
    // gold is not checked here, only in canUse().
    if (freeCount_ > 0) {
        --freeCount_;
    } else {
        ResourceManager::getInstance().decrease(getCost(), false);
    }
    profile::ProfileHandler::getInstance().setObject(id_);
}

void Spell::destroy() {
    ShootingObject::destroy();
    level_.reset();
    freeCount_ = 0;
}

}  // namespace td::game::spells
