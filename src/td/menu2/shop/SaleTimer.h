#pragma once

#include <memory>

#include "td/common/ui/Button.h"

namespace platform {
class Image;
class TextField;
}  // namespace platform

namespace td::menu2::shop {

// The sale badge of the campaign page: "SALE_TIMER_TEXT" over the running sale's countdown. A
// tap opens the sale window; the badge hides itself once the sale has ended.
class SaleTimer : public common::ui::Button {
public:
    static constexpr float HEIGHT = 90, MIN_WIDTH = 155;
    // The right edge of the clock on the badge's picture.
    static constexpr float ICON_RIGHT = 52;

    // `right`: where its right edge stays, whatever the title's length.
    explicit SaleTimer(float right = 768);
    ~SaleTimer() override;

    void refresh();
    void showDialog();
    void changeLang();
    void destroy() override;

    const std::shared_ptr<platform::TextField>& getTitleField() const { return title_; }
    const std::shared_ptr<platform::TextField>& getTimeField() const { return time_; }
    float badgeWidth() const { return width_; }

private:
    void onDialogHidden();
    void fit();
    void attachClock();
    void detachClock();

    float right_;
    float width_ = MIN_WIDTH;
    std::shared_ptr<platform::Image> back_;
    std::shared_ptr<platform::TextField> title_, time_;
    char clockKey_ = 0;
};

}  // namespace td::menu2::shop
