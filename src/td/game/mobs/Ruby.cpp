#include "td/game/mobs/Ruby.h"

#include <string>

#include "td/RubyManager.h"
#include "td/Sounds.h"
#include "td/sound/SoundManager.h"

namespace td::game::mobs {

// A ruby lies among the ground objects only once its drop has ended.
Ruby::Ruby()
    : Loot(Kind{frames_, &Ruby::clearFrames, "ruby/drop", "ruby/idle", Sounds::RUBY_DROP, -16, 0, NEVER}) {}

void Ruby::collect() {
    sound::SoundManager::getInstance().playSound(std::string(Sounds::RUBY_COLLECT));
    RubyManager::getInstance().increase(static_cast<std::int32_t>(value_), "collect_ruby", "game");
    release();
}

}  // namespace td::game::mobs
