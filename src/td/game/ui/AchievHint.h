#pragma once

#include <cstdint>
#include <memory>

#include "td/game/ui/Banner.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::utils {
class MovieClip;
}

namespace td::game::ui {

// The banner of an achievement unlocked during the battle: the achievement's title under
// "achievement unlocked", beside a short clip, for 85 ticks of a 20-a-second game-clock group.
// Unlike the hint it takes touches: a touch on it stops there.
class AchievHint : public Banner {
public:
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
    // Shows the banner for achievement `id`; while it would lie over a tutorial caption's
    // text it waits off the screen, and comes once the caption has gone or moved.
    void init(std::uint32_t id);
    bool isWaiting() const { return waiting_; }
    void changeLang();
    void destroy();

    std::uint32_t getId() const { return id_; }
    const std::shared_ptr<platform::TextField>& getTitle() const { return title_; }
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<utils::MovieClip>& getClip() const { return clip_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }

private:
    void layOut();
    void show();
    // Whether the banner, where it stands over the battle root, covers a tutorial caption's text
    // or the short hint banner while it shows.
    bool coversCaption() const;
    void wait(bool on);
    // One tick of the wait: the banner comes once it covers no caption.
    void poll();
    void onHidden() override;
    bool onTick() override;

    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<utils::MovieClip> clip_;
    std::shared_ptr<platform::TextField> text_, title_;
    std::uint32_t id_ = 0;
    bool waiting_ = false;
    std::weak_ptr<utils::EnterFrameManager> waitClock_;

    static std::shared_ptr<AchievHint> instance_;
};

}  // namespace td::game::ui
