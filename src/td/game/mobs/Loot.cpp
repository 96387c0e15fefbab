/*
 * Plays a pickup's life: start() resets it and its touch box, animate() steps through the drop and
 * then a repeating glint, and a touch on the box calls the kind's collect(). Both counters advance
 * once per animate() call, and state_ tells the drop from the lying phase.
 */
#include "td/game/mobs/Loot.h"

#include "platform/display/Image.h"
#include "td/game/Priority.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/LootHelper.h"
#include "td/game/towers/Pictures.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"

namespace td::game::mobs {

Loot::Loot(const Kind& kind) : kind_(kind) {}

void Loot::setUp() {
    SelectingObject::setUp();
    setTouchable(false);
    animated_ = true;
    fps_ = LOOT_FPS;
    Frames& frames = kind_.frames;
    // The first pickup of a kind loads the frames; later ones find them filled.
    if (frames.drop.empty() && frames.idle.empty()) {
        frames.drop = towers::Pictures::list("pack1", kind_.dropName);
        frames.idle = towers::Pictures::list("pack1", kind_.idleName);
        utils::Singletons::enrol(kind_.clearFrames);
    }
    // The picture's top-left corner is the pickup's point.
    image_ = platform::Image::create(frames.drop.empty() ? nullptr : frames.drop.front());
    image_->setTouchable(false);
    addChild(image_);
    // The pickup owns the box, so a strong pointer back would keep both alive forever. The busy
    // check ignores touches after release.
    std::weak_ptr<Loot> weak = self<Loot>();
    helper_ = PoolableObject::create<LootHelper>(
        [weak] {
            if (auto loot = weak.lock(); loot && loot->isBusy()) loot->collect();
        },
        kind_.boxX, kind_.boxY);
}

void Loot::show(const BattleClip::Frames& frames, std::size_t index) {
    if (index >= frames.size() || !image_ || image_->texture() == frames[index]) return;
    image_->setTexture(frames[index]);
    image_->readjustSize();
}

void Loot::start(std::uint32_t value) {
    init();
    setTouchable(false);
    value_ = value;
    show(kind_.frames.drop, 0);
    zpriority_ = Priority::LOOT_PRIORITY;
    state_ = false;
    counter_ = 0;
    idleCounter_ = 0;
    sound::SoundManager::getInstance().playSound(std::string(kind_.dropSound));
    startAnimation();
    helper_->init();
    helper_->startAnimation();
}

void Loot::animate() {
    const Frames& frames = kind_.frames;
    if (!state_) {
        if (counter_ == kind_.groundStep) zpriority_ = Priority::NO_PRIORITY;
        if (counter_ >= frames.drop.size()) {
            // The step that ends the drop shows no new frame.
            counter_ = 0;
            // Starting past the glint gives a rest first: with 8 idle frames the count starts at
            // 9, so 17 steps pass before it reaches 26 and the glint begins.
            idleCounter_ = static_cast<std::uint32_t>(frames.idle.size()) + 1;
            state_ = true;
            zpriority_ = Priority::NO_PRIORITY;
            return;
        }
        show(frames.drop, counter_);
        ++counter_;
        return;
    }
    const auto idle = static_cast<std::uint32_t>(frames.idle.size());
    if (idleCounter_ >= CYCLE) idleCounter_ = counter_ = 0;
    // The range includes one extra step, which wraps counter_ to 0 and leaves the first idle frame
    // showing for the rest.
    if (idleCounter_ <= idle && idle > 0) {
        if (counter_ >= idle) counter_ = 0;
        show(frames.idle, counter_);
        ++counter_;
    }
    ++idleCounter_;
}

void Loot::handleClick(platform::TouchEvent*) {
    // The pickup takes no touches of its own: only its box collects.
}

void Loot::release() {
    auto layer = maps::MobLayer::getInstance();
    layer->removeObject(*this);
    // The box is listed on the layer separately, so it is removed and released along with the
    // pickup.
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
    image_.reset();
    // This empties the frames shared by the whole kind; the next setUp() loads them again.
    kind_.clearFrames();
}

}  // namespace td::game::mobs
