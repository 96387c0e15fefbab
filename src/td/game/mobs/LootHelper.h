#pragma once

#include <cstdint>
#include <functional>

#include "td/game/towers/SelectingObject.h"

namespace td::game::mobs {

// The invisible touch box laid over a pickup, 80 by 80 from its offset: any touch that reaches
// it, a touch-down included, collects the pickup, whatever frame the pickup shows.
class LootHelper : public towers::SelectingObject {
public:
    static constexpr std::uint32_t SIDE = 80;

    LootHelper(std::function<void()> func, std::int32_t xOffset, std::int32_t yOffset);
    void handleClick(platform::TouchEvent* event = nullptr) override;
    void destroy() override;

private:
    std::function<void()> func_;
};

}  // namespace td::game::mobs
