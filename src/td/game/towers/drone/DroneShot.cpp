/*
 * Flies a drone in two phases told apart by down_: up from the tower until it passes minY_, then
 * down onto a point fixed at the turn. Picture lists are kept per kind in a map shared by the
 * shots, while each shot builds its own clip for every level. prepare resets the flight and picks
 * the clip, and handleFly then moves the shot one step per call until prepareHit.
 */
#include "td/game/towers/drone/DroneShot.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/StateHash.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::drone {
namespace {

// The drone picture lists of each drone kind, one per level, looked up by its first shot.
std::map<int, std::vector<BattleClip::Frames>>& kinds() {
    static std::map<int, std::vector<BattleClip::Frames>> lists;
    return lists;
}

// The picture sets of a kind's levels.
std::vector<std::uint32_t> setsOf(int id) {
    switch (id) {
        case static_cast<int>(TowerUtils::MECH_DRONE_ID):
            return {3, 4};
        case static_cast<int>(TowerUtils::MAGIC_DRONE_ID):
            return {5, 6};
        default:
            return {0, 1, 2};
    }
}

const std::vector<BattleClip::Frames>& listsOf(int id) {
    // Indexing adds an empty entry for a new kind, which is filled at once. The returned reference
    // stays valid when other kinds are added, but not after destroy erases this one.
    auto& lists = kinds()[id];
    if (lists.empty()) {
        for (std::uint32_t k : setsOf(id))
            lists.push_back(Pictures::list("towers2", "drone/bot" + std::to_string(k)));
    }
    return lists;
}

}  // namespace

DroneShot::DroneShot(int id) : Shot(id) {
    for (const auto& frames : listsOf(id)) {
        auto clip = std::make_shared<BattleClip>(frames, DRONE_FPS, true);
        clip->setTouchable(false);
        clip->setPosition(-129, -161);
        clips_.push_back(std::move(clip));
    }
    // The climb ends a full clip height above zero: a height of 160 gives -160, so the turn comes
    // at the first y below that.
    minY_ = clips_.empty() ? 0 : -clips_.front()->height();
}

std::shared_ptr<platform::Texture> DroneShot::firstPicture(int id, std::uint32_t level) {
    // find adds no entry, so asking about a kind whose lists are not loaded returns null and loads
    // nothing.
    auto found = kinds().find(id);
    if (found == kinds().end() || found->second.empty()) return nullptr;
    const auto& lists = found->second;
    const auto& frames = lists[level < lists.size() ? level : lists.size() - 1];
    return frames.empty() ? nullptr : frames.front();
}

std::shared_ptr<BattleClip> DroneShot::getClip() const {
    return std::dynamic_pointer_cast<BattleClip>(shot_);
}

void DroneShot::prepare(std::uint32_t level, double x, double y, double damage,
                        const std::shared_ptr<IBreakable>& target) {
    if (!clips_.empty()) shot_ = clips_[level < clips_.size() ? level : clips_.size() - 1];
    splash_ = Pool::getInstance().getSplash(id_, 0);
    // The burst sits 180 up because a dropping shot ends about DOWN_Y_OFFSET, 175, below its
    // target.
    if (splash_) splash_->setPosition(-7, -180);
    down_ = false;
    if (shot_) {
        // Undoes the half turn and the sideways shift that an earlier flight left on this clip.
        shot_->setRotation(0);
        shot_->setX(-129);
    }
    speed_ = static_cast<std::uint32_t>(SPEED_UP);
    startY_ = y;
    targetY_ = y;
    Shot::prepare(level, x, y, damage, target);
}

bool DroneShot::isInRange2(double tx, double ty, double rx, double ry) const {
    // On the way down the shot's y runs 175 below the point that counts for hits, so the offset is
    // taken off first.
    double cy = down_ ? getY() - DOWN_Y_OFFSET : getY();
    return ShootingObject::inEllipse(tx - getX(), ty - cy, rx, ry);
}

void DroneShot::handleFly() {
    // Holds the shot for the whole call, in case prepareHit lets go of it elsewhere.
    auto keep = self<DroneShot>();
    if (!down_) {
        setY(getY() - speed_);
        if (getY() < minY_) {
            // Over the top: the point the target stands on now is where the drone drops.
            if (auto target = getMob()) {
                setX(target->getTargetX());
                targetY_ = target->getTargetY();
            } else {
                // With no target left, x stays as it was and the drone drops back to the height it
                // was fired from.
                targetY_ = startY_;
            }
            if (shot_) {
                shot_->setRotation(static_cast<float>(std::numbers::pi));
                // The half turn needs a new x to keep the picture in place: -129 + 119 gives -10.
                shot_->setX(shot_->x() + 119);
            }
            speed_ = static_cast<std::uint32_t>(SPEED_DOWN);
            down_ = true;
        }
        return;
    }
    // A hit counts within one step, so the drop cannot jump past its goal. For targetY_ 300 the
    // goal is 475: from 425 the gap of 50 allows a move to 460, where the gap of 15 is a hit.
    if (std::abs(getY() - (targetY_ + DOWN_Y_OFFSET)) < speed_) {
        prepareHit();
    } else {
        setY(getY() + speed_);
    }
}

void DroneShot::addState(StateHash& hash) const {
    hash.add(down_);
    hash.add(targetY_);
}

void DroneShot::destroy() {
    Shot::destroy();
    for (auto& clip : clips_) {
        if (clip) clip->destroy();
    }
    clips_.clear();
    // Drops the lists for the whole kind; the next shot constructed with this id looks them up
    // again.
    kinds().erase(id_);
}

}  // namespace td::game::towers::drone
