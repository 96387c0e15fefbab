#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Canvas;
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::parser {
class AchievTemplate;
}

namespace td::menu2::achievs {

// One achievement of the achievements page: its icon (lit once done), title, description and a
// bar of the progress stored in the current profile slot.
class Achiev : public platform::Sprite {
public:
    explicit Achiev(std::shared_ptr<const parser::AchievTemplate> achiev);
    ~Achiev() override;

    // Redraws from the stored progress; unless `first`, only when the progress changed.
    void init(bool first = false);
    void changeLang();
    void destroy();

    std::uint32_t getCount() const { return count_; }
    bool isDone() const { return done_; }
    float barWidth() const { return barWidth_; }
    bool arrowShown() const;
    float arrowX() const;
    float frameWidth() const;
    const std::shared_ptr<platform::TextField>& getTitle() const { return title_; }
    const std::shared_ptr<platform::TextField>& getDescr() const { return descr_; }
    const std::shared_ptr<const parser::AchievTemplate>& getTemplate() const { return template_; }
    // The text width base: 640 less both side margins.
    static int textWidth();

private:
    void placeTitle();
    void placeDescr();

    std::shared_ptr<const parser::AchievTemplate> template_;
    std::shared_ptr<platform::Image> icon_, iconOff_;
    std::shared_ptr<platform::TextField> title_, descr_;
    std::shared_ptr<platform::NineSliceImage> border_;
    std::shared_ptr<platform::Image> arrow_;
    std::shared_ptr<platform::Canvas> canvas_;
    std::uint32_t count_ = 0;
    bool done_ = false;
    float barWidth_ = 0.f;
};

}  // namespace td::menu2::achievs
