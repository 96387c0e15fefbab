#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::utils {
class EnterFrameManager;
class MovieClip;
}  // namespace td::utils

namespace td::game::ui {

// The banner of an achievement unlocked during the battle: the achievement's title under
// "achievement unlocked", beside a short clip, for 85 ticks of a 20-a-second game-clock group.
// Unlike the hint it takes touches: a touch on it stops there.
class AchievHint : public platform::Sprite {
public:
    static constexpr std::uint32_t FPS = 20;
    static constexpr std::uint32_t TIME = 85;
    static constexpr float TEXT_WIDTH = 450;

    static std::shared_ptr<AchievHint> getInstance();
    static void resetInstance();
    // Lets the achievements of the game data raise the banner over the battle in progress.
    static void connect();

    AchievHint();
    ~AchievHint() override;

    // The battle root the banner is shown on (on top of its children).
    void attach(const std::shared_ptr<platform::Sprite>& root) { root_ = root; }
    void init(std::uint32_t id);
    void hide(bool forced = false);
    void changeLang();
    void destroy();

    bool isShown() const { return shown_; }
    std::uint32_t getCounter() const { return counter_; }
    std::uint32_t getId() const { return id_; }
    const std::shared_ptr<platform::TextField>& getTitle() const { return title_; }
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<utils::MovieClip>& getClip() const { return clip_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }

private:
    void tick() { hide(false); }
    void layOut();
    void leaveClock();

    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<utils::MovieClip> clip_;
    std::shared_ptr<platform::TextField> text_, title_;
    std::uint32_t counter_ = 0;
    std::uint32_t id_ = 0;
    bool shown_ = false;
    std::weak_ptr<platform::Sprite> root_;
    std::weak_ptr<utils::EnterFrameManager> clock_;

    static std::shared_ptr<AchievHint> instance_;
};

}  // namespace td::game::ui
