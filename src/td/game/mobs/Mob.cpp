/*
 * Runs one enemy on the map from spawn to removal: walking a path, suffering timed effects, firing
 * at targets, dying, perhaps rising again, and leaving. After setUp loads pictures and template,
 * init resets the state and specialInit places the mob, in that order, since init zeroes distance
 * and step. animate then drives each frame: the state picks a frame sequence, and the frame
 * counter reaching its end triggers the next stage. Damage passes through reduceHp, which alone
 * leads to handleDeath. Shots on their way are booked in nextHit_, and game-clock callbacks take
 * over while a body lies still.
 */
#include "td/game/mobs/Mob.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/device/Random.h"
#include "platform/display/Image.h"
#include "td/game/Attack.h"
#include "td/game/BattleHost.h"
#include "td/game/GameClock.h"
#include "td/game/HpBar.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/ResourceManager.h"
#include "td/game/Stats.h"
#include "td/game/maps/BattleRoutines.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Gold.h"
#include "td/game/mobs/MobBar.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/mobs/Ruby.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/Shot.h"
#include "td/menu2/achievs/AchievManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/MobTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"

namespace td::game::mobs {

namespace {

// The order fixes the sequence numbers: family times 4 plus direction, so walk is 0 to 3, die 4 to
// 7, fire 8 to 11 and fire2 12 to 15. sequenceOf relies on the same layout.
constexpr const char* kFamilies[] = {"walk/", "die/", "fire/", "fire2/"};
// The index is the direction number used everywhere here: 0 up-left, 1 up-right, 2 down-left, 3
// down-right.
constexpr const char* kDirections[] = {"upLeft/", "upRight/", "downLeft/", "downRight/"};

// The frame sequences mobs share, by kind: the last copy made for each, while a mob holds it.
using FrameLists = std::vector<std::vector<std::shared_ptr<platform::Texture>>>;
// The entries are weak, so the map keeps no frames alive by itself. Teardown clears the map and
// resets the flag, which lets the next use enrol the cleanup again.
std::map<std::uint32_t, std::weak_ptr<const FrameLists>>& sharedSequences() {
    static std::map<std::uint32_t, std::weak_ptr<const FrameLists>> shared;
    static bool enrolled = false;
    if (!enrolled) {
        enrolled = true;
        utils::Singletons::enrol([] {
            sharedSequences().clear();
            enrolled = false;
        });
    }
    return shared;
}

// Halves up, toward positive infinity.
double roundHalfUp(double v) {
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    return std::floor(v + 0.5);
}

// Drops the fraction toward zero: 7.9 gives 7 and -7.9 gives -7.
std::int32_t cut(double v) {
    return static_cast<std::int32_t>(v);
}

}  // namespace

Mob::Mob(std::uint32_t id, const MobGeometry& geometry) : id_(id), geometry_(geometry) {}

// initData has to run before the picture is made, because sequences_ is dereferenced right after
// it. The template may be missing for a kind, so the rest of the class tests mobTemplate_ before
// reading it.
void Mob::setUp() {
    ShootingObject::setUp();
    setTouchable(false);
    animated_ = true;
    fps_ = BattleHost::fps();
    initData();
    // A kind with no width of its own (0) gets a bar 30 wide.
    hpBar_ = std::make_shared<HpBar>(id_, geometry_.hpWidth == 0 ? 30 : geometry_.hpWidth);
    hpBar_->setPosition(static_cast<float>(geometry_.hpBarAt.getX()),
                        static_cast<float>(geometry_.hpBarAt.getY()));
    bar_ = std::make_shared<MobBar>(id_);
    addChild(bar_);
    // The picture starts on the first frame of the walk up-right, at the kind's offset; it goes
    // on the mob with the first frame shown.
    if (const auto& first = (*sequences_)[1]; !first.empty() && first.front()) {
        image_ = platform::Image::create(first.front());
        image_->setPosition(static_cast<float>(geometry_.offset.getX()),
                            static_cast<float>(geometry_.offset.getY()));
    }
    mobTemplate_ = parser::ConfigParser::getInstance().getMobTemplate(id_);
    if (mobTemplate_) setTemplate(mobTemplate_->getShot());
    auraOffset_ = maps::Coordinate(geometry_.tx, geometry_.ty);
    rangeOffset_ = auraOffset_;
    soundLabel_ = MobUtils::getShotSoundId(id_);
    auraBackMod_ = geometry_.auraBackMod;
    auraBackOffset_ = geometry_.auraBackAt;
    auraBarOffset_ = geometry_.auraBarAt;
}

// There are 16 slots for any kind. Without a second fire, slots 12 to 15 stay empty and count as
// sequences of length 0.
void Mob::initData() {
    Sequences sequences(16);
    std::size_t families = geometry_.hasSecondFire ? 4 : 3;
    for (std::size_t f = 0; f < families; ++f) {
        for (std::size_t d = 0; d < 4; ++d) {
            sequences[f * 4 + d] =
                MobUtils::getMovementVector(id_, std::string(kFamilies[f]) + kDirections[d]);
        }
    }
    // The copy of a mob of the same kind still in play, when it holds the same frames.
    auto& shared = sharedSequences();
    // A reference into the map, so assigning to it below also replaces the shared entry for this
    // kind.
    auto& last = shared[id_];
    auto held = last.lock();
    // The comparison is by texture pointer, not by picture content. If the textures were loaded
    // anew, the lists differ and a fresh copy takes the entry, while older mobs keep theirs.
    if (!held || *held != sequences) {
        held = std::make_shared<const Sequences>(std::move(sequences));
        last = held;
    }
    sequences_ = std::move(held);
    if (geometry_.hasSecondFire) fire2SoundLabel_ = MobUtils::getShot2SoundId(id_);
}

// Prepares the mob for a new life. The unknown direction matters: it makes the first
// changeDirection start the animation and pick a random first frame.
void Mob::init() {
    ShootingObject::init();
    setPosition(0, 0);
    setAlpha(0.999f);
    frameCounter_ = 0;
    distance_ = 0;
    step_ = 0;
    nextHit_ = 0;
    slowTime_ = shockTime_ = poisonTime_ = fireTime_ = woundTime_ = undressingTime_ = 0;
    lifes_ = mobTemplate_ ? static_cast<std::int32_t>(mobTemplate_->getResCount()) : 0;
    direction_ = UNKNOWN;
    zpriority_ = Priority::NO_PRIORITY;
    state_ = WALK;
    childrenSent_ = false;
    hiding_ = waiting_ = false;
    currentAction_ = 1;
    // Sequence 1, walking up-right, matches the action set above and the picture made in setUp.
    currentTime_ = static_cast<std::uint32_t>(sequenceLength(1));
    if (image_ && currentTime_ > 0 && image_->texture() != (*sequences_)[1].front()) {
        image_->setTexture((*sequences_)[1].front());
        image_->readjustSize();
    }
    // A sideways shift that spreads mobs across the path. With a random value from 0 to 1 it stays
    // within 13 either way: 0.25 gives 0.8 * (8.5 - 17) = -6.8, cut to -6.
    pathOffset_ = cut(0.8 * (34 * platform::Random::gameplay().next() - 17));
    double templateFps = mobTemplate_ && mobTemplate_->getFps() > 0 ? mobTemplate_->getFps() : 24;
    // Game frames per template frame: 60 frames a second against a template's 24 gives 2.5. The
    // speed is divided by it, so a mob covers the same ground per second at any game frame rate.
    k_ = BattleHost::fps() / templateFps;
    speed_ = mobTemplate_ ? mobTemplate_->getSpeed() / k_ : 0;
    bar_->setPosition(static_cast<float>(geometry_.auraBarAt.getX()),
                      static_cast<float>(geometry_.auraBarAt.getY()));
    bar_->update(0, 0, 0, 0, 0, false);
    // Must agree with the empty bar just drawn, as refreshIcons redraws only when the icon set
    // differs from this value.
    barIcons_ = 0;
    // The kind is met: its encyclopedia entry opens.
    profile::ProfileHandler::getInstance().setMob(id_);
}

// Needs init to have run, which supplies the path shift and the unknown direction. A missing path,
// or a step beyond its centres, puts the starting cell at (0, 0).
void Mob::specialInit(std::shared_ptr<const maps::Path> path, double hpMod, double silverMod, double distance,
                      std::uint32_t step, bool children, std::optional<maps::Coordinate> childPos) {
    path_ = std::move(path);
    hpMod_ = hpMod;
    silverMod_ = silverMod;
    distance_ = distance;
    step_ = step;
    double templateHp = mobTemplate_ ? mobTemplate_->getHp() : 1;
    hp_ = maxHp_ = templateHp * hpMod;
    // The fraction is lost: 7 silver at a modifier of 1.5 is 10.5 and pays 10.
    silver_ = cut((mobTemplate_ ? mobTemplate_->getSilver() : 0) * silverMod);
    refreshHpBar();
    const auto& centers = path_ ? path_->getCenters() : std::vector<maps::Coordinate>{};
    maps::Coordinate c = step_ < centers.size() ? centers[step_] : maps::Coordinate(0, 0);
    // Without childPos the mob starts on its cell's centre plus the path shift. With it, the mob
    // lands either scattered around that centre, up to half a cell diagonal each way, or exactly
    // on childPos.
    if (!childPos) {
        setPosition(roundHalfUp(c.getX()), roundHalfUp(c.getY() + pathOffset_));
    } else if (children) {
        double d = maps::Map::CELL_DIAGONAL;
        double r1 = platform::Random::gameplay().next();
        double r2 = platform::Random::gameplay().next();
        setPosition(roundHalfUp(c.getX() + d * r1 - d / 2), roundHalfUp(c.getY() + d * r2 - d / 2));
    } else {
        setPosition(childPos->getX(), childPos->getY());
    }
    // A mob that starts midway faces the next centre at once. Y grows downward, so a larger y
    // means down.
    if (childPos && step_ + 1 < centers.size()) {
        const auto& next = centers[step_ + 1];
        bool down = next.getY() > c.getY();
        bool right = next.getX() > c.getX();
        changeDirection(down ? (right ? 3 : 2) : (right ? 1 : 0));
    } else {
        goUpRight();
    }
}

// Only a real change of direction restarts the sequence, so a straight stretch of path does not
// disturb the walk cycle.
void Mob::changeDirection(std::uint32_t n) {
    std::uint32_t frame = 0;
    if (direction_ == UNKNOWN) {
        startAnimation();
        std::size_t frames = sequenceLength(n);
        // Mobs of one wave start on different frames and do not step in unison. With 9 frames,
        // 0.55 gives 4.4, so frame 4. The cosmetic generator is used, so this draw takes nothing
        // from the gameplay one.
        double r = platform::Random::cosmetic().next();
        frame =
            frames == 0 ? 0 : static_cast<std::uint32_t>(roundHalfUp(r * static_cast<double>(frames - 1)));
    }
    if (n != direction_) {
        direction_ = n;
        selectAction(frame);
    }
}

// Returns 16 for "no sequence", one past the last slot, which sequenceLength reports as 0. Rising
// shares the die frames and internalRender plays them backward.
std::uint32_t Mob::sequenceOf(std::uint32_t state, std::uint32_t direction) const {
    if (direction > 3) return 16;
    switch (state) {
        case WALK:
            return direction;
        case DIE:
        case RESURRECT:
            return direction + 4;
        case FIRE:
            return direction + 8;
        case FIRE2:
            return direction + 12;
        default:
            return 16;
    }
}

std::size_t Mob::sequenceLength(std::uint32_t sequence) const {
    if (!sequences_ || sequence >= sequences_->size()) return 0;
    return (*sequences_)[sequence].size();
}

// Switches to the sequence of the current state and direction and shows its frame at once. For an
// empty sequence the old picture stays until internalRender hides it. Set state_ or direction_
// before calling.
void Mob::selectAction(std::uint32_t frame) {
    frameCounter_ = frame;
    std::uint32_t sequence = sequenceOf(state_, direction_);
    currentAction_ = sequence < 16 ? static_cast<std::int32_t>(sequence) : -1;
    currentTime_ = static_cast<std::uint32_t>(sequenceLength(sequence));
    if (currentTime_ > 0) refresh();
}

// Shows the frame at frameCounter_ without advancing it. An index out of range or a missing
// texture leaves the present picture alone.
void Mob::refresh() {
    if (!sequences_ || currentAction_ < 0 || static_cast<std::size_t>(currentAction_) >= sequences_->size())
        return;
    const auto& frames = (*sequences_)[static_cast<std::size_t>(currentAction_)];
    if (frameCounter_ >= frames.size() || !frames[frameCounter_]) return;
    const auto& frame = frames[frameCounter_];
    if (!image_) {
        image_ = platform::Image::create(frame);
        image_->setPosition(static_cast<float>(geometry_.offset.getX()),
                            static_cast<float>(geometry_.offset.getY()));
    } else if (image_->texture() != frame) {
        image_->setTexture(frame);
        image_->readjustSize();
    }
    // Beneath the bars and the kinds' overlays. A picture taken off by a sequence without frames
    // comes back with the next frame shown, so the mob is never left unseen while it fights.
    if (image_->parent() != this) {
        image_->setAlpha(1);
        addChildAt(image_, 0);
    }
}

void Mob::hideImage() {
    if (!image_) return;
    image_->setAlpha(0);
    if (image_->parent() == this) removeChild(image_.get());
}

bool Mob::isImageShown() const {
    return image_ && image_->parent() == this;
}

// Tells whether this game frame also advances the picture. It counts every call, so it must be
// asked just once per frame.
bool Mob::isRenderTime() {
    std::uint32_t fps = BattleHost::fps();
    if (fpsCounter_ > fps) fpsCounter_ = 0;
    // Slowing doubles the gap between pictures and double speed halves it. For k_ 2.5 the gap is 3
    // frames, 5 when slowed, and 1 at double speed (1.25 rounded). The floor of 1 below also keeps
    // the modulo from dividing by zero.
    double interval = k_ * (slowTime_ > 0 ? 2 : 1) / (acceleration_ > 0 ? acceleration_ : 1);
    if (BattleHost::speededUp()) interval /= 2;
    auto frames = static_cast<std::uint32_t>(std::max(1.0, roundHalfUp(interval)));
    bool due = fpsCounter_ % frames == 0;
    ++fpsCounter_;
    return due;
}

void Mob::internalRender() {
    if (currentAction_ < 0) return;
    // The wrap waits for the call after the last frame. Until then the counter stands at the
    // sequence length, and animate reads that as the end of a death or of a kamikaze's fire.
    if (frameCounter_ == currentTime_) {
        // Kinds with two fire sequences alternate them here, one full run each.
        if ((state_ == FIRE || state_ == FIRE2) && geometry_.hasSecondFire) {
            state_ = state_ == FIRE ? FIRE2 : FIRE;
            selectAction(0);
        }
        frameCounter_ = 0;
    }
    if (currentTime_ == 0) {
        hideImage();
        return;
    }
    refresh();
    // Rising runs from the last die frame down; reaching 0 tells animate that the mob stands
    // again.
    if (state_ == RESURRECT) {
        if (frameCounter_ > 0) --frameCounter_;
    } else {
        ++frameCounter_;
    }
}

// Draws first and judges the state afterwards, so the end-of-sequence tests see the counter as
// this frame left it.
void Mob::animate() {
    // Held while the step runs (it may end the mob's use); a crowd's step needs no cast for it.
    auto keep = weak_from_this().lock();
    if (isRenderTime()) internalRender();
    switch (state_) {
        case WALK:
            move();
            break;
        case DIE:
            // With no die frames both sides are 0 and the sequence ends on the first step.
            if (frameCounter_ == sequenceLength(sequenceOf(DIE, direction_))) endDieSequence();
            break;
        case FIRE:
        case FIRE2:
            if (mobTemplate_ && mobTemplate_->isKamikaze() &&
                frameCounter_ == sequenceLength(sequenceOf(state_, direction_))) {
                remove();
            }
            break;
        case RESURRECT:
            if (frameCounter_ == 0) {
                state_ = WALK;
                // The mob returns with half its hit points, and updateHp drops the fraction: 75
                // gives 37. The lower bound saves a mob with a maximum of 1, whose 0.5 would be
                // stored as 0.
                updateHp(std::max(1.0, maxHp_ / 2));
                selectAction(0);
            }
            break;
        default:
            break;
    }
}

// Milliseconds of game time per frame: 20 at 50 frames a second, 40 at double speed.
double Mob::frameTime() const {
    double dt = 1000.0 / BattleHost::fps();
    return BattleHost::speededUp() ? dt * 2 : dt;
}

// Runs the effect timers first, then repair, then the step along the path. Damage from an effect
// can kill the mob midway, so later parts check again that it is alive.
void Mob::move() {
    double dt = frameTime();
    // Shock freezes the other timers as well: poison, fire, wounds and repair all wait until it is
    // over.
    if (shockTime_ > 0) {
        shockTime_ = cut(shockTime_ - dt);
        return;
    }
    if (slowTime_ > 0) slowTime_ = cut(slowTime_ - dt);
    if (poisonTime_ > 0) {
        poisonTime_ = cut(poisonTime_ - dt);
        poisonCounter_ = cut(poisonCounter_ + dt);
        if (poisonCounter_ >= 1000) {
            poisonCounter_ -= 1000;
            if (hp_ - nextHit_ > 1) {
                nextHit_ += std::min(std::abs(1 - nextHit_), static_cast<double>(poisonDamage_));
                reduceHp(poisonDamage_);
            } else {
                // Poison stops when the hit points not yet claimed by shots in flight are down to
                // 1 or less: 20 points with 19 reserved end it.
                poisonTime_ = 0;
            }
        }
    }
    if (fireTime_ > 0 && isAlive()) {
        fireTime_ = cut(fireTime_ - dt);
        fireCounter_ = cut(fireCounter_ + dt);
        if (fireCounter_ >= 1000) {
            fireCounter_ -= 1000;
            // reduceHp takes its damage off the reservation too. Adding the same amount first
            // leaves the bookings of shots in flight unchanged; the wound below does likewise.
            nextHit_ += fireDamage_;
            reduceHp(fireDamage_);
        }
    }
    if (woundTime_ > 0 && isAlive()) {
        woundTime_ = cut(woundTime_ - dt);
        woundCounter_ = cut(woundCounter_ + dt);
        if (woundCounter_ >= 1000) {
            nextHit_ += woundDamage_;
            woundCounter_ -= 1000;
            reduceHp(woundDamage_);
        }
    }
    if (undressingTime_ > 0) undressingTime_ = cut(undressingTime_ - dt);
    // An effect above may just have killed the mob and set it to DIE; a body must not walk on.
    if (!isAlive() || state_ != WALK) return;
    refreshIcons();
    double repair = getRepair();
    // Repair comes once per 1000 ms of wounded walking, up to the maximum. The counter keeps its
    // remainder for the next round.
    if (hp_ > MIN_HP && hp_ < maxHp_ && repair > 0) {
        repairCounter_ = cut(repairCounter_ + dt);
        if (repairCounter_ >= 1000) {
            updateHp(std::min(maxHp_, hp_ + repair));
            repairCounter_ -= 1000;
        }
    }
    double v = calculateRealSpeed();
    bool right = direction_ == 1 || direction_ == 3;
    bool up = direction_ == 0 || direction_ == 1;
    // The map is drawn at two to one, so y moves half as far as x: going up-right at v = 3 adds 3
    // to x and takes 1.5 from y.
    setPosition(getX() + (right ? v : -v), getY() + (up ? -v / 2 : v / 2));
    distance_ += v;
    // Progress is measured along x in half cells, looking one move ahead. Rounding makes the step
    // change halfway: a quotient of 2.5 already gives step 3.
    double s = roundHalfUp((distance_ + v) / maps::Map::CELL_HALF);
    if (s > step_) {
        step_ = static_cast<std::uint32_t>(s);
        std::uint32_t total = path_ ? path_->getRealLenght() : 0;
        // The end of the path. A missing path has length 0 and ends here too, so path_ can be used
        // below. The return is needed because remove has released the mob.
        if (step_ >= total) {
            remove(true);
            return;
        }
        const auto& centers = path_->getCenters();
        // step_ has just grown, so it is at least 1 and the index before it exists. The path must
        // hold a centre for every step below its real length.
        const auto& a = centers[step_ - 1];
        const auto& b = centers[step_];
        bool toRight = b.getX() > a.getX();
        bool toDown = b.getY() > a.getY();
        changeDirection(toDown ? (toRight ? 3 : 2) : (toRight ? 1 : 0));
    }
}

// Slowing and a wound's slowing multiply when both are active. The result is the x distance per
// frame, already doubled at double speed.
double Mob::calculateRealSpeed() const {
    double v = acceleration_ * speed_ * (BattleHost::speededUp() ? 2 : 1);
    if (slowTime_ > 0) v /= SLOW_MOD;
    if (woundTime_ > 0 && woundSlow_ > 0) v /= woundSlow_;
    return v;
}

void Mob::refreshIcons(bool clear) {
    // The aura system tells whether the mob is being healed; kinds 6 and 8 never show it.
    bool healing = !clear && healing_ && id_ != 6 && id_ != 8;
    // The bar is told only of a change: a crowd's frame then reads no bar that stays as it is.
    std::uint8_t icons = 0;
    if (!clear) {
        // One bit per effect. A timer that merely runs down keeps its bit, so the bar is redrawn
        // only when an effect begins or ends.
        icons = static_cast<std::uint8_t>((slowTime_ > 0 ? 1 : 0) | (healing ? 2 : 0) |
                                          (poisonTime_ > 0 ? 4 : 0) | (fireTime_ > 0 ? 8 : 0) |
                                          (woundTime_ > 0 ? 16 : 0) | (undressingTime_ > 0 ? 32 : 0));
    }
    if (icons == barIcons_) return;
    barIcons_ = icons;
    if (clear) {
        bar_->update(0, 0, 0, 0, 0, false);
    } else {
        bar_->update(slowTime_, poisonTime_, fireTime_, woundTime_, undressingTime_, healing);
    }
}

bool Mob::isHpBarShown() const {
    return hpBar_ && hpBar_->parent() == this;
}

void Mob::refreshHpBar() {
    if (!hpBar_) return;
    // The bar shows only on a wounded mob that still lives; at full health or at death it comes
    // off.
    bool show = hp_ > MIN_HP && hp_ < maxHp_;
    if (show) {
        hpBar_->update(hp_, maxHp_);
        if (hpBar_->parent() != this) addChild(hpBar_);
    } else if (hpBar_->parent() == this) {
        removeChild(hpBar_.get());
    }
}

// As with the other effects below, a new time replaces the one left, even a longer one. A time of
// 0 is ignored, so a shot without this effect does not cancel one already running.
void Mob::slowDown(std::int32_t time) {
    if (time > 0 && isAlive()) slowTime_ = time;
}
void Mob::shock(std::int32_t time) {
    if (time > 0 && isAlive()) shockTime_ = time;
}
void Mob::poison(std::int32_t time, std::int32_t damage) {
    if (time <= 0 || !isAlive()) return;
    poisonTime_ = time;
    poisonDamage_ = damage;
}
void Mob::fire(std::int32_t time, std::int32_t damage) {
    if (time <= 0 || !isAlive()) return;
    fireTime_ = time;
    fireDamage_ = damage;
}
void Mob::wound(std::int32_t time, std::int32_t damage, double slow) {
    if (time <= 0 || !isAlive()) return;
    woundTime_ = time;
    woundDamage_ = damage;
    // A value of 0 means the wound hurts without slowing; calculateRealSpeed then skips the
    // division.
    woundSlow_ = slow;
}
void Mob::undress(std::int32_t time, double reduction) {
    if (time <= 0 || !isAlive()) return;
    undressingTime_ = time;
    reduction_ = reduction;
}

void Mob::heal(double healHp) {
    if (!isAlive()) return;
    updateHp(std::min(hp_ + healHp, maxHp_));
}

// Stores whole points only, so 10.75 becomes 10. Later changes should come through here, as this
// keeps the bar in step with the hit points.
void Mob::updateHp(double value) {
    double stored = static_cast<double>(static_cast<std::int64_t>(value));
    if (stored == hp_) return;
    hp_ = stored;
    refreshHpBar();
}

void Mob::hit(towers::Shot& shot) {
    if (state_ == DIE) {
        // The shot's reservation goes with it, also when the hit is ignored.
        nextHit_ = std::max(nextHit_ - shot.getDamage(), 0.0);
        return;
    }
    // Effects go on before the damage, because a killing blow clears all timers in reduceHp.
    // Bosses take only the slowing and the damage.
    slowDown(static_cast<std::int32_t>(shot.getSlowTime()));
    if (!isBoss()) {
        shock(static_cast<std::int32_t>(shot.getShock()));
        poison(static_cast<std::int32_t>(shot.getPoisonTime()),
               static_cast<std::int32_t>(shot.getPoisonDamage()));
        fire(static_cast<std::int32_t>(shot.getFireTime()), static_cast<std::int32_t>(shot.getFireDamage()));
        wound(static_cast<std::int32_t>(shot.getWoundTime()),
              static_cast<std::int32_t>(shot.getWoundDamage()), shot.getWoundSlow());
        undress(static_cast<std::int32_t>(shot.getUndressingTime()), shot.getReduction());
    }
    reduceHp(shot.getDamage());
}

void Mob::reduceHp(double damage) {
    // A dead mob dies once: a kamikaze that has blown up stays in its fire state until its
    // sequence ends, and no later hit or blast pays it out again. A rising mob (0 hit points)
    // dies again at once.
    if (state_ == DIE || (hp_ <= MIN_HP && state_ != RESURRECT)) return;
    // The result is cut to hundredths here and to whole points in updateHp: 10 points less 2.5
    // damage leave 7.
    double left = std::floor(std::max(hp_ - damage, 0.0) * 100) / 100;
    updateHp(left);
    nextHit_ = std::floor(std::max(nextHit_ - damage, 0.0) * 100) / 100;
    if (hp_ <= MIN_HP) {
        // Cleared before handleDeath, so a mob that rises again carries no old effects.
        slowTime_ = shockTime_ = poisonTime_ = fireTime_ = woundTime_ = undressingTime_ = 0;
        handleDeath();
        // Makes the next picture due on the following frame, whatever the gap was.
        fpsCounter_ = 0;
    }
}

void Mob::handleDeath() {
    auto keep = self<Mob>();
    // Pay, loot and leaving the layer's list wait for the last life; a mob that will rise yields
    // nothing yet.
    if (lifes_ <= 0) {
        if (silver_ > 0) {
            ResourceManager::getInstance().increase(silver_, true);
            menu2::achievs::AchievManager::getInstance().handleSilver(static_cast<std::uint32_t>(silver_));
        }
        dropLoot();
        maps::MobLayer::getInstance()->removeFromList(*this);
    }
    bool kamikaze = mobTemplate_ && mobTemplate_->isKamikaze();
    // A kamikaze that blew up finishes its fire sequence, and animate removes it at the end. It
    // skips die, so it releases no children.
    if (!(kamikaze && (state_ == FIRE || state_ == FIRE2))) die();
}

void Mob::die() {
    // lifes_ drops only when the mob rises. With one spare life, the first death sees 1 and is not
    // final, the second sees 0 and is.
    bool final = lifes_ <= 0;
    state_ = DIE;
    setPosition(roundHalfUp(getX()), roundHalfUp(getY()));
    selectAction(0);
    // Children come out at the final death only: a mob that rises again would otherwise bring
    // more mobs than its wave counted.
    if (final) sendChildMobs();
    if (geometry_.dieOnDown) zpriority_ = Priority::DEAD_MOB_PRIORITY;
    if (final) {
        MobUtils::playDeathSound(id_);
        if (auraHandler_) auraHandler_->stop();
        refreshIcons(true);
        Stats::getInstance().countMob(static_cast<std::uint64_t>(maxHp_));
        menu2::achievs::AchievManager::getInstance().handleKill(id_);
    } else {
        MobUtils::playBreakSound(id_);
    }
}

void Mob::sendChildMobs() {
    // Set even when the kind has no children. remove reads it to decide whether unreleased
    // children must be counted as gone.
    childrenSent_ = true;
    if (!mobTemplate_ || mobTemplate_->getChildCount() == 0) return;
    std::uint32_t count = mobTemplate_->getChildCount();
    maps::Coordinate pos(roundHalfUp(getX()), roundHalfUp(getY()));
    for (std::uint32_t i = 0; i < count; ++i) {
        // Children inherit the path, the modifiers and the progress, so they go on from where the
        // parent fell.
        auto child = MobFactory::getMob(mobTemplate_->getChildId(), path_, hpMod_, silverMod_, distance_,
                                        step_, count > 1, pos);
        if (child) maps::MobLayer::getInstance()->add(child);
    }
}

// Needs a path with at least one centre, which dropLoot checks. Both random shifts are drawn
// before the branch, so each call uses the same number of gameplay values.
maps::Coordinate Mob::lootPos(double xo, double yo) const {
    auto& random = platform::Random::gameplay();
    double j1 = roundHalfUp(34 * random.next() - 17);
    double j2 = roundHalfUp(17 * random.next() - 8.5);
    const auto& c = path_->getCenters();
    auto n = static_cast<std::uint32_t>(c.size());
    std::uint32_t s = step_;
    // Near either end the loot goes to a cell a little way in: with 20 centres, step 19 uses
    // centre 17 and step 1 uses centre 3. On short paths the index is capped at the last centre.
    if (n < 6 || s < 3 || s > n - 3) {
        std::uint32_t i = s < 3 || n < 6 ? std::min<std::uint32_t>(3, n - 1) : n - 3;
        return {c[i].getX() + xo + j1, c[i].getY() + yo + j2};
    }
    const auto& a = c[s - 1];
    const auto& b = c[s];
    // Puts the loot on the line through two neighbouring centres at the mob's x, which removes the
    // mob's own sideways shift. The two centres must differ in x.
    double g = (a.getY() - b.getY()) / (a.getX() - b.getX());
    double intercept = a.getY() - g * a.getX();
    double x = getTargetX();
    return {x + xo, g * x + intercept + yo + j2};
}

void Mob::dropLoot() {
    if (!mobTemplate_ || !path_ || path_->getCenters().empty()) return;
    auto layer = maps::MobLayer::getInstance();
    double m = layer->getDropMod();
    auto& random = platform::Random::gameplay();
    // The chance grows with the layer's modifier: 0.02 at 1.5 needs a draw above 0.97. Ruby and
    // gold are drawn separately, so one mob can drop both.
    if (random.next() > 1 - mobTemplate_->getRubyChance() * m) {
        auto ruby = Pool::getInstance().take("rb", [] { return PoolableObject::create<Ruby>(); });
        if (auto loot = std::dynamic_pointer_cast<Ruby>(ruby)) {
            loot->initRuby(mobTemplate_->getRubies());
            auto pos = lootPos(Ruby::X_OFFSET, Ruby::Y_OFFSET);
            loot->setPosition(pos.getX(), pos.getY());
            layer->addLoot(loot);
        }
    }
    if (random.next() > 1 - mobTemplate_->getGoldChance() * m) {
        auto gold = Pool::getInstance().take("gd", [] { return PoolableObject::create<Gold>(); });
        if (auto loot = std::dynamic_pointer_cast<Gold>(gold)) {
            loot->initGold(mobTemplate_->getGold());
            auto pos = lootPos(Gold::X_OFFSET, Gold::Y_OFFSET);
            loot->setPosition(pos.getX(), pos.getY());
            layer->addLoot(loot);
        }
    }
}

void Mob::endDieSequence() {
    if (lifes_ > 0) {
        // Counted down once per clock call. A time of 90 gives 3: three calls count down and the
        // fourth raises the mob.
        resCounter_ = static_cast<std::int32_t>((mobTemplate_ ? mobTemplate_->getResTime() : 0) / 30);
        waiting_ = true;
        GameClock::add(HIDE_FPS, self<Mob>(), &Mob::waitResurrection);
    } else {
        hiding_ = true;
        GameClock::add(HIDE_FPS, self<Mob>(), &Mob::hide);
    }
    // From here hide uses the frame counter as the time the body has lain. The animation has to
    // stop, or internalRender would go on changing it.
    frameCounter_ = 0;
    stopAnimation();
}

void Mob::hide() {
    auto keep = weak_from_this().lock();
    std::uint32_t n = frameCounter_;
    // The body lies fully visible at first, then fades evenly over the last HIDE_TIME calls and
    // reaches 0 at LIE_TIME.
    if (n > LIE_TIME - HIDE_TIME) setAlpha(static_cast<float>(LIE_TIME - n) / HIDE_TIME);
    if (n == LIE_TIME) {
        remove();
        return;
    }
    ++frameCounter_;
}

void Mob::waitResurrection() {
    if (resCounter_ == 0) {
        waiting_ = false;
        // The callback is taken off before the mob rises, and waiting_ is cleared with it, so
        // remove and release do not take it off again.
        GameClock::remove(HIDE_FPS, this, &Mob::waitResurrection);
        --lifes_;
        state_ = RESURRECT;
        std::size_t frames = sequenceLength(6);
        // Shots aimed at the body are gone: the risen mob starts with nothing reserved.
        nextHit_ = 0;
        // Starts near the end of the sequence because rising plays it backward.
        selectAction(frames == 0 ? 0 : static_cast<std::uint32_t>(frames - 1));
        startAnimation();
        return;
    }
    --resCounter_;
}

void Mob::remove(bool outsideMap) {
    auto keep = self<Mob>();
    // A second call on a mob already released stops here, so it is counted as gone only once.
    if (!isBusy()) return;
    if (hiding_) GameClock::remove(HIDE_FPS, this, &Mob::hide);
    if (waiting_) GameClock::remove(HIDE_FPS, this, &Mob::waitResurrection);
    hiding_ = waiting_ = false;
    auto layer = maps::MobLayer::getInstance();
    // The layer lets go of the mob before release, which may hand it back for reuse; the local
    // reference keeps it alive until then.
    layer->removeFromList(*this);
    layer->remove(*this);
    std::uint32_t gone = 1;
    // Children the mob never released were counted with it and go with it.
    if (!childrenSent_ && mobTemplate_) gone += mobTemplate_->getChildCount();
    (void)outsideMap;
    layer->countGone(gone);
    release();
}

// Clears the clock callbacks itself as well, for a release that does not come through remove.
// Without that, a callback could still run on a mob no longer in play.
void Mob::release() {
    if (hiding_) GameClock::remove(HIDE_FPS, this, &Mob::hide);
    if (waiting_) GameClock::remove(HIDE_FPS, this, &Mob::waitResurrection);
    hiding_ = waiting_ = false;
    currentAction_ = -1;
    currentTime_ = 0;
    if (hpBar_ && hpBar_->parent() == this) removeChild(hpBar_.get());
    ShootingObject::release();
    // A mob never takes touches, also when the pool hands it out again.
    setTouchable(false);
}

void Mob::destroy() {
    ShootingObject::destroy();
    // Gives up this mob's hold on the shared frames. When the last holder does so, the weak entry
    // expires and the next mob of the kind makes a new copy.
    sequences_.reset();
    if (image_) {
        if (image_->parent() == this) removeChild(image_.get());
        image_.reset();
    }
    if (hpBar_) hpBar_->destroy();
    if (bar_) bar_->destroy();
    barIcons_ = UNKNOWN_ICONS;
}

void Mob::startAnimation() {
    ShootingObject::startAnimation();
    overdue_ = 0;
}

// Clock ticks between two runs of the shooting routine, rounded up: 30 ticks against 20 runs a
// second give 2.
std::uint32_t Mob::ticksPerRoutineCall() {
    return static_cast<std::uint32_t>(
        std::ceil(static_cast<double>(COUNTER_FPS) / maps::BattleRoutines::mobRoutineFps()));
}

void Mob::handleCounter() {
    // Counts the ticks a loaded mob waits for the routine. The cap of one routine gap keeps a mob
    // without targets from saving up time for a faster second shot.
    if (shotCounter_ == 0) overdue_ = std::min(overdue_ + 1, ticksPerRoutineCall());
    ShootingObject::handleCounter();
}

bool Mob::canShoot() const {
    return (state_ == WALK || state_ == FIRE || state_ == FIRE2) && isAlive() && shotCounter_ == 0 &&
           hasRate();
}

// The target must lie ahead in y and within its own extra radius of the line the mob walks along.
// The divisors turn the line equation into a distance. Facing up-right from (100, 100), a target
// at (140, 80) is about 0.07 off the line.
bool Mob::checkDirection(const IBreakable& target) const {
    double X = getX(), Y = getY();
    double a = target.getTargetX(), b = target.getTargetY();
    double e = target.getExtraR();
    switch (direction_) {
        case 0:
            return b < Y && e >= std::abs(-0.498 * a + b + 0.498 * X - Y) / 1.117;
        case 1:
            return b < Y && e >= std::abs(0.502 * a + b - 0.502 * X - Y) / 1.118;
        case 2:
            return b >= Y && e >= std::abs(0.502 * a + b - 0.502 * X - Y) / 1.118;
        case 3:
            return b >= Y && e >= std::abs(-0.498 * a + b + 0.498 * X - Y) / 1.117;
        default:
            return false;
    }
}

Shots Mob::shoot(const Targets& targets) {
    bool kamikaze = mobTemplate_ && mobTemplate_->isKamikaze();
    std::shared_ptr<IBreakable> taken;
    double best = 0;
    for (const auto& object : targets) {
        if (!object || !object->isAlive() || !isInRange(*object)) continue;
        if (!kamikaze && !checkDirection(*object)) continue;
        double dx = object->getTargetX() - getTargetX();
        double dy = object->getTargetY() - getTargetY();
        double d = std::sqrt(dx * dx + dy * dy);
        // While the choice has priority 0, a target as near or nearer replaces it. A higher
        // priority wins at any distance, and among equal priorities above 0 the first one found
        // stays.
        if (!taken || (taken->getPriority() == 0 && d <= best) ||
            object->getPriority() > taken->getPriority()) {
            taken = object;
            best = d;
        }
    }
    if (!taken) {
        // Nothing to shoot at: the mob walks on, since animate moves it only in the walk state.
        if (state_ == FIRE || state_ == FIRE2) {
            state_ = WALK;
            selectAction(0);
        }
        return {};
    }
    // A mob already firing keeps its sequence, so the two fire sequences go on alternating across
    // shots.
    if (state_ != FIRE && state_ != FIRE2) {
        state_ = FIRE;
        selectAction(0);
    }
    // The ticks it waited for the routine count toward the next reload.
    shotCounter_ = shotTime_ > overdue_ ? shotTime_ - overdue_ : 0;
    overdue_ = 0;
    double damage = template_ ? template_->getDamage() : 0;
    if (auraHandler_) damage *= auraHandler_->getDamage();
    auto shot = createShot(damage, taken);
    // Comes after the shot is made and with the state already on fire, so handleDeath pays out but
    // lets the fire sequence finish.
    if (kamikaze) reduceHp(hp_);
    if (state_ == FIRE2) {
        if (!fire2SoundLabel_.empty()) sound::SoundManager::getInstance().playSound(fire2SoundLabel_);
    } else {
        playShotSound();
    }
    if (!shot) return {};
    return {shot};
}

std::shared_ptr<towers::Shot> Mob::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    if (!target) return nullptr;
    return Pool::getInstance().getShot(99, target->getX(), target->getY(), damage, target, 0);
}

bool Mob::isInRange2(double x, double y, double rx, double ry) const {
    return inEllipse(x - getTargetX(), y - getTargetY(), rx, ry);
}

bool Mob::isAuraSuitable(const towers::Aura& aura) const {
    const auto* record = aura.getTemplate();
    // The mob's own aura is left out, as are those whose template is not meant for mobs.
    if (!record || !record->isForMob() || &aura == getAura().get()) return false;
    return aura.covers(getTargetX(), getTargetY());
}

double Mob::getRepair() const {
    return mobTemplate_ ? mobTemplate_->getRepair() : 0;
}

double Mob::getPriority() const {
    std::uint32_t length = path_ ? path_->getLenght() : 0;
    // Past the route's last cell the divisor would reach 0 and turn negative: these mobs are
    // the nearest to the base and rank above every other.
    if (step_ >= length) return 2.0 + (step_ - length);
    return 1.0 / (length - step_);
}

// Mechanic attacks prefer mechs and magic ones the rest. A chaos attack, or none at all, accepts
// any mob.
bool Mob::isPreferable(const Attack* attack) const {
    if (!attack || attack->isChaos()) return true;
    bool mech = mobTemplate_ && mobTemplate_->isMech();
    if (attack->isMechanic()) return mech;
    if (attack->isMagic()) return !mech;
    return true;
}

// The factors multiply: a resist of 0.8, undressed by 0.5 and with a bonus armor of 2, gives 0.2.
// Other kinds of attack start from 1.
double Mob::getArmor(const Attack* attack) const {
    double factor = 1;
    if (attack && mobTemplate_) {
        if (attack->isMagic()) {
            factor = mobTemplate_->getEvasion();
        } else if (attack->isMechanic()) {
            factor = mobTemplate_->getResist();
        }
    }
    if (undressingTime_ > 0) factor *= reduction_;
    return bonusArmor_ > 0 ? factor / bonusArmor_ : factor;
}

// The aim point, not the mob's position: ranges, auras and loot are measured from here, cut to
// whole pixels.
std::int32_t Mob::getTargetX() const {
    return cut(getX() + geometry_.tx);
}
std::int32_t Mob::getTargetY() const {
    return cut(getY() + geometry_.ty);
}

bool Mob::isBoss() const {
    return mobTemplate_ && mobTemplate_->isBoss();
}

}  // namespace td::game::mobs
