#pragma once

#include <memory>
#include <string_view>

#include "td/game/BattleClip.h"

namespace platform {
class Texture;
}

namespace td::game::towers {

// Battle pictures from the loaded atlases: one by its exact name, or every picture whose name
// begins with a prefix, in name order. An atlas that is not loaded gives nothing, and says so.
class Pictures {
public:
    static std::shared_ptr<platform::Texture> one(std::string_view atlas, std::string_view name);
    static BattleClip::Frames list(std::string_view atlas, std::string_view prefix);
};

}  // namespace td::game::towers
