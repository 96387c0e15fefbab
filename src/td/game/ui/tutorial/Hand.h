#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/game/ui/tutorial/SmartPoint.h"

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::utils {
class EnterFrameManager;
}

namespace td::game::ui::tutorial {

// The tutorials' pointing hand: over and over it glides from a resting point to a HUD button,
// presses, drags onto the battlefield and lets go, waiting a second at the press and at the
// release. It moves on the game clock, so it stands still while the game is paused.
class Hand : public platform::Sprite {
public:
    static std::shared_ptr<Hand> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();

    Hand();
    ~Hand() override;

    void start(std::vector<SmartPoint> points);
    void stop();
    void destroy();
    // One tick of the gesture.
    void move();

    bool isRunning() const { return running_; }
    bool isPressing() const;
    std::uint32_t getSpeed() const { return speed_; }
    std::uint32_t getIndex() const { return index_; }
    std::uint32_t getWaitingCounter() const { return waitingCounter_; }
    const std::vector<SmartPoint>& getPoints() const { return points_; }

private:
    void show(const std::shared_ptr<platform::Texture>& texture);
    platform::Point target(std::uint32_t index);

    std::uint32_t fps_ = 60;
    std::uint32_t speed_ = 4;
    std::shared_ptr<platform::Image> image_;
    std::vector<SmartPoint> points_;
    std::uint32_t index_ = 0;
    std::uint32_t waitingCounter_ = 0;
    std::shared_ptr<platform::Texture> onTexture_;
    std::shared_ptr<platform::Texture> offTexture_;
    bool pressing_ = false;
    bool running_ = false;
    std::weak_ptr<utils::EnterFrameManager> clock_;

    static std::shared_ptr<Hand> instance_;
};

}  // namespace td::game::ui::tutorial
