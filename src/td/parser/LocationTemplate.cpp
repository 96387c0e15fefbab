/*
 * Finds a level by linear search and changes the mode on the shared level object itself, so every
 * holder sees it.
 */
#include "td/parser/LocationTemplate.h"

namespace td::parser {

std::shared_ptr<LevelTemplate> LocationTemplate::getLevel(uint32_t id, uint32_t mode) const {
    for (const auto& level : levels_) {
        if (level->getId() == id) {
            level->selectMode(mode);
            return level;
        }
    }
    return nullptr;
}

}  // namespace td::parser
