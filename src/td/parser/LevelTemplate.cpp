/*
 * Resolves a mode id to a position in the mode list; the reset to 0 comes first, so an unmatched
 * id never keeps the previous choice.
 */
#include "td/parser/LevelTemplate.h"

namespace td::parser {

void LevelTemplate::selectMode(uint32_t modeId) {
    selectedMode_ = 0;
    for (size_t i = 0; i < modes_.size(); ++i) {
        if (modes_[i]->getId() == modeId) {
            selectedMode_ = static_cast<uint32_t>(i);
            return;
        }
    }
}

std::shared_ptr<ModeTemplate> LevelTemplate::getMode() const {
    return selectedMode_ < modes_.size() ? modes_[selectedMode_] : nullptr;
}

}  // namespace td::parser
