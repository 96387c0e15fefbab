/*
 * Builds the coin from its frames, sound and box offsets, and on collection pays value_ into the
 * resources, reports it to the achievements and releases the coin.
 */
#include "td/game/mobs/Gold.h"

#include <string>

#include "td/Sounds.h"
#include "td/game/ResourceManager.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/sound/SoundManager.h"

namespace td::game::mobs {

Gold::Gold()
    : Loot(Kind{frames_, &Gold::clearFrames, "gold/drop", "gold/idle", Sounds::GOLD_DROP, 35, 47,
                GROUND_STEP}) {}

void Gold::collect() {
    sound::SoundManager::getInstance().playSound(std::string(Sounds::GOLD_COLLECT));
    ResourceManager::getInstance().increase(value_, false);
    menu2::achievs::AchievManager::getInstance().handleGold(value_);
    // Released last, after value_ has been used.
    release();
}

}  // namespace td::game::mobs
