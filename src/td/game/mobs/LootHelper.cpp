#include "td/game/mobs/LootHelper.h"

#include "td/game/Priority.h"

namespace td::game::mobs {

LootHelper::LootHelper(std::function<void()> func, std::int32_t xOffset, std::int32_t yOffset)
    : func_(std::move(func)) {
    hitPoint_ = platform::Point(static_cast<float>(xOffset), static_cast<float>(yOffset));
    hitAreaSideX_ = hitAreaSideY_ = SIDE;
    zpriority_ = Priority::LOOT_PRIORITY;
}

void LootHelper::handleClick(platform::TouchEvent* event) {
    // The selecting step stops the touch here (its end marks the box selected); the pickup is
    // collected on every touch, a touch-down included.
    SelectingObject::handleClick(event);
    if (auto func = func_) func();
}

void LootHelper::destroy() {
    func_ = nullptr;
    SelectingObject::destroy();
}

}  // namespace td::game::mobs
