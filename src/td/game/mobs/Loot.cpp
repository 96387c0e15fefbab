#include "td/game/mobs/Loot.h"

#include "platform/display/TouchEvent.h"
#include "td/RubyManager.h"
#include "td/Sounds.h"
#include "td/game/Priority.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/MobLayer.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/sound/SoundManager.h"

namespace td::game::mobs {

LootHelper::LootHelper(std::function<void()> func, std::int32_t xOffset, std::int32_t yOffset)
    : func_(std::move(func)) {
    hitPoint_ = platform::Point(static_cast<float>(xOffset), static_cast<float>(yOffset));
    hitAreaSideX_ = hitAreaSideY_ = 80;
    zpriority_ = Priority::LOOT_PRIORITY;
}

void LootHelper::handleClick(platform::TouchEvent* event) {
    // Any touch collects, a touch-down included; the touch stops here.
    if (event) event->stopPropagation();
    selected_ = true;
    if (func_) func_();
}

void LootHelper::destroy() {
    func_ = nullptr;
    SelectingObject::destroy();
}

Loot::Loot(bool gold, std::int32_t boxX, std::int32_t boxY) : gold_(gold), boxX_(boxX), boxY_(boxY) {}

void Loot::setUp() {
    SelectingObject::setUp();
    setTouchable(false);
    animated_ = true;
    fps_ = LOOT_FPS;
    std::weak_ptr<Loot> weak = self<Loot>();
    helper_ = PoolableObject::create<LootHelper>(
        [weak] {
            if (auto loot = weak.lock(); loot && loot->isBusy()) loot->collect();
        },
        boxX_, boxY_);
}

void Loot::start(std::uint32_t value) {
    init();
    setTouchable(false);
    value_ = value;
    zpriority_ = Priority::LOOT_PRIORITY;
    state_ = false;
    counter_ = 0;
    idleCounter_ = 0;
    sound::SoundManager::getInstance().playSound(std::string(gold_ ? Sounds::GOLD_DROP : Sounds::RUBY_DROP));
    startAnimation();
    helper_->init();
    helper_->startAnimation();
}

void Loot::animate() {
    if (!state_) {
        if (gold_ && counter_ == 6) zpriority_ = Priority::NO_PRIORITY;
        if (counter_ >= dropFrames) {
            counter_ = 0;
            idleCounter_ = idleFrames + 1;
            state_ = true;
            zpriority_ = Priority::NO_PRIORITY;
            return;
        }
        ++counter_;
        return;
    }
    if (idleCounter_ >= CYCLE) idleCounter_ = counter_ = 0;
    if (idleCounter_ <= idleFrames && idleFrames > 0) {
        if (counter_ >= idleFrames) counter_ = 0;
        ++counter_;
    }
    ++idleCounter_;
}

void Loot::handleClick(platform::TouchEvent* event) {
    // The pickup takes no touches of its own: only its box collects.
    if (event) return;
}

void Loot::release() {
    auto layer = maps::MobLayer::getInstance();
    layer->removeObject(*this);
    if (helper_) {
        layer->removeObject(*helper_);
        if (helper_->isBusy()) helper_->release();
    }
    SelectingObject::release();
    setTouchable(false);
}

void Loot::destroy() {
    if (helper_) helper_->destroy();
    helper_.reset();
    SelectingObject::destroy();
}

void Gold::collect() {
    sound::SoundManager::getInstance().playSound(std::string(Sounds::GOLD_COLLECT));
    ResourceManager::getInstance().increase(value_, false);
    menu2::achievs::AchievManager::getInstance().handleGold(value_);
    release();
}

void Ruby::collect() {
    sound::SoundManager::getInstance().playSound(std::string(Sounds::RUBY_COLLECT));
    RubyManager::getInstance().increase(static_cast<std::int32_t>(value_), "collect_ruby", "game");
    release();
}

}  // namespace td::game::mobs
