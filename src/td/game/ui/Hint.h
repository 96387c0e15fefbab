#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::utils {
class EnterFrameManager;
}

namespace td::game::ui {

// The short hint banner at the top right of the battle ("not enough silver"): one line of
// text that stays 20 ticks of a 20-a-second game-clock group and fades over the next 10.
class Hint : public platform::Sprite {
public:
    static constexpr std::uint32_t FPS = 20;
    static constexpr std::uint32_t TIME = 30;

    static std::shared_ptr<Hint> getInstance();
    static void resetInstance();

    // `xOffset`: the side offset of the screen in design units.
    explicit Hint(std::int32_t xOffset);
    ~Hint() override;

    // Where the banner is shown: the battle root, one place below `above` among its children
    // (the spell panel), or on top when `above` is not there.
    void attach(const std::shared_ptr<platform::Sprite>& root,
                const std::shared_ptr<platform::DisplayObject>& above);
    void setText(const std::string& label);
    // One countdown tick; `forced` removes the banner at once.
    void hide(bool forced = false);
    void changeLang();
    void destroy();

    bool isShown() const { return shown_; }
    std::uint32_t getCounter() const { return counter_; }
    const std::string& getLabel() const { return label_; }
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }

private:
    void tick() { hide(false); }
    void layOut();
    void leaveClock();

    std::int32_t xOffset_ = 0;
    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<platform::TextField> text_;
    float textWidth_ = 0;
    std::uint32_t counter_ = 0;
    std::string label_;
    bool shown_ = false;
    std::weak_ptr<platform::Sprite> root_;
    std::weak_ptr<platform::DisplayObject> above_;
    std::weak_ptr<utils::EnterFrameManager> clock_;

    static std::shared_ptr<Hint> instance_;
};

}  // namespace td::game::ui
