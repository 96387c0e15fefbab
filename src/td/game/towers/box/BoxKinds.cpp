/*
 * Defines the kinds of map object by what differs between them: constructors set offsets, bar size
 * and speeds, initAnimations loads the pictures, and BaseBox does the rest. ClipBox wraps the
 * base's life cycle to keep a second clip running while the object stands. The animal replaces the
 * plain idle loop with a small state machine that moves on only when a picture sequence ends.
 */
#include "td/game/towers/box/BoxKinds.h"

#include <cmath>

#include "platform/device/Random.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/box/BoxClip.h"

namespace td::game::towers::box {
namespace {

constexpr const char* PACK = "pack1";
constexpr const char* SELL = "building/sell/";

}  // namespace

void ClipBox::init() {
    BaseBox::init();
    if (!clip_) return;
    // Added anew after the base's init, so the clip lies above what is already there; an aim mark
    // added by a later tap lies above the clip.
    if (clip_->parent() == this) removeChild(clip_.get());
    addChild(clip_);
    clip_->play();
}

void ClipBox::doBeforeCrash() {
    if (clip_) {
        // The clip goes before the base shows the first crash picture, or it would hang over the
        // explosion.
        clip_->stop();
        clip_->removeFromParent();
    }
    BaseBox::doBeforeCrash();
}

void ClipBox::release() {
    if (clip_) {
        // Needed here too, since an object can be released without having been broken; after a
        // crash both calls find nothing left to do.
        clip_->stop();
        clip_->removeFromParent();
    }
    BaseBox::release();
}

void ClipBox::destroy() {
    BaseBox::destroy();
    if (clip_) clip_->destroy();
    clip_.reset();
}

Ship::Ship() : BaseBox(TowerUtils::SHIP_ID) {
    extraR_ = 20;
    hpBarWidth_ = 80;
    hpBarAt_ = {-37, -79};
    idleOffset_ = {-84, -69};
    expOffset_ = {-135, -115};
}

void Ship::initAnimations() {
    idleAnimation_ = Pictures::list(PACK, "ship/");
    // Hits reuse the idle pictures, so the ship looks the same when struck.
    hitAnimation_ = idleAnimation_;
    crashAnimation_ = Pictures::list(PACK, SELL);
}

Ship2::Ship2() : BaseBox(TowerUtils::SHIP2_ID) {
    extraR_ = 18;
    hpBarWidth_ = 80;
    hpBarAt_ = {-37, -55};
    idleOffset_ = {-66, -53};
    // Same crash place as the larger ship, because both use the same crash pictures.
    expOffset_ = {-135, -115};
}

void Ship2::initAnimations() {
    idleAnimation_ = Pictures::list(PACK, "ship2/");
    hitAnimation_ = idleAnimation_;
    crashAnimation_ = Pictures::list(PACK, SELL);
}

LeftHand::LeftHand() : ClipBox(TowerUtils::LEFT_HAND_ID) {
    extraR_ = 15;
    hpBarWidth_ = 80;
    hpBarAt_ = {-37, -93};
    idleOffset_ = {-68, -78};
    expOffset_ = {-135, -115};
}

void LeftHand::initAnimations() {
    idleAnimation_ = Pictures::list(PACK, "leftHand/hand");
    hitAnimation_ = idleAnimation_;
    crashAnimation_ = Pictures::list(PACK, SELL);
    // At 15 steps a second, 225 steps of rest make 15 seconds between twitches; the clip also
    // begins with the rest, so the finger is still at first.
    clip_ = std::make_shared<BoxClip>(Pictures::list(PACK, "leftHand/finger"), 15, 225, true);
    clip_->setPosition(16, -76);
}

RightHand::RightHand() : ClipBox(TowerUtils::RIGHT_HAND_ID) {
    extraR_ = 15;
    hpBarWidth_ = 80;
    hpBarAt_ = {-44, -91};
    idleOffset_ = {-79, -76};
    expOffset_ = {-135, -115};
}

void RightHand::initAnimations() {
    idleAnimation_ = Pictures::list(PACK, "rightHand/hand");
    hitAnimation_ = idleAnimation_;
    crashAnimation_ = Pictures::list(PACK, SELL);
    // A rest of 175 steps is about 11.7 seconds, unlike the left hand's 15, so the two hands do
    // not keep twitching together.
    clip_ = std::make_shared<BoxClip>(Pictures::list(PACK, "rightHand/fingers"), 15, 175, true);
    clip_->setPosition(-49, -76);
}

MobFactory::MobFactory() : BaseBox(TowerUtils::MOB_FACTORY_ID) {
    extraR_ = 15;
    hpBarWidth_ = 70;
    hpBarAt_ = {-30, -67};
    idleOffset_ = {-54, -70};
    expOffset_ = {-133, -136};
    idleFps_ = 10;
}

void MobFactory::initAnimations() {
    idleAnimation_ = Pictures::list("towers2", "mobFactory/");
    crashAnimation_ = Pictures::list(PACK, SELL);
}

void MobFactory::init() {
    BaseBox::init();
    // The idle loop starts at a picture of its own: a look, from the cosmetic stream.
    auto n = static_cast<double>(idleAnimation_.size());
    // With 8 pictures a draw of 0.5 gives 3.5, rounded to index 4. This follows BaseBox::init, so
    // factories side by side do not run in step.
    if (n > 1)
        counter_ = static_cast<std::uint32_t>(std::lround(platform::Random::cosmetic().next() * (n - 1)));
}

std::shared_ptr<maps::TowerLayer> MobFactory::getLayer() const {
    // onCrashEnd removes the object from the layer returned here, so it has to be the one that
    // holds the factories.
    return maps::Map::getInstance()->getFactories();
}

std::string Pillar::wordOf(std::uint32_t id) {
    switch (id) {
        case TowerUtils::PILLAR_DAMAGE_ID:
            return "damage";
        case TowerUtils::PILLAR_ARMOR_ID:
            return "armor";
        case TowerUtils::PILLAR_SPEED_ID:
            return "speed";
        default:
            // Any other id counts as healing; initAnimations falls back to the matching fourth
            // place.
            return "hp";
    }
}

Pillar::Pillar(std::uint32_t id) : ClipBox(id) {
    extraR_ = 15;
    hpBarWidth_ = 60;
    hpBarAt_ = {-31, -117};
    idleOffset_ = {-96, -115};
    expOffset_ = {-130, -117};
}

void Pillar::initAnimations() {
    idleAnimation_ = Pictures::list(PACK, "pillar/pillar");
    hitAnimation_ = idleAnimation_;
    crashAnimation_ = Pictures::list(PACK, SELL);
    clip_ = std::make_shared<BoxClip>(Pictures::list(PACK, "pillar/" + wordOf(id_)), 10);
    static const maps::Coordinate places[] = {{-53, -90}, {-30, -64}, {-37, -82}, {-34, -82}};
    // The offset from the first pillar id is the index into places: the first id takes {-53, -90},
    // the next {-30, -64}. The ids from damage to healing must therefore stay consecutive and in
    // the table's order.
    std::uint32_t k = id_ >= TowerUtils::PILLAR_DAMAGE_ID && id_ <= TowerUtils::PILLAR_HP_ID
                          ? id_ - TowerUtils::PILLAR_DAMAGE_ID
                          : 3;
    clip_->setPosition(static_cast<float>(places[k].getX()), static_cast<float>(places[k].getY()));
}

Animal::Animal() : BaseBox(TowerUtils::ANIMAL_ID) {
    extraR_ = 20;
    hpBarWidth_ = 50;
    hpBarAt_ = {-21, -41};
    idleOffset_ = {-76, -52};
    // Equal to the idle offset, so the animal does not jump when its death pictures begin.
    expOffset_ = {-76, -52};
    idleFps_ = 10;
    boxCrashFps_ = 10;
    boxCrashLabel_ = "animalDied";
}

void Animal::initAnimations() {
    eat_ = Pictures::list(PACK, "animal/eat");
    rest_ = Pictures::list(PACK, "animal/idle");
    blink_ = Pictures::list(PACK, "animal/blink");
    shake_ = Pictures::list(PACK, "animal/shake");
    // The base shows the first of these at init; animate then works from the four lists directly.
    idleAnimation_ = eat_;
    hitAnimation_ = rest_;
    crashAnimation_ = Pictures::list(PACK, "animal/die/");
}

const BattleClip::Frames& Animal::framesOf(Action action) const {
    switch (action) {
        case Action::EAT:
            return eat_;
        case Action::REST:
            return rest_;
        case Action::BLINK:
            return blink_;
        default:
            return shake_;
    }
}

void Animal::animate() {
    // Three full rounds of eating lead to a rest. The counter of 20 falls by one per finished rest
    // round, so the branch at 10 is reached when the eleventh round ends.
    if (eatCounter_ == 3) {
        action_ = Action::REST;
        idleCounter_ = 20;
        eatCounter_ = 0;
    }
    if (counter_ >= framesOf(action_).size()) {
        counter_ = 0;
        switch (action_) {
            case Action::EAT:
                ++eatCounter_;
                break;
            case Action::REST:
                // Zero is set only when a blink or shake has ended, so one round of rest separates
                // it from eating. idleCounter_ is not read while eating and is set to 20 before
                // the next long rest.
                if (idleCounter_ == 0) action_ = Action::EAT;
                if (idleCounter_ == 10) {
                    // Set after a blink or shake, this makes the next long rest lead straight back
                    // to eating; the special pictures thus come at every second long rest.
                    if (eating_) {
                        eating_ = false;
                        action_ = Action::EAT;
                    } else {
                        // A look only: the cosmetic stream.
                        bool blink = platform::Random::cosmetic().next() < 0.5;
                        action_ = blink ? Action::BLINK : Action::SHAKE;
                        // The count is of repeats after the first round: 3 gives four blink
                        // rounds, 1 gives two shake rounds.
                        actionCounter_ = blink ? 3 : 1;
                    }
                } else {
                    --idleCounter_;
                }
                break;
            default:
                if (actionCounter_ == 0) {
                    idleCounter_ = 0;
                    action_ = Action::REST;
                    eating_ = true;
                } else {
                    --actionCounter_;
                }
                break;
        }
    }
    // Drawn after the state change, so counter_ is checked against the list of the new action
    // before it is used as an index, unless that change has just set it to 0.
    show(framesOf(action_), counter_);
    ++counter_;
}

void Animal::destroy() {
    BaseBox::destroy();
    eat_.clear();
    rest_.clear();
    blink_.clear();
    shake_.clear();
}

}  // namespace td::game::towers::box
