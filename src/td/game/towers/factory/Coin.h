#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "td/game/BattleClip.h"

namespace td::game::towers::factory {

// The coin over a silver mine that has gathered enough to collect: an idle loop while it waits
// and a hiding clip when it is collected, which empties the coin at its end.
class Coin : public platform::Sprite {
public:
    static constexpr std::uint32_t FPS = 10;
    // The side of the coin's box, from its top-left corner.
    static constexpr float SIZE = 48;

    Coin();

    void show();
    void hide();
    // The coin waits to be collected.
    bool isHere() const;
    void destroy();

private:
    std::shared_ptr<BattleClip> idle_;
    std::shared_ptr<BattleClip> hiding_;
};

}  // namespace td::game::towers::factory
