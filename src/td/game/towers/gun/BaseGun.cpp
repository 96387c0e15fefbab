/*
 * Runs a turret as a small state machine stepped by animate: direction_ is the facing drawn and
 * nextDirection_ the one it is heading for. createShot aims and starts a three-step firing phase;
 * outside it, animate counts down a pause and then picks a random facing. Both phases turn one
 * sector per step through updateDirection. The pictures sit in a Tables object shared through
 * tables_, so setUp has initAnimations bind it before showIdle draws.
 */
#include "td/game/towers/gun/BaseGun.h"

#include <cmath>
#include <string>

#include "platform/device/Random.h"
#include "platform/display/Image.h"
#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::gun {

void BaseGun::Tables::fill(const std::vector<std::uint32_t>& frameSets,
                           const std::vector<maps::Coordinate>& places) {
    // Starting empty keeps a repeated fill from appending a second run of levels.
    clear();
    for (std::uint32_t k : frameSets) {
        std::array<std::shared_ptr<platform::Texture>, DIRECTIONS> idles;
        std::array<BattleClip::Frames, DIRECTIONS> fires;
        for (std::uint32_t d = 0; d < DIRECTIONS; ++d) {
            std::string set = std::to_string(k) + "/" + std::to_string(d);
            idles[d] = Pictures::one("towers", "gun/idle" + set);
            fires[d] = Pictures::list("towers", "gun/fire" + set + "/");
        }
        idle.push_back(std::move(idles));
        fire.push_back(std::move(fires));
    }
    offsets = places;
    filled = true;
}

void BaseGun::Tables::clear() {
    idle.clear();
    fire.clear();
    offsets.clear();
    filled = false;
}

void BaseGun::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 20;
    initAnimations();
    direction_ = 4;
    nextDirection_ = 4;
    image_ = platform::Image::create(nullptr);
    image_->setTouchable(false);
    showIdle();
}

const std::vector<BaseGun::Sector>& BaseGun::below() const {
    static const std::vector<Sector> table = {{3, 0.987},  {4, 0.866},  {5, 0.407}, {6, -0.406},
                                              {7, -0.866}, {8, -0.987}, {9, -2}};
    return table;
}

const std::vector<BaseGun::Sector>& BaseGun::above() const {
    static const std::vector<Sector> table = {{3, 0.965},   {2, 0.682},   {1, 0.224}, {0, -0.224},
                                              {11, -0.684}, {10, -0.965}, {9, -2}};
    return table;
}

// Bounds are tried in table order and the first one exceeded wins, so they must descend. With
// below(), 0.6 fails 0.987 and 0.866 but passes 0.407, giving 5. The closing bound of -2 lies
// under every cosine.
std::int32_t BaseGun::sectorOf(double c, const std::vector<Sector>& sectors) {
    for (const auto& sector : sectors) {
        if (c > sector.above) return sector.direction;
    }
    return sectors.empty() ? 0 : sectors.back().direction;
}

void BaseGun::selectDirection(double mx, double my) {
    double dx = mx - getX(), dy = my - getY();
    double length = std::sqrt(dx * dx + dy * dy);
    // A target on the tower's own point gives no facing.
    if (!(length > 0) || !std::isfinite(length)) return;
    double c = dx / length;
    // The cosine alone cannot tell up from down, so the height picks the table. An offset of (30,
    // 40) has length 50 and cosine 0.6, which faces 5; (30, -40) has the same cosine but faces 1.
    nextDirection_ = static_cast<std::uint32_t>(sectorOf(c, my >= getY() ? below() : above()));
}

void BaseGun::showIdle() {
    if (!tables_ || !image_) return;
    // A level past the last set draws the last one: with three sets, level 5 shows set 2. Empty
    // tables give 0, which the next check rejects.
    std::size_t level = std::min<std::size_t>(level_, tables_->idle.empty() ? 0 : tables_->idle.size() - 1);
    if (level >= tables_->idle.size()) return;
    const auto& picture = tables_->idle[level][static_cast<std::size_t>(direction_) % DIRECTIONS];
    if (image_->texture() != picture) image_->setTexture(picture);
}

void BaseGun::updateDirection() {
    auto next = static_cast<std::int32_t>(nextDirection_);
    if (direction_ == next) return;
    std::int32_t d = std::abs(next - direction_);
    // Beyond six sectors the way over the seam between 11 and 0 is shorter: from 1 to 11 the gap
    // is 10, so the steps go 1, 0, 11.
    if (d <= 6) {
        direction_ += next > direction_ ? 1 : -1;
    } else if (direction_ < next) {
        direction_ = direction_ == 0 ? 11 : direction_ - 1;
    } else {
        direction_ = direction_ == 11 ? 0 : direction_ + 1;
    }
    showIdle();
}

std::uint32_t BaseGun::getTimeout() {
    return static_cast<std::uint32_t>(120 - 60 * platform::Random::cosmetic().next());
}

void BaseGun::animate() {
    // Firing ends on the call after its third step, and that same call goes on into the idle part
    // below.
    if (fireCounter_ == 3) {
        fireState_ = false;
        fireCounter_ = 0;
        idleCounter_ = getTimeout();
        showIdle();
    }
    if (fireState_) {
        // Turning uses up firing steps, since the counter advances either way. A turn of three
        // sectors or more shows no fire picture, and what is left of it continues in the idle
        // part.
        if (direction_ != static_cast<std::int32_t>(nextDirection_)) {
            updateDirection();
        } else if (tables_ && level_ < tables_->fire.size()) {
            const auto& fires = tables_->fire[level_][static_cast<std::size_t>(direction_) % DIRECTIONS];
            if (fireCounter_ < fires.size() && image_->texture() != fires[fireCounter_])
                image_->setTexture(fires[fireCounter_]);
        }
        ++fireCounter_;
        return;
    }
    if (idleCounter_ == 0) {
        showIdle();
        nextDirection_ = std::min<std::uint32_t>(
            static_cast<std::uint32_t>(platform::Random::cosmetic().next() * DIRECTIONS), DIRECTIONS - 1);
        idleCounter_ = getTimeout();
    } else if (direction_ == static_cast<std::int32_t>(nextDirection_)) {
        // The pause runs down only once the turret has reached its facing.
        --idleCounter_;
    } else {
        updateDirection();
    }
}

std::shared_ptr<Shot> BaseGun::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    // A shot during firing starts the three steps afresh.
    fireCounter_ = 0;
    fireState_ = true;
    if (target) selectDirection(target->getX(), target->getY());
    return Pool::getInstance().getShot(static_cast<int>(id_), getX() - 5, getY() - 30, damage, target, 0);
}

void BaseGun::prepareObjects(std::uint32_t level, std::uint32_t) {
    objects_.clear();
    fireState_ = false;
    fireCounter_ = 0;
    idleCounter_ = IDLE_TIMEOUT;
    nextDirection_ = static_cast<std::uint32_t>(direction_);
    level_ = level;
    showIdle();
    if (tables_ && level < tables_->offsets.size())
        image_->setPosition(static_cast<float>(tables_->offsets[level].getX()),
                            static_cast<float>(tables_->offsets[level].getY()));
    image_->readjustSize();
    objects_.push_back(image_);
}

void BaseGun::idle() {
    prepareObjects(0, 0);
    Tower::idle();
}

void BaseGun::destroy() {
    Tower::destroy();
    // This empties the tables for every tower bound to them; filled turns false, so the next
    // initAnimations loads them again.
    if (tables_) tables_->clear();
    tables_ = nullptr;
    image_.reset();
}

}  // namespace td::game::towers::gun
