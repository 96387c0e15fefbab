/*
 * Animates a launcher from three stacked images, switching between an idle loop and a single run
 * of fire pictures. createShot starts the fire run; when animate reaches its end it returns to
 * idle and restarts setCounter_, which plays the loading clip once while counter_ keeps the idle
 * loop going. The picture lists are shared by the class: setUp fills them when empty and destroy
 * clears them.
 */
#include "td/game/towers/gun/Gun3.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::gun {

std::vector<Gun3::Level>& Gun3::levels() {
    static std::vector<Level> table;
    return table;
}

Gun3::Gun3() : Tower(TowerUtils::GUN3_ID) {}

void Gun3::setUp() {
    Tower::setUp();
    if (levels().empty()) {
        for (int k : {5, 6}) {
            std::string set = std::to_string(k);
            levels().push_back({Pictures::list("towers", "gun/idle" + set + "/back/"),
                                Pictures::list("towers", "gun/idle" + set + "/front/"),
                                Pictures::list("towers", "gun/fire" + set + "/back/"),
                                Pictures::list("towers", "gun/fire" + set + "/front/"),
                                Pictures::list("towers", "gun/rocket" + set + "/set/")});
        }
    }
    animState_ = IDLE;
    animated_ = true;
    fps_ = 10;
    // The fill above guarantees at least one entry, so front() is valid here.
    const Level& first = levels().front();
    auto make = [](const BattleClip::Frames& frames) {
        auto image = platform::Image::create(frames.empty() ? nullptr : frames.front());
        image->setTouchable(false);
        image->setPosition(-68, -109);
        return image;
    };
    back_ = make(first.idleBack);
    set_ = make(first.set);
    front_ = make(first.idleFront);
}

const Gun3::Level* Gun3::current() const {
    if (levels().empty()) return nullptr;
    // A level past the last entry uses the last one, so level 4 with two entries reads entry 1.
    return &levels()[level_ < levels().size() ? level_ : levels().size() - 1];
}

// An index past the end leaves the current picture in place, which lets lists of different lengths
// share one counter.
void Gun3::show(platform::Image& image, const BattleClip::Frames& frames, std::size_t index) {
    if (index < frames.size() && image.texture() != frames[index]) image.setTexture(frames[index]);
}

bool Gun3::isRocketShown() const {
    return set_ && set_->visible();
}

void Gun3::animate() {
    const Level* pictures = current();
    if (!pictures) return;
    // The back half's list sets the length of both runs. With 6 fire pictures, steps 0 to 5 show
    // them and the next call switches to idle and draws its first picture.
    std::size_t n = animState_ == FIRE ? pictures->fireBack.size() : pictures->idleBack.size();
    if (counter_ >= n) {
        if (animState_ == FIRE) {
            animState_ = IDLE;
            setCounter_ = 0;
        }
        counter_ = 0;
    }
    if (animState_ == IDLE) {
        // Once setCounter_ passes the end of the clip, the rocket rests on its last picture until
        // the next firing.
        if (setCounter_ < pictures->set.size()) {
            show(*set_, pictures->set, setCounter_);
            if (setCounter_ == 0) set_->setVisible(true);
        }
        show(*back_, pictures->idleBack, counter_);
        show(*front_, pictures->idleFront, counter_);
    } else {
        // The rocket is hidden for the whole fire run and reappears with the first picture of the
        // loading clip.
        set_->setVisible(false);
        show(*back_, pictures->fireBack, counter_);
        show(*front_, pictures->fireFront, counter_);
    }
    ++counter_;
    ++setCounter_;
}

void Gun3::prepareObjects(std::uint32_t, std::uint32_t) {
    objects_.clear();
    counter_ = 0;
    setCounter_ = 0;
    // One step is run at once so that the images hold the current level's pictures before they are
    // listed; both counters therefore stand at 1 afterwards.
    animate();
    objects_ = {back_, set_, front_};
}

void Gun3::idle() {
    prepareObjects(level_, state_);
    Tower::idle();
}

void Gun3::prepareAuraOffsets(std::uint32_t level) {
    auraBarOffset_ = level == 0 ? maps::Coordinate(0, -50) : maps::Coordinate(0, -61);
}

std::shared_ptr<Shot> Gun3::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    // A volley during the fire pictures does not start them again.
    if (animState_ == IDLE) {
        animState_ = FIRE;
        counter_ = 0;
    }
    return Pool::getInstance().getShot(static_cast<int>(id_), getX(), getY() - 20, damage, target, level_);
}

void Gun3::destroy() {
    Tower::destroy();
    // With the shared list empty, current() returns null and animate does nothing until a setUp
    // fills it again.
    levels().clear();
    back_.reset();
    set_.reset();
    front_.reset();
}

}  // namespace td::game::towers::gun
