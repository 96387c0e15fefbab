#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace td::utils {
class EnterFrameManager;
}

namespace td::game::ui {

// A banner over the battle that counts down on a 20-a-second group of the battle's game
// clock, fades over its last 10 ticks and then leaves the battle root.
class Banner : public platform::Sprite {
public:
    static constexpr std::uint32_t FPS = 20;

    ~Banner() override;

    // One countdown tick; `forced` removes the banner at once.
    void hide(bool forced = false);

    bool isShown() const { return shown_; }
    std::uint32_t getCounter() const { return counter_; }

protected:
    // Fully opaque again with `ticks` to go.
    void restart(std::uint32_t ticks);
    // The battle root the banner was attached to, else the battle in progress; null when
    // there is neither.
    std::shared_ptr<platform::Sprite> showRoot() const;
    // Puts the countdown on the battle's clock unless it is counting already.
    void startClock();
    void leaveClock();
    // Runs as the countdown takes the banner away, before it leaves its parent.
    virtual void onHidden() {}
    // Runs at each tick before the countdown; false stops this tick's count.
    virtual bool onTick() { return true; }

    std::weak_ptr<platform::Sprite> root_;

private:
    void tick() {
        if (onTick()) hide(false);
    }

    std::uint32_t counter_ = 0;
    bool shown_ = false;
    std::weak_ptr<utils::EnterFrameManager> clock_;
};

}  // namespace td::game::ui
