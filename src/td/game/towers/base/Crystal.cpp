/*
 * Runs the base's crystal gun as a small state machine: a shot opens it, it loops its fire frames
 * while shots keep coming, then it closes. createShot starts the opening and renews the fire
 * countdown, and animate moves through the frames and changes state at the end of each sequence.
 * The two share the state, the frame counter and the countdown.
 */
#include "td/game/towers/base/Crystal.h"

#include "platform/display/Image.h"
#include "td/SoundIds.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"
#include "td/sound/SoundManager.h"

namespace td::game::towers::base {
namespace {

// Both ends are included, so 0 to 4 gives five frames; a short list gives a shorter or empty part.
BattleClip::Frames slice(const BattleClip::Frames& all, std::size_t from, std::size_t to) {
    BattleClip::Frames part;
    for (std::size_t i = from; i <= to && i < all.size(); ++i) part.push_back(all[i]);
    return part;
}

}  // namespace

Crystal::Crystal(bool leftGate, bool right)
    : Tower(TowerUtils::ICE_GUN_ID), leftGate_(leftGate), right_(right) {}

void Crystal::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 10;
    const char* prefix =
        leftGate_ ? (right_ ? "base/gun2/" : "base/gun/") : (right_ ? "base/gun3/" : "base/gun4/");
    auto all = Pictures::list("pack1", prefix);
    bool longFire = leftGate_ && !right_;
    openingAnimation_ = slice(all, 0, 4);
    // The crystal with the long fire has five frames, 5 to 9, and the others four, 5 to 8. Frame 9
    // also starts every closing sequence.
    fireAnimation_ = slice(all, 5, longFire ? 9 : 8);
    closingAnimation_ = slice(all, 9, 14);
    image_ = platform::Image::create(all.empty() ? nullptr : all.front());
    image_->setTouchable(false);
    if (leftGate_) {
        image_->setPosition(right_ ? -18.0f : -13.0f, -30.0f);
        auraBarOffset_ = maps::Coordinate(-23, -113);
    } else {
        image_->setPosition(right_ ? -34.0f : -41.0f, -34.0f);
        auraBarOffset_ = maps::Coordinate(18, -112);
    }
    objects_ = {image_};
}

void Crystal::init() {
    Tower::init();
    // Set after Tower::init, so this value stands whatever the base call sets.
    zpriority_ = Priority::NO_PRIORITY;
}

void Crystal::prepareObjects(std::uint32_t, std::uint32_t) {
    objects_ = {image_};
}

const BattleClip::Frames& Crystal::sequence() const {
    static const BattleClip::Frames none;
    switch (animState_) {
        case FIRE:
            return fireAnimation_;
        case OPENING:
            return openingAnimation_;
        case CLOSING:
            return closingAnimation_;
        default:
            return none;
    }
}

void Crystal::animate() {
    if (counter_ == sequence().size()) {
        if (animState_ == FIRE) {
            // Shots during the loop keep the countdown above zero and so can start another round.
            if (fireCounter_ <= 0) {
                sound::SoundManager::getInstance().playSound(SoundIds::towerClose);
                animState_ = CLOSING;
            }
        } else if (animState_ == OPENING) {
            animState_ = FIRE;
        } else if (animState_ == CLOSING) {
            animState_ = CLOSE;
        }
        counter_ = 0;
    }
    // Read again after a state change, so the new sequence's first frame shows in this same step.
    const auto& frames = sequence();
    if (animState_ != CLOSE && counter_ < frames.size()) image_->setTexture(frames[counter_]);
    if (animState_ == FIRE) --fireCounter_;
    ++counter_;
}

std::shared_ptr<Shot> Crystal::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    if (animState_ == CLOSE) {
        sound::SoundManager::getInstance().playSound(SoundIds::towerOpen);
        animState_ = OPENING;
        // While closed, the counter keeps rising past the empty sequence, so opening has to start
        // it from zero.
        counter_ = 0;
    }
    // With four fire frames this is 3: one round takes it to -1, and the crystal closes. A shot
    // after the second frame resets it to 3, leaving 1 at the round's end, so the frames loop once
    // more.
    fireCounter_ = static_cast<std::int32_t>(fireAnimation_.size()) - 1;
    return Pool::getInstance().getShot(static_cast<int>(TowerUtils::ICE_GUN_ID), getX(), getY(), damage,
                                       target, 1);
}

void Crystal::destroy() {
    Tower::destroy();
    openingAnimation_.clear();
    fireAnimation_.clear();
    closingAnimation_.clear();
    image_.reset();
}

}  // namespace td::game::towers::base
