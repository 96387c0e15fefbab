/*
 * Runs the shutter as a cycle of four states, CLOSE, OPENING, OPEN and CLOSING, over picture lists
 * shared by all freezing towers. createShot starts the opening and renews openCounter_, while
 * animate advances one picture per call and changes state when a list runs out. Shots are returned
 * whatever the state.
 */
#include "td/game/towers/freeze/Freeze.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/Pool.h"
#include "td/game/StateHash.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"
#include "td/sound/SoundManager.h"

namespace td::game::towers::freeze {

std::vector<Freeze::Level>& Freeze::levels() {
    static std::vector<Level> table;
    return table;
}

const BattleClip::Frames& Freeze::pictures(std::uint32_t level, std::uint32_t state) {
    static const BattleClip::Frames none;
    // Before the first setUp and after destroy the table is empty, and callers get an empty list
    // instead of a bad index.
    if (levels().empty()) return none;
    const Level& l = levels()[level < levels().size() ? level : levels().size() - 1];
    switch (state) {
        case OPEN:
            return l.open;
        case OPENING:
            return l.opening;
        case CLOSING:
            return l.closing;
        default:
            return l.close;
    }
}

Freeze::Freeze() : Tower(TowerUtils::FREEZE_ID) {}

void Freeze::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 10;
    if (levels().empty()) {
        for (int k : {0, 1, 2}) {
            std::string level = std::to_string(k) + "/";
            levels().push_back({Pictures::list("towers2", "freeze/open" + level),
                                Pictures::list("towers2", "freeze/close" + level),
                                Pictures::list("towers2", "freeze/opening" + level),
                                Pictures::list("towers2", "freeze/closing" + level)});
        }
    }
    animState_ = CLOSE;
    const auto& first = pictures(0, CLOSE);
    image_ = platform::Image::create(first.empty() ? nullptr : first.front());
    image_->setTouchable(false);
    image_->setPosition(X0, Y0);
}

void Freeze::show(const BattleClip::Frames& frames, std::size_t index) {
    if (index < frames.size() && image_->texture() != frames[index]) image_->setTexture(frames[index]);
}

std::shared_ptr<Shot> Freeze::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    // A shot fired during CLOSING does not turn the shutter round; it closes fully, and the next
    // shot opens it.
    if (animState_ == CLOSE) {
        sound::SoundManager::getInstance().playSound("towerOpen");
        animState_ = OPENING;
        counter_ = 0;
    }
    // With 4 open pictures this sets 3, and one full pass brings it to -1, so the shutter closes.
    // A shot fired just before the third picture leaves 1 at the end of the pass, which keeps it
    // open for another.
    openCounter_ = static_cast<std::int32_t>(pictures(level_, OPEN).size()) - 1;
    return Pool::getInstance().getShot(static_cast<int>(id_), getX() - 5, getY() - 20, damage, target, 0);
}

void Freeze::animate() {
    if (!image_) return;
    std::size_t n = pictures(level_, animState_).size();
    // The state changes before drawing, so the new state's first picture shows in this same step.
    // An empty list ends at once, and show ignores its index.
    if (counter_ >= n) {
        switch (animState_) {
            case OPEN:
                if (openCounter_ <= 0) {
                    sound::SoundManager::getInstance().playSound("towerClose");
                    animState_ = CLOSING;
                }
                break;
            case OPENING:
                animState_ = OPEN;
                break;
            case CLOSING:
                animState_ = CLOSE;
                baseCounter_ = 0;
                break;
            default:
                break;
        }
        counter_ = 0;
    }
    switch (animState_) {
        case OPEN:
            show(pictures(level_, OPEN), counter_);
            --openCounter_;
            break;
        case CLOSE: {
            // Both counters restart together because counter_ wraps on its own. With 6 close
            // pictures, steps 0 to 5 play them and steps 6 to 25 hold the last; by step 26
            // counter_ would be at 2.
            if (baseCounter_ == REST_CYCLE) baseCounter_ = counter_ = 0;
            const auto& close = pictures(level_, CLOSE);
            if (baseCounter_ < close.size()) show(close, counter_);
            ++baseCounter_;
            break;
        }
        default:
            show(pictures(level_, animState_), counter_);
            break;
    }
    ++counter_;
}

void Freeze::prepareObjects(std::uint32_t level, std::uint32_t) {
    objects_.clear();
    baseCounter_ = 0;
    openCounter_ = 0;
    counter_ = 0;
    // The level must be set before animate, which draws from that level's lists at once.
    // animState_ is kept, so an open shutter stays open through the change.
    level_ = level;
    animate();
    objects_.push_back(image_);
}

void Freeze::idle() {
    prepareObjects(level_, state_);
    Tower::idle();
}

void Freeze::prepareAuraOffsets(std::uint32_t level) {
    static const maps::Coordinate bars[] = {{0, -44}, {0, -64}, {0, -67}};
    auraBarOffset_ = bars[level < 3 ? level : 2];
}

void Freeze::addState(StateHash& hash) const {
    hash.add(animState_);
    hash.add(counter_);
    hash.add(baseCounter_);
    hash.add(openCounter_);
}

void Freeze::destroy() {
    Tower::destroy();
    // Empties the table for every freezing tower; the next setUp loads it again.
    levels().clear();
    image_.reset();
}

}  // namespace td::game::towers::freeze
