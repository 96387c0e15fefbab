#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "td/game/ui/GameWindow.h"

namespace platform {
class Image;
class NineSliceImage;
}  // namespace platform

namespace td::parser {
class BoostTemplate;
class LevelTemplate;
}  // namespace td::parser

namespace td::menu2 {

// Buys one boost for the next battle. Made on first use and kept for the run; it does not
// pause the screen beneath (the level window under it already does).
class BoostDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 560;
    static constexpr std::uint32_t BUY_INDEX = 0, CLOSE_INDEX = 1;

    static std::shared_ptr<BoostDialog> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();
    // Takes the window off whatever it lies on, with its fades stopped.
    static void detachInstance();

    BoostDialog();
    ~BoostDialog() override;

    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
              std::shared_ptr<parser::BoostTemplate> boost, std::function<void()> callback);
    void buy();
    void detach();
    void destroy() override;
    const std::shared_ptr<parser::BoostTemplate>& getBoost() const { return boost_; }
    bool offersBuying() const { return offersBuy_; }
    const std::shared_ptr<platform::Image>& getImage() const { return image_; }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void build();
    void readTexts();

    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::shared_ptr<parser::BoostTemplate> boost_;
    std::function<void()> callback_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::NineSliceImage> frame_;
    bool offersBuy_ = true;

    static std::shared_ptr<BoostDialog> instance_;
};

}  // namespace td::menu2
