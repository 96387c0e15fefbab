#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/game/towers/box/BaseBox.h"

namespace td::game::towers::box {

// The wrecked ship.
class Ship : public BaseBox {
public:
    Ship();
    void initAnimations() override;
};

// The small wreck.
class Ship2 : public BaseBox {
public:
    Ship2();
    void initAnimations() override;
};

// A map object with a second, looping clip on top of it (the hands' fingers, a pillar's glow),
// played while it stands and taken off when it breaks.
class ClipBox : public BaseBox {
public:
    explicit ClipBox(std::uint32_t id) : BaseBox(id) {}
    void init() override;
    void doBeforeCrash() override;
    void release() override;
    void destroy() override;
    const std::shared_ptr<BoxClip>& getClip() const { return clip_; }

protected:
    std::shared_ptr<BoxClip> clip_;
};

// The stone left hand, whose finger twitches now and then.
class LeftHand : public ClipBox {
public:
    LeftHand();
    void initAnimations() override;
};

// The stone right hand, whose fingers twitch now and then.
class RightHand : public ClipBox {
public:
    RightHand();
    void initAnimations() override;
};

// The enemy's mob factory on the silver-mine cells; it shows no hit pictures.
class MobFactory : public BaseBox {
public:
    MobFactory();
    void initAnimations() override;
    void init() override;
    std::shared_ptr<maps::TowerLayer> getLayer() const override;
};

// The four pillars (damage, armour, speed, healing): their aura reaches the mobs around them.
class Pillar : public ClipBox {
public:
    explicit Pillar(std::uint32_t id);
    void initAnimations() override;
    // The bonus the pillar's picture shows.
    static std::string wordOf(std::uint32_t id);
};

// The grazing animal: it eats, rests, blinks and shakes; its hit pictures are its rest pictures.
class Animal : public BaseBox {
public:
    enum class Action { EAT, REST, BLINK, SHAKE };

    Animal();
    void initAnimations() override;
    void animate() override;
    void destroy() override;
    Action getAction() const { return action_; }

private:
    const BattleClip::Frames& framesOf(Action action) const;

    BattleClip::Frames eat_, rest_, blink_, shake_;
    Action action_ = Action::EAT;
    std::uint32_t eatCounter_ = 0;
    std::uint32_t idleCounter_ = 0;
    std::uint32_t actionCounter_ = 0;
    bool eating_ = false;
};

}  // namespace td::game::towers::box
