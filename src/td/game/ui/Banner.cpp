/*
 * Gives banners a countdown, a fade and a place on the game clock. A derived banner sets its ticks
 * with restart, adds itself to showRoot and calls startClock; hide then counts down and, at zero,
 * leaves the clock and the screen.
 */
#include "td/game/ui/Banner.h"

#include "Main.h"
#include "td/game/BattleHost.h"
#include "td/game/ui/Single.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::ui {

Banner::~Banner() = default;

void Banner::restart(std::uint32_t ticks) {
    counter_ = ticks;
    setAlpha(1);
}

std::shared_ptr<platform::Sprite> Banner::showRoot() const {
    std::shared_ptr<platform::Sprite> root = root_.lock();
    // Without an attached root that is still alive, the running game serves as root, and the
    // result may be null.
    if (!root) {
        if (auto main = Main::getInstance()) root = main->getGame();
    }
    return root;
}

void Banner::startClock() {
    if (shown_) return;
    shown_ = true;
    if (auto clock = BattleHost::get().efm) {
        clock_ = clock;
        clock->addFunction(FPS, self<Banner>(), &Banner::tick);
    }
}

void Banner::hide(bool forced) {
    // A counter already at 0 stays there, since subtracting from it would wrap the unsigned value.
    counter_ = forced || counter_ == 0 ? 0 : counter_ - 1;
    if (counter_ == 0) {
        leaveClock();
        // Called while the banner still has its parent and after it has left the clock.
        onHidden();
        removeFromParent();
        return;
    }
    // The last nine ticks fade in steps of a tenth: 9 left gives 0.9, 1 left gives 0.1.
    if (counter_ < 10) setAlpha(0.1f * static_cast<float>(counter_));
}

void Banner::leaveClock() {
    if (!shown_) return;
    shown_ = false;
    if (auto clock = clock_.lock()) clock->removeFunction(FPS, this, &Banner::tick);
    clock_.reset();
}

}  // namespace td::game::ui
