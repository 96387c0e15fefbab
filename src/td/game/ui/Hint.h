#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/game/ui/Banner.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::game::ui {

// The short hint banner at the top right of the battle ("not enough silver"): one line of
// text that stays 20 ticks of a 20-a-second game-clock group and fades over the next 10.
class Hint : public Banner {
public:
    static constexpr std::uint32_t TIME = 30;

    static std::shared_ptr<Hint> getInstance();
    // The banner if one has been made, without making one.
    static std::shared_ptr<Hint> existing() { return instance_; }
    static void resetInstance();

    // `xOffset`: the side offset of the screen in design units.
    explicit Hint(std::int32_t xOffset);
    ~Hint() override;

    // Where the banner is shown: the battle root, one place below `above` among its children
    // (the spell panel), or on top when `above` is not there.
    void attach(const std::shared_ptr<platform::Sprite>& root,
                const std::shared_ptr<platform::DisplayObject>& above);
    void setText(const std::string& label);
    void changeLang();
    void destroy();

    const std::string& getLabel() const { return label_; }
    const std::shared_ptr<platform::TextField>& getText() const { return text_; }
    const std::shared_ptr<platform::NineSliceImage>& getLine() const { return line_; }

private:
    void layOut();

    std::int32_t xOffset_ = 0;
    std::shared_ptr<platform::NineSliceImage> line_;
    std::shared_ptr<platform::TextField> text_;
    float textWidth_ = 0;
    std::string label_;
    std::weak_ptr<platform::DisplayObject> above_;

    static std::shared_ptr<Hint> instance_;
};

}  // namespace td::game::ui
